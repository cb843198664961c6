/*
 * Tests the single-channel ladder filter against the same closed forms as the bank tests. These
 * cover the tan-based stage coefficient, the resonance-dependent gains, the 20 Hz floor with its
 * rate-dependent ceiling, the 4 ms cutoff smoothing, the drive curve and the drift generator. Each
 * filter is built with setUp, setTargetCutoff, setResonance, then reset, and its getters are read
 * after at least one process call. Drive is a static function applied to the value process
 * returns, so the tests call it separately. The drift depends only on the number of samples
 * processed, not on the input, as the four-instance test checks.
 */
#include "dsp/LadderFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
    constexpr double pi = 3.14159265358979323846;

    // reset comes last, so the smoothed cutoff starts at the target instead of gliding towards it;
    // the smoothing test depends on that.
    LadderFilter makeFilter (double sampleRate, float cutoff, float resonance)
    {
        LadderFilter filter;
        filter.setUp (sampleRate);
        filter.setTargetCutoff (cutoff);
        filter.setResonance (resonance);
        filter.reset();
        return filter;
    }

    // Worked number: at 1000 Hz and 44100 Hz this gives 0.07136 / 1.07136 ≈ 0.06661, checked
    // directly below.
    double stageCoefficientFor (double cutoff, double sampleRate)
    {
        const auto g = std::tan (pi * cutoff / sampleRate);
        return g / (1.0 + g);
    }

    // The drift generator, written out from its definition: a 32-bit LCG
    // whose top 24 bits give a value in -1..1.
    std::vector<float> driftValues (int count)
    {
        std::vector<float> values;
        // The generator restarts from the same seed on every call, matching a newly built filter's
        // first draw.
        std::uint32_t seed = 2654435769u;

        for (int i = 0; i < count; ++i)
        {
            seed = (std::uint32_t) ((std::uint64_t) seed * 1664525u + 1013904223u);
            // The top 24 bits over 2^24, shifted and doubled, span -1 up to 0.99999988.
            values.push_back ((float) (((double) (seed >> 8) / 16777216.0 - 0.5) * 2.0));
        }

        return values;
    }
}

// At the first sample after a reset the drift has moved the cutoff by at most
// 3 % x 0.00045, far below the tolerances used here.
TEST (LadderFilter, CoefficientsFollowCutoffAndResonance)
{
    struct Case { const char* name; float cutoff; float resonance; float inputGain; float feedbackGain; };
    // Input gain is 1 + 1.8 × resonance. Feedback is 4.2 × resonance × a factor running from 1.18
    // at 100 Hz down to 0.88 at 4 kHz, so 2050 Hz, halfway, gives 1.03. At 1000 Hz the factor is
    // about 1.1108, which gives 4.665.
    const Case cases[] = {
        { "resonance 1 at 1 kHz", 1000.0f, 1.0f, 2.8f, 4.665f },
        { "resonance 0 has no feedback", 1000.0f, 0.0f, 1.0f, 0.0f },
        { "full feedback below 100 Hz", 50.0f, 0.5f, 1.9f, 1.18f * 4.2f * 0.5f },
        { "reduced feedback above 4 kHz", 8000.0f, 1.0f, 2.8f, 0.88f * 4.2f },
        { "halfway at 2050 Hz", 2050.0f, 0.25f, 1.45f, 1.03f * 4.2f * 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto filter = makeFilter (44100.0, c.cutoff, c.resonance);
        // One sample has to pass so the coefficients reflect the first drift step.
        filter.process (0.0f);

        EXPECT_NEAR (filter.getStageCoefficient(), stageCoefficientFor (c.cutoff, 44100.0), 1.0e-5);
        EXPECT_NEAR (filter.getInputGain(), c.inputGain, 1.0e-6);
        EXPECT_NEAR (filter.getFeedbackGain(), c.feedbackGain, 1.0e-3);
    }

    auto filter = makeFilter (44100.0, 1000.0f, 1.0f);
    filter.process (0.0f);
    EXPECT_NEAR (filter.getStageCoefficient(), 0.06661f, 5.0e-5f);
}

TEST (LadderFilter, CutoffIsClampedAfterTheDrift)
{
    struct Case { const char* name; double sampleRate; float target; double expectedCutoff; };
    // The ceiling is min(18000, 0.45 × rate): 21600 at 48 kHz loses to 18000, while 32 kHz gives
    // 14400 and 22050 Hz gives 9922.5.
    const Case cases[] = {
        { "far above the range", 44100.0, 50000.0f, 18000.0 },
        { "below the range", 44100.0, 5.0f, 20.0 },
        { "the ceiling at 48 kHz", 48000.0, 30000.0f, 18000.0 },
        // Where 18 kHz would reach Nyquist the ceiling follows the rate.
        { "below 40 kHz the ceiling is 0.45 of the rate", 32000.0, 18000.0f, 14400.0 },
        { "at 22050 Hz", 22050.0, 18000.0f, 9922.5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto filter = makeFilter (c.sampleRate, c.target, 0.5f);
        filter.process (0.0f);
        EXPECT_NEAR (filter.getStageCoefficient(), stageCoefficientFor (c.expectedCutoff, c.sampleRate), 2.0e-6);
    }
}

TEST (LadderFilter, CutoffFollowsTheTargetWithAFourMillisecondTimeConstant)
{
    auto filter = makeFilter (44100.0, 1000.0f, 0.0f);
    filter.setTargetCutoff (2000.0f);
    filter.process (0.0f);

    // 1 − exp(−1 / 176.4) ≈ 0.005653, so one sample moves the cutoff from 1000 to about 1005.65
    // Hz.
    const auto coefficient = 1.0 - std::exp (-1.0 / (44100.0 * 0.004));
    EXPECT_NEAR (filter.getSmoothedCutoff(), 1000.0 + 1000.0 * coefficient, 1.0e-3);
}

TEST (LadderFilter, SilenceInGivesExactlyZeroOut)
{
    struct Case { float cutoff; float resonance; float driveGain; };
    const Case cases[] = { { 20.0f, 0.0f, 1.0f }, { 800.0f, 0.5f, 6.5f }, { 18000.0f, 1.0f, 12.0f }, { 3000.0f, 1.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.cutoff << " Hz, resonance " << c.resonance << ", drive " << c.driveGain);
        auto filter = makeFilter (44100.0, c.cutoff, c.resonance);

        // Exact zero is required: the drive maps 0 to 0 exactly, and the stages must not pick up
        // anything while the drift moves the coefficients.
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ (LadderFilter::drive (filter.process (0.0f), c.driveGain), 0.0f) << "sample " << i;
    }
}

// A stage decaying towards silence must reach exactly zero rather than sink
// into subnormal numbers, which would otherwise stay there forever.
TEST (LadderFilter, DecayingStagesEndAtExactZero)
{
    // No flush-to-zero scope here, unlike the bank test, so the filter itself must bring the decay
    // to exact zero.
    auto filter = makeFilter (44100.0, 1000.0f, 0.0f);

    for (int i = 0; i < 100; ++i)
        filter.process (1.0f);

    auto y = 1.0f;
    for (int i = 0; i < 20000; ++i)
        y = filter.process (0.0f);

    // After 20000 silent samples, 100 samples of 1 must have died away completely, not just become
    // small.
    EXPECT_EQ (y, 0.0f);
}

TEST (LadderFilter, DriveStage)
{
    struct Case { float y; float driveGain; double expected; };
    // For gain g ≥ 1 the expected value is (tanh(g·y + b) − tanh(b)) × (0.5 / g + 0.5), with b =
    // 0.02 × (g − 1) in these cases. Gain 1 gives plain tanh.
    const Case cases[] = {
        { 0.5f, 1.0f, std::tanh (0.5) },
        { -0.3f, 1.0f, std::tanh (-0.3) },
        { 0.1f, 12.0f, (std::tanh (1.2 + 0.22) - std::tanh (0.22)) * (0.5 / 12.0 + 0.5) },
        { -0.1f, 6.5f, (std::tanh (-0.65 + 0.11) - std::tanh (0.11)) * (0.5 / 6.5 + 0.5) },
        { 0.5f, 0.0f, std::tanh (0.5) }, // a gain below 1 is taken as 1
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.y << " at gain " << c.driveGain);
        EXPECT_NEAR (LadderFilter::drive (c.y, c.driveGain), c.expected, 2.0e-6);
    }
}

TEST (LadderFilter, DriftIsDrawnOnTheFirstSampleThenEveryInterval)
{
    const auto expected = driftValues (4);
    auto filter = makeFilter (44100.0, 1000.0f, 0.0f);

    std::vector<int> drawSamples;
    std::vector<float> drawnValues;
    auto previous = filter.getDriftTarget();

    for (int i = 0; i < 5000; ++i)
    {
        filter.process (0.0f);
        if (filter.getDriftTarget() != previous)
        {
            drawSamples.push_back (i);
            drawnValues.push_back (filter.getDriftTarget());
            previous = filter.getDriftTarget();
        }
    }

    // Sample 0, then every 1543 samples, which is 35 ms at 44100 Hz truncated from 1543.5.
    EXPECT_EQ (drawSamples, (std::vector<int> { 0, 1543, 3086, 4629 }));
    ASSERT_EQ (drawnValues.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ (drawnValues[i], expected[i]) << "draw " << i;

    // 1 − exp(−1 / 2205) ≈ 0.0004534 is the fraction the smoothed drift moves towards the first
    // draw in one sample.
    const auto smoothing = 1.0 - std::exp (-1.0 / (44100.0 * 0.05));
    auto fresh = makeFilter (44100.0, 1000.0f, 0.0f);
    fresh.process (0.0f);
    EXPECT_NEAR (fresh.getSmoothedDrift(), expected[0] * smoothing, 2.0e-7);
}

TEST (LadderFilter, DriftIntervalIsThirtyFiveMilliseconds)
{
    struct Case { double sampleRate; int interval; };
    // 35 ms × rate, truncated. At 10 Hz the 0.35-sample interval is held at 1.
    const Case cases[] = { { 44100.0, 1543 }, { 48000.0, 1680 }, { 22050.0, 771 }, { 10.0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        auto filter = makeFilter (c.sampleRate, 1000.0f, 0.0f);
        filter.process (0.0f);
        const auto first = filter.getDriftTarget();

        for (int i = 1; i < c.interval; ++i)
            filter.process (0.0f);
        EXPECT_EQ (filter.getDriftTarget(), first);

        filter.process (0.0f);
        // The next draw must give a different value from the first.
        EXPECT_NE (filter.getDriftTarget(), first);
    }
}

TEST (LadderFilter, ResetKeepsTheDriftSequenceGoing)
{
    const auto expected = driftValues (2);
    auto filter = makeFilter (44100.0, 1000.0f, 0.0f);
    filter.process (0.0f);
    // reset zeroes the smoothed drift but not the generator, so the next sample draws the second
    // value.
    filter.reset();
    EXPECT_EQ (filter.getSmoothedDrift(), 0.0f);

    filter.process (0.0f);
    EXPECT_FLOAT_EQ (filter.getDriftTarget(), expected[1]);
}

// The four channels of the voice start alike and drift alike whatever they
// filter, so a stereo filter's image stays centred.
TEST (LadderFilter, InstancesDriftIdenticallyAndMatchOnEqualInput)
{
    // Built from the same settings, so every instance starts from the same seed and the same
    // smoothed state.
    std::array<LadderFilter, 4> filters;
    for (auto& filter : filters)
        filter = makeFilter (44100.0, 600.0f, 0.7f);

    for (int i = 0; i < 10000; ++i)
    {
        const auto x = (float) std::sin (i * 0.05);
        const auto left = filters[0].process (x);
        const auto right = filters[1].process (x);
        // Lanes 2 and 3 get different inputs, so equal drift values show that the drift ignores
        // what is filtered.
        filters[2].process (-x);
        filters[3].process (0.25f);

        // The same input into identically built filters must give bit-equal output on every
        // sample.
        ASSERT_EQ (left, right) << "sample " << i;
        for (auto& filter : filters)
            ASSERT_EQ (filter.getSmoothedDrift(), filters[0].getSmoothedDrift()) << "sample " << i;
    }
}

TEST (LadderFilter, StaysFiniteAndBoundedWhereTheCeilingReachesNyquist)
{
    struct Case { double sampleRate; float cutoff; float resonance; };
    // Sample rates at and below 40 kHz put the ceiling at 0.45 of the rate, and 8000 Hz caps the
    // cutoff at 3600 Hz.
    const Case cases[] = { { 22050.0, 18000.0f, 1.0f }, { 22050.0, 18000.0f, 0.0f }, { 32000.0, 18000.0f, 1.0f },
                           { 8000.0, 18000.0f, 1.0f }, { 44100.0, 18000.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, resonance " << c.resonance);
        auto filter = makeFilter (c.sampleRate, c.cutoff, c.resonance);

        for (int i = 0; i < 20000; ++i)
        {
            // A loud square with a jump every 37 samples: plenty of energy at every frequency.
            const auto x = ((i / 37) % 2 == 0) ? 4.0f : -4.0f;
            const auto y = filter.process (x);
            ASSERT_TRUE (std::isfinite (y)) << "sample " << i;
            ASSERT_LE (std::abs (y), 1.5f) << "sample " << i;
        }

        // The coefficient must stay strictly inside 0..1 even where the ceiling tracks the rate.
        EXPECT_GT (filter.getStageCoefficient(), 0.0f);
        EXPECT_LT (filter.getStageCoefficient(), 1.0f);
    }
}

TEST (LadderFilter, UndefinedControlsAreIgnored)
{
    auto filter = makeFilter (44100.0, 1000.0f, 0.5f);
    filter.setTargetCutoff (std::numeric_limits<float>::quiet_NaN());
    filter.setResonance (std::numeric_limits<float>::infinity());
    // The NaN and infinite targets and the infinite resonance must all be ignored, so the smoothed
    // cutoff still reads the original 1000 Hz after 1000 samples.
    filter.setTargetCutoff (std::numeric_limits<float>::infinity());

    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE (std::isfinite (filter.process (0.5f)));

    EXPECT_NEAR (filter.getSmoothedCutoff(), 1000.0f, 1.0e-3f);
}
