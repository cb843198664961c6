#pragma once

#include "dsp/Float4.h"

// Four values that each ramp linearly towards a target over a fixed number of
// samples, with exactly the arithmetic of juce::SmoothedValue<float, Linear>:
// a target that differs from the present one restarts the ramp from the
// present value with step (target - value) / samples, each sample adds the
// step, and the ramp's last sample lands on the target itself.
//
// As the lanes of one vector a sample of all four is one addition: a lane
// that stands still adds a step of -0, which leaves every value as it is, bit
// for bit. The lanes' countdowns are brought up to date only when a lane
// arrives or a target changes, which is a few times per block at most.
class LinearRamps
{
public:
    /** Ramps of rampSamples samples from now on; every value stands still at values. */
    void reset (int rampSamples, Float4 values) noexcept
    {
        rampLength = rampSamples;
        current = target = values;
        step = stillStep();
        countdown = Float4();
        sinceCount = untilArrival = 0;
    }

    /** A lane whose target differs from its present target starts a new ramp towards it. */
    void setTargets (Float4 newTargets) noexcept
    {
        const auto changed = andNot (equal (newTargets, target), Float4::fromBits (0xffffffffu));
        if (! any (changed))
            return;

        if (rampLength <= 0)
        {
            current = target = select (changed, newTargets, target);
            return;
        }

        updateCountdowns();

        // The sample counts are small whole numbers, exact as floats.
        const Float4 length ((float) rampLength);
        target = select (changed, newTargets, target);
        step = select (changed, (target - current) / length, step);
        countdown = select (changed, length, countdown);
        untilArrival = nextArrival();
    }

    /** The values of the next sample. */
    Float4 next() noexcept
    {
        if (untilArrival == 0)
            return current;

        ++sinceCount;
        if (--untilArrival > 0)
        {
            current = current + step;
            return current;
        }

        // A lane's last sample lands on its target instead of taking a step.
        const auto arriving = equal (countdown - Float4 ((float) sinceCount), Float4());
        current = select (arriving, target, current + step);
        updateCountdowns();
        untilArrival = nextArrival();
        return current;
    }

private:
    static Float4 stillStep() noexcept { return Float4 (-0.0f); }

    /** Takes the samples since the last update off every lane's countdown; lanes at zero stand still. */
    void updateCountdowns() noexcept
    {
        countdown = max (countdown - Float4 ((float) sinceCount), Float4());
        step = select (lessThan (Float4(), countdown), step, stillStep());
        sinceCount = 0;
    }

    /** Samples until the next lane arrives, 0 when none is moving. */
    int nextArrival() const noexcept
    {
        float lanes[4];
        countdown.store (lanes);
        int nearest = 0;

        for (auto lane : lanes)
            if (lane > 0.0f && (nearest == 0 || (int) lane < nearest))
                nearest = (int) lane;

        return nearest;
    }

    Float4 current, target, step;
    Float4 countdown;        // samples left in each lane's ramp, as of sinceCount samples ago
    int rampLength = 0;
    int sinceCount = 0;
    int untilArrival = 0;    // samples until the next lane arrives, 0 while all stand still
};
