/*
 * Tests a four-lane ladder filter bank that runs two filters: Filter A on lanes 0 and 1 and Filter
 * B on lanes 2 and 3, each with its own cutoff, resonance and drive. Each test builds a bank with
 * setUp, then setControls, then reset. It feeds one Float4 per sample through process and reads
 * the per-filter coefficients, smoothed cutoffs and the bank's single drift state through getters.
 * Expected values come from closed forms written out here: the tan-based stage coefficient, the
 * one-pole smoothing constants, the drift generator and the drive curve. One test runs the bank on
 * C library maths against four single-channel reference filters and demands identical bits.
 */
#include "dsp/FastLadderMath.h"
#include "dsp/LadderFilterBank.h"
#include "reference/ReferenceLadderFilter.h"
#include "reference/StandardLadderMath.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    constexpr double ladderPi = 3.14159265358979323846;

    using Bank = LadderFilterBank<FastLadderMath>;
    using Controls = Bank::Controls;

    // reset comes after setControls, and the tests rely on the smoothed cutoff then starting at
    // the target. The cutoff-smoothing test counts on it starting at 1000 Hz rather than gliding
    // there. b defaults to value-initialised Controls when only Filter A matters.
    Bank makeBank (double sampleRate, Controls a, Controls b = {})
    {
        Bank bank;
        bank.setUp (sampleRate);
        bank.setControls (a, b);
        bank.reset();
        return bank;
    }

    // Worked number: at 1000 Hz and 44100 Hz, g = tan(0.07124) ≈ 0.07136, so the coefficient is
    // 0.07136 / 1.07136 ≈ 0.06661, the value checked directly at the end of the first test. For
    // any cutoff between 0 and Nyquist, g is positive and finite, so the result lies strictly
    // between 0 and 1.
    double stageCoefficientFor (double cutoff, double sampleRate)
    {
        const auto g = std::tan (ladderPi * cutoff / sampleRate);
        return g / (1.0 + g);
    }

    // The drift generator, written out from its definition: a 32-bit LCG
    // whose top 24 bits give a value in -1..1.
    std::vector<float> driftValues (int count)
    {
        std::vector<float> values;
        // The generator restarts from this fixed seed on each call, so the list is the sequence a
        // newly built bank draws, first value first.
        std::uint32_t seed = 2654435769u;

        for (int i = 0; i < count; ++i)
        {
            // The product is formed in 64 bits and cut back to 32, so each step is taken modulo
            // 2^32.
            seed = (std::uint32_t) ((std::uint64_t) seed * 1664525u + 1013904223u);
            // seed >> 8 keeps the top 24 bits, 0..16777215, and dividing by 2^24 gives 0 up to
            // just under 1. Subtracting 0.5 and doubling maps that to -1 up to 0.99999988.
            values.push_back ((float) (((double) (seed >> 8) / 16777216.0 - 0.5) * 2.0));
        }

        return values;
    }

    // Unpacks the lanes into an array so gtest can compare whole outputs with == and print them on
    // failure.
    std::array<float, 4> lanes (Float4 x) { return { x.get<0>(), x.get<1>(), x.get<2>(), x.get<3>() }; }
}

// At the first sample after a reset the drift has moved the cutoff by at most
// 3 % x 0.00045, far below the tolerances used here. Each case runs on Filter A
// and, with Filter A at another setting, on Filter B.
TEST (LadderFilterBank, CoefficientsFollowCutoffAndResonance)
{
    // Expected input gains are 1 + 1.8 × resonance: 2.8, 1.9 and 1.45. Feedback is 4.2 × resonance
    // × a factor of 1.18 up to 100 Hz and 0.88 from 4 kHz, on a straight line in hertz between. At
    // 2050 Hz, halfway, the factor is (1.18 + 0.88) / 2 = 1.03. At 1000 Hz it is 1.18 − 0.30 × 900
    // / 3900 ≈ 1.1108, and times 4.2 that gives 4.665.
    struct Case { const char* name; float cutoff; float resonance; float inputGain; float feedbackGain; };
    const Case cases[] = {
        { "resonance 1 at 1 kHz", 1000.0f, 1.0f, 2.8f, 4.665f },
        { "resonance 0 has no feedback", 1000.0f, 0.0f, 1.0f, 0.0f },
        { "full feedback below 100 Hz", 50.0f, 0.5f, 1.9f, 1.18f * 4.2f * 0.5f },
        { "reduced feedback above 4 kHz", 8000.0f, 1.0f, 2.8f, 0.88f * 4.2f },
        { "halfway at 2050 Hz", 2050.0f, 0.25f, 1.45f, 1.03f * 4.2f * 0.25f },
    };
    // The filter not under test gets these unrelated settings, so each case also shows that one
    // filter's controls do not leak into the other's coefficients.
    const Controls other { 300.0f, 0.6f, 1.0f };

    for (const auto& c : cases)
        for (auto filter : { Bank::filterA, Bank::filterB })
        {
            SCOPED_TRACE (testing::Message() << c.name << (filter == Bank::filterA ? ", Filter A" : ", Filter B"));
            const Controls controls { c.cutoff, c.resonance, 1.0f };
            // For Filter B the arguments swap, so the case's controls always land on the filter
            // being checked.
            auto bank = filter == Bank::filterA ? makeBank (44100.0, controls, other) : makeBank (44100.0, other, controls);
            // One sample is processed before reading, so the coefficients include the first drift
            // step bounded in the note above.
            bank.process (Float4());

            EXPECT_NEAR (bank.getStageCoefficient (filter), stageCoefficientFor (c.cutoff, 44100.0), 1.0e-5);
            EXPECT_NEAR (bank.getInputGain (filter), c.inputGain, 1.0e-6);
            // The feedback tolerance is looser because the expected factors are written to about
            // three decimals.
            EXPECT_NEAR (bank.getFeedbackGain (filter), c.feedbackGain, 1.0e-3);
        }

    // An absolute check of the worked number, so an error shared by stageCoefficientFor and the
    // bank would still show.
    auto bank = makeBank (44100.0, { 1000.0f, 1.0f, 1.0f });
    bank.process (Float4());
    EXPECT_NEAR (bank.getStageCoefficient (Bank::filterA), 0.06661f, 5.0e-5f);
}

TEST (LadderFilterBank, CutoffIsClampedAfterTheDrift)
{
    struct Case { const char* name; double sampleRate; float target; double expectedCutoff; };
    // The expected ceiling is min(18000, 0.45 × rate). At 48 kHz, 0.45 × 48000 = 21600, so 18000
    // holds. At 32 kHz it is 14400 and at 22050 Hz it is 9922.5. The two limits meet at 40 kHz.
    // The floor is 20 Hz.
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
        // Filter A stays at 1000 Hz while Filter B carries the target under test, so the clamp is
        // checked on B alone.
        auto bank = makeBank (c.sampleRate, { 1000.0f, 0.5f, 1.0f }, { c.target, 0.5f, 1.0f });
        bank.process (Float4());
        EXPECT_NEAR (bank.getStageCoefficient (Bank::filterB), stageCoefficientFor (c.expectedCutoff, c.sampleRate), 2.0e-6);
    }
}

TEST (LadderFilterBank, CutoffFollowsTheTargetWithAFourMillisecondTimeConstant)
{
    auto bank = makeBank (44100.0, { 1000.0f, 0.0f, 1.0f }, { 500.0f, 0.0f, 1.0f });
    // Only A's target moves, from 1000 to 2000 Hz. B keeps its 500 Hz target and must not move at
    // all.
    bank.setControls ({ 2000.0f, 0.0f, 1.0f }, { 500.0f, 0.0f, 1.0f });
    bank.process (Float4());

    // 1 − exp(−1 / 176.4) ≈ 0.005653 is the one-sample smoothing fraction, so A should read about
    // 1005.65 Hz after one sample.
    const auto coefficient = 1.0 - std::exp (-1.0 / (44100.0 * 0.004));
    EXPECT_NEAR (bank.getSmoothedCutoff (Bank::filterA), 1000.0 + 1000.0 * coefficient, 1.0e-3);
    EXPECT_NEAR (bank.getSmoothedCutoff (Bank::filterB), 500.0, 1.0e-3);
}

TEST (LadderFilterBank, SilenceInGivesExactlyZeroOut)
{
    struct Case { float cutoff; float resonance; float driveGain; };
    const Case cases[] = { { 20.0f, 0.0f, 1.0f }, { 800.0f, 0.5f, 6.5f }, { 18000.0f, 1.0f, 12.0f }, { 3000.0f, 1.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.cutoff << " Hz, resonance " << c.resonance << ", drive " << c.driveGain);
        // Filter B runs at half of A's cutoff, so both filters in the bank are exercised with the
        // same resonance and drive.
        auto bank = makeBank (44100.0, { c.cutoff, c.resonance, c.driveGain }, { c.cutoff * 0.5f, c.resonance, c.driveGain });

        // The output must be exactly zero, not merely small. The drive maps 0 to tanh(b) − tanh(b)
        // = 0, and the filter states must stay at 0 even though the drift keeps moving the
        // coefficients.
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ (lanes (bank.process (Float4())), (std::array<float, 4> {})) << "sample " << i;
    }
}

// The audio callback flushes subnormal numbers to zero, so a decaying stage
// never turns subnormal (slow on most processors): it ends at zero or rests
// on a normal number hundreds of decibels down.
TEST (LadderFilterBank, DecayingStagesNeverTurnSubnormal)
{
    // Flush-to-zero stays on until the end of this scope, matching the callback, and every check
    // below is made under that mode.
    const juce::ScopedNoDenormals flushToZero;
    // Filter B sits low at 100 Hz with resonance and drive 12, so lanes 2 and 3 ring and fade
    // slowly while Filter A decays plainly.
    auto bank = makeBank (44100.0, { 1000.0f, 0.0f, 1.0f }, { 100.0f, 0.3f, 12.0f });

    // One hundred samples of 1 charge the stages before the 40000 silent samples.
    for (int i = 0; i < 100; ++i)
        bank.process (Float4 (1.0f));

    for (int i = 0; i < 40000; ++i)
    {
        for (auto y : lanes (bank.process (Float4())))
        {
            ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << "sample " << i;
            // During the first 30000 silent samples only the subnormal check applies. After that,
            // each output must also be below 1e-30 in size.
            ASSERT_TRUE (i < 30000 || std::abs (y) < 1.0e-30f) << "sample " << i << ": " << y;
        }
    }
}

TEST (LadderFilterBank, DriveStage)
{
    struct Case { float y; float driveGain; double expected; };
    // For a gain g of at least 1, the expected value is (tanh(g·y + b) − tanh(b)) × (0.5 / g +
    // 0.5). The cases use b = 0.22 at gain 12 and 0.11 at 6.5, both 0.02 × (g − 1). At gain 1 this
    // reduces to tanh(y). Subtracting tanh(b) keeps 0 mapped to 0.
    const Case cases[] = {
        { 0.5f, 1.0f, std::tanh (0.5) },
        { -0.3f, 1.0f, std::tanh (-0.3) },
        { 0.1f, 12.0f, (std::tanh (1.2 + 0.22) - std::tanh (0.22)) * (0.5 / 12.0 + 0.5) },
        { -0.1f, 6.5f, (std::tanh (-0.65 + 0.11) - std::tanh (0.11)) * (0.5 / 6.5 + 0.5) },
        { 0.5f, 0.0f, std::tanh (0.5) }, // a gain below 1 is taken as 1
        { 0.5f, std::numeric_limits<float>::quiet_NaN(), std::tanh (0.5) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.y << " at gain " << c.driveGain);
        // Lane 2 always gets gain 1, so it checks plain tanh whatever the case's gain. Lane 1 gets
        // −y and is not read. The NaN case expects lanes 0 and 3 to behave as at gain 1.
        const auto out = Bank::drive (Float4 (c.y, -c.y, c.y, c.y), Float4 (c.driveGain, c.driveGain, 1.0f, c.driveGain));
        EXPECT_NEAR (out.get<0>(), c.expected, 2.0e-6);
        EXPECT_NEAR (out.get<3>(), c.expected, 2.0e-6);
        EXPECT_NEAR (out.get<2>(), std::tanh ((double) c.y), 2.0e-6);
    }
}

TEST (LadderFilterBank, DriftIsDrawnOnTheFirstSampleThenEveryInterval)
{
    const auto expected = driftValues (4);
    auto bank = makeBank (44100.0, { 1000.0f, 0.0f, 1.0f });

    std::vector<int> drawSamples;
    std::vector<float> drawnValues;
    auto previous = bank.getDriftTarget();

    for (int i = 0; i < 5000; ++i)
    {
        bank.process (Float4());
        // A draw is only seen when the target changes value.
        if (bank.getDriftTarget() != previous)
        {
            drawSamples.push_back (i);
            drawnValues.push_back (bank.getDriftTarget());
            previous = bank.getDriftTarget();
        }
    }

    // Sample 0, then every 1543 samples: 35 ms at 44100 Hz is 1543.5 samples, truncated.
    EXPECT_EQ (drawSamples, (std::vector<int> { 0, 1543, 3086, 4629 }));
    ASSERT_EQ (drawnValues.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ (drawnValues[i], expected[i]) << "draw " << i;

    // 1 − exp(−1 / 2205) ≈ 0.0004534: after one sample the smoothed drift has moved that fraction
    // of the way from 0 towards the first draw.
    const auto smoothing = 1.0 - std::exp (-1.0 / (44100.0 * 0.05));
    // A new bank is needed because the first one has already drawn and smoothed past its first
    // sample.
    auto fresh = makeBank (44100.0, { 1000.0f, 0.0f, 1.0f });
    fresh.process (Float4());
    EXPECT_NEAR (fresh.getSmoothedDrift(), expected[0] * smoothing, 2.0e-7);
}

TEST (LadderFilterBank, DriftIntervalIsThirtyFiveMilliseconds)
{
    struct Case { double sampleRate; int interval; };
    // Each interval is 35 ms × rate, truncated: 1543.5 gives 1543, and 771.75 gives 771. At 10 Hz
    // it would be 0.35, so the interval is held at 1 and every sample draws.
    const Case cases[] = { { 44100.0, 1543 }, { 48000.0, 1680 }, { 22050.0, 771 }, { 10.0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        auto bank = makeBank (c.sampleRate, { 1000.0f, 0.0f, 1.0f });
        bank.process (Float4());
        const auto first = bank.getDriftTarget();

        // After the draw at sample 0, interval − 1 further samples must leave the target alone,
        // and the next sample must draw.
        for (int i = 1; i < c.interval; ++i)
            bank.process (Float4());
        EXPECT_EQ (bank.getDriftTarget(), first);

        bank.process (Float4());
        EXPECT_NE (bank.getDriftTarget(), first);
    }
}

TEST (LadderFilterBank, ResetKeepsTheDriftSequenceGoing)
{
    const auto expected = driftValues (2);
    auto bank = makeBank (44100.0, { 1000.0f, 0.0f, 1.0f });
    bank.process (Float4());
    // reset clears the smoothed drift to 0 but keeps the generator's state. The first sample after
    // it therefore draws the second value rather than restarting the sequence.
    bank.reset();
    EXPECT_EQ (bank.getSmoothedDrift(), 0.0f);

    bank.process (Float4());
    EXPECT_FLOAT_EQ (bank.getDriftTarget(), expected[1]);
}

// With the C library's tanh and tan, every lane gives bit for bit what a
// single-channel reference filter and its drive stage give: sharing the
// per-filter terms and running the channels side by side changed nothing.
// Controls move every sample, and the lanes get unrelated inputs, as in the voice.
TEST (LadderFilterBank, LanesMatchSingleChannelReferenceFiltersBitForBit)
{
    const juce::ScopedNoDenormals flushToZero;   // as in the audio callback

    for (auto sampleRate : { 44100.0, 48000.0, 22050.0 })
    {
        SCOPED_TRACE (sampleRate);
        using StandardBank = LadderFilterBank<StandardLadderMath>;
        StandardBank bank;
        std::array<ReferenceLadderFilter, 4> references;
        bank.setUp (sampleRate);
        for (auto& reference : references)
            reference.setUp (sampleRate);

        for (int i = 0; i < 20000; ++i)
        {
            const auto t = (double) i / sampleRate;
            // Filter A's cutoff, resonance and drive follow slow sines over 100..900 Hz, 0..1 and
            // 1..12. Filter B's cutoff swings over 1000..7000 Hz with fixed resonance 0.3 and
            // drive 12.
            const StandardBank::Controls a { (float) (500.0 + 400.0 * std::sin (t * 3.0)), (float) (0.5 + 0.5 * std::sin (t * 0.7)),
                               (float) (1.0 + 5.5 * (1.0 + std::sin (t * 1.3))) };
            const StandardBank::Controls b { (float) (4000.0 + 3000.0 * std::cos (t * 2.0)), 0.3f, 12.0f };
            // Lanes 0 and 1 share one sine, lane 2 gets a slower sine at amplitude 3, and lane 3
            // gets a ±0.8 square that flips every 37 samples.
            const std::array<float, 4> input { (float) std::sin (i * 0.05), (float) std::sin (i * 0.05),
                                               (float) (3.0 * std::sin (i * 0.011)), ((i / 37) % 2 == 0) ? 0.8f : -0.8f };

            // On the first sample only, the bank and the references take their controls before
            // reset, the same order makeBank uses, so all start from the same smoothed state.
            if (i == 0)
            {
                bank.setControls (a, b);
                bank.reset();
                for (size_t k = 0; k < 4; ++k)
                {
                    const auto& controls = k < 2 ? a : b;
                    references[k].setTargetCutoff (controls.targetCutoff);
                    references[k].setResonance (controls.resonance);
                    references[k].reset();
                }
            }

            // On every sample, the bank and each reference get the controls before processing, so
            // both see the same control values at the same sample.
            bank.setControls (a, b);
            const auto out = lanes (bank.process (Float4 (input[0], input[1], input[2], input[3])));

            for (size_t k = 0; k < 4; ++k)
            {
                const auto& controls = k < 2 ? a : b;
                references[k].setTargetCutoff (controls.targetCutoff);
                references[k].setResonance (controls.resonance);
                // The reference's process followed by its separate drive stands for one lane of
                // the bank's process.
                const auto expected = ReferenceLadderFilter::drive (references[k].process (input[k]), controls.driveGain);
                // memcmp compares bit patterns, so even a difference only in the sign of zero
                // fails where == would pass.
                ASSERT_EQ (std::memcmp (&out[k], &expected, sizeof (float)), 0)
                    << "lane " << k << ", sample " << i << ": " << out[k] << " against " << expected;
            }
        }
    }
}

TEST (LadderFilterBank, StaysFiniteAndBoundedWhereTheCeilingReachesNyquist)
{
    struct Case { double sampleRate; float cutoff; float resonance; };
    // These rates put the ceiling at 0.45 of the rate; 8000 Hz, for example, caps the cutoff at
    // 3600 Hz. 44100 Hz is included for comparison, where 18000 Hz is the cap.
    const Case cases[] = { { 22050.0, 18000.0f, 1.0f }, { 22050.0, 18000.0f, 0.0f }, { 32000.0, 18000.0f, 1.0f },
                           { 8000.0, 18000.0f, 1.0f }, { 44100.0, 18000.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, resonance " << c.resonance);
        // Filter B gets drive 12, so the same stress is also checked through a strong drive.
        auto bank = makeBank (c.sampleRate, { c.cutoff, c.resonance, 1.0f }, { c.cutoff, c.resonance, 12.0f });

        for (int i = 0; i < 20000; ++i)
        {
            // A loud square with a jump every 37 samples: plenty of energy at every frequency.
            const auto x = ((i / 37) % 2 == 0) ? 4.0f : -4.0f;
            for (auto y : lanes (bank.process (Float4 (x, -x, x, -x))))
            {
                ASSERT_TRUE (std::isfinite (y)) << "sample " << i;
                ASSERT_LE (std::abs (y), 1.5f) << "sample " << i;
            }
        }

        // The clamped coefficient must stay strictly inside 0..1, since a cutoff reaching Nyquist
        // would push tan towards infinity.
        for (auto filter : { Bank::filterA, Bank::filterB })
        {
            EXPECT_GT (bank.getStageCoefficient (filter), 0.0f);
            EXPECT_LT (bank.getStageCoefficient (filter), 1.0f);
        }
    }
}

TEST (LadderFilterBank, UndefinedControlsAreIgnored)
{
    auto bank = makeBank (44100.0, { 1000.0f, 0.5f, 1.0f }, { 2000.0f, 0.5f, 1.0f });
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();
    // A gets a NaN cutoff and infinite resonance, and B gets the reverse. Both sets must be
    // dropped, leaving the earlier 1000 Hz and 2000 Hz targets, which the smoothed cutoffs must
    // still show after 1000 samples.
    bank.setControls ({ nan, infinity, 1.0f }, { infinity, nan, 1.0f });

    for (int i = 0; i < 1000; ++i)
        for (auto y : lanes (bank.process (Float4 (0.5f))))
            ASSERT_TRUE (std::isfinite (y));

    EXPECT_NEAR (bank.getSmoothedCutoff (Bank::filterA), 1000.0f, 1.0e-3f);
    EXPECT_NEAR (bank.getSmoothedCutoff (Bank::filterB), 2000.0f, 1.0e-3f);
}
