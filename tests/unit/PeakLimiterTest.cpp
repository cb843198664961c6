/*
 * Tests a peak limiter with no look-ahead whose gain is smoothed by one-pole coefficients. The
 * attack uses a 1 ms time constant and pulls the gain toward threshold over peak; the release uses
 * 150 ms and lets the gain back toward 1. Expected outputs are computed from those coefficients.
 * prepare sets the sample rate and reopens the gain, and setThreshold takes a linear amplitude.
 */
#include "dsp/PeakLimiter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    PeakLimiter makeLimiter (float thresholdDb, double sampleRate = 44100.0)
    {
        PeakLimiter limiter;
        limiter.prepare (sampleRate);
        // The dB threshold becomes linear amplitude; -6 dB gives 10^(-0.3) ≈ 0.501.
        limiter.setThreshold (std::pow (10.0f, thresholdDb / 20.0f));
        return limiter;
    }
}

// No look-ahead: the first sample above the threshold passes almost whole,
// and the gain closes on the threshold within a few milliseconds.
TEST (PeakLimiter, FullScaleStepAgainstMinusSixDecibels)
{
    auto limiter = makeLimiter (-6.0f);
    const auto threshold = std::pow (10.0, -6.0 / 20.0);
    // For 1 ms at 44.1 kHz the coefficient is 1 - e^(-1/44.1) ≈ 0.0224.
    const auto attack = 1.0 - std::exp (-1.0 / (0.001 * 44100.0));
    ASSERT_NEAR (attack, 0.0224, 1.0e-4);

    EXPECT_EQ (limiter.process (0.0f), 0.0f);
    EXPECT_EQ (limiter.getGain(), 1.0f);

    const auto first = limiter.process (1.0f);
    // The gain takes one attack step before it is applied: 1 + (0.501 - 1) × 0.0224 ≈ 0.989, still
    // above the threshold.
    EXPECT_NEAR (first, 1.0 + (threshold - 1.0) * attack, 1.0e-6);
    EXPECT_GT (first, threshold);

    float out = first;
    for (int i = 0; i < 441; ++i) // 10 ms, ten time constants
        out = limiter.process (1.0f);

    // After 441 more samples the remaining gap is about e^-10 of its start, under 1e-4, and
    // 20·log10(1 / 0.501) gives the 6 dB reduction.
    EXPECT_NEAR (out, threshold, 1.0e-4);
    EXPECT_NEAR (limiter.getGainReductionDb(), 6.0, 1.0e-3);
}

TEST (PeakLimiter, SignalBelowAZeroDecibelThresholdPassesUntouched)
{
    auto limiter = makeLimiter (0.0f);

    for (int i = 0; i < 44100; ++i)
    {
        // A half-scale sine never reaches a linear threshold of 1, so each output must equal its
        // input exactly.
        const auto x = 0.5f * (float) std::sin (2.0 * 3.141592653589793 * 100.0 * i / 44100.0);
        ASSERT_EQ (limiter.process (x), x) << "sample " << i;
    }

    EXPECT_EQ (limiter.getGain(), 1.0f);
    EXPECT_EQ (limiter.getGainReductionDb(), 0.0f);
}

TEST (PeakLimiter, GainRecoversWithTheReleaseCoefficient)
{
    auto limiter = makeLimiter (-12.0f, 48000.0);
    for (int i = 0; i < 2000; ++i)
        limiter.process (-1.0f);

    const auto closed = (double) limiter.getGain();
    limiter.process (0.0f);
    // One silent sample moves the gain the release fraction of the way from its closed value back
    // to 1 (150 ms at 48 kHz).
    const auto release = 1.0 - std::exp (-1.0 / (0.15 * 48000.0));
    EXPECT_NEAR (limiter.getGain(), closed + (1.0 - closed) * release, 1.0e-6);
}

TEST (PeakLimiter, PrepareOpensTheGain)
{
    auto limiter = makeLimiter (-20.0f);
    for (int i = 0; i < 100; ++i)
        limiter.process (1.0f);
    ASSERT_LT (limiter.getGain(), 0.5f);

    // A second prepare resets the gain to 1 even after it was pulled below 0.5.
    limiter.prepare (44100.0);
    EXPECT_EQ (limiter.getGain(), 1.0f);
    EXPECT_EQ (limiter.getGainReductionDb(), 0.0f);
}
