#pragma once

#include "dsp/Float4.h"

// Four values that each ramp linearly towards a target over a fixed number of
// samples, with exactly the arithmetic of juce::SmoothedValue<float, Linear>:
// a target that differs from the present one restarts the ramp from the
// present value with step (target - value) / samples, each sample adds the
// step, and the ramp's last sample lands on the target itself. As the lanes of
// one vector a sample of all four costs a few operations, and none while all
// four stand still, which is most of the time.
class LinearRamps
{
public:
    /** Ramps of rampSamples samples from now on; every value stands still at values. */
    void reset (int rampSamples, Float4 values) noexcept
    {
        rampLength = rampSamples;
        current = target = values;
        countdown = Float4();
        samplesMoving = 0;
    }

    /** A lane whose target differs from its present target starts a new ramp towards it. */
    void setTargets (Float4 newTargets) noexcept
    {
        const auto changed = andNot (equal (newTargets, target), Float4::fromBits (0xffffffffu));

        if (rampLength <= 0)
        {
            current = target = select (changed, newTargets, target);
            return;
        }

        // The sample counts are small whole numbers, exact as floats.
        const Float4 length ((float) rampLength);
        target = select (changed, newTargets, target);
        step = select (changed, (target - current) / length, step);
        countdown = select (changed, length, countdown);

        if (any (changed))
            samplesMoving = rampLength;
    }

    /** The values of the next sample. */
    Float4 next() noexcept
    {
        if (samplesMoving == 0)
            return current;

        --samplesMoving;
        const Float4 zero, one (1.0f);
        countdown = countdown - (lessThan (zero, countdown) & one);
        current = select (lessThan (zero, countdown), current + step, target);
        return current;
    }

private:
    Float4 current, target, step;
    Float4 countdown;          // samples left in each lane's ramp
    int rampLength = 0;
    int samplesMoving = 0;     // samples until every lane has reached its target
};
