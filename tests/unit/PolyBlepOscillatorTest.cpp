/*
 * Tests an oscillator that keeps a phase in [0, 1), returns the sample at the current phase on
 * each next call and then advances by frequency over sample rate, wrapping. Saw and square values
 * near their jumps are checked against hand-worked polynomial residuals at 441 Hz, and sine and
 * triangle are checked at exact phases. Waveform numbers other than the four named shapes give
 * silence while the phase still moves. Further cases cover the start-phase fraction and bounded
 * output for extreme or non-finite frequencies.
 */
#include "dsp/PolyBlepOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    PolyBlepOscillator makeOscillator (int waveform, float frequency, float startPhase, double sampleRate = 44100.0)
    {
        PolyBlepOscillator oscillator;
        oscillator.prepare (sampleRate);
        oscillator.setWaveform (waveform);
        oscillator.setFrequency (frequency);
        oscillator.setStartPhase (startPhase);
        // restart puts the phase at the start phase, so each oscillator begins where its case
        // asks.
        oscillator.restart();
        return oscillator;
    }
}

// 441 Hz at 44100 Hz gives dt = 0.01, so the residual covers 0.01 of a period
// on either side of each jump. Values worked out by hand from the residual
// 2u - u^2 - 1 (after the jump) and u^2 + 2u + 1 (before it).
TEST (PolyBlepOscillator, WaveformValuesAtKnownPhases)
{
    struct Case { const char* name; int waveform; float phase; float expected; };
    // For a saw at 0.005 the naive value is 2 × 0.005 - 1 = -0.99, and u = 0.5 gives a residual of
    // 1 - 0.25 - 1 = -0.25, so -0.99 - (-0.25) = -0.74. At 0.995, u = -0.5 gives 0.25 - 1 + 1 =
    // 0.25, and 0.99 - 0.25 = 0.74. At 0, a residual of -1 cancels the naive -1.
    const Case cases[] = {
        { "saw at the wrap carries the full residual", PolyBlepOscillator::saw, 0.0f, 0.0f },
        { "saw half a step after the wrap", PolyBlepOscillator::saw, 0.005f, -0.74f },
        { "saw half a step before the wrap", PolyBlepOscillator::saw, 0.995f, 0.74f },
        { "saw away from the wrap is naive", PolyBlepOscillator::saw, 0.25f, -0.5f },
        { "square at the rising edge", PolyBlepOscillator::square, 0.0f, 0.0f },
        { "square at the falling edge", PolyBlepOscillator::square, 0.5f, 0.0f },
        { "square high half", PolyBlepOscillator::square, 0.25f, 1.0f },
        { "square low half", PolyBlepOscillator::square, 0.75f, -1.0f },
        { "sine at a quarter", PolyBlepOscillator::sine, 0.25f, 1.0f },
        { "sine at an eighth", PolyBlepOscillator::sine, 0.125f, 0.70710678f },
        { "triangle bottom", PolyBlepOscillator::triangle, 0.0f, -1.0f },
        { "triangle rising zero", PolyBlepOscillator::triangle, 0.25f, 0.0f },
        { "triangle top", PolyBlepOscillator::triangle, 0.5f, 1.0f },
        { "triangle falling zero", PolyBlepOscillator::triangle, 0.75f, 0.0f },
        { "unknown waveform is silent", 4, 0.3f, 0.0f },
        { "negative waveform is silent", -1, 0.3f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto oscillator = makeOscillator (c.waveform, 441.0f, c.phase);
        // The first sample reflects the start phase, because the value is taken before the phase
        // advances.
        EXPECT_NEAR (oscillator.next(), c.expected, 2.0e-5f);
    }
}

TEST (PolyBlepOscillator, PhaseAdvancesByFrequencyOverRateAndWrapsOnce)
{
    struct Case { const char* name; int waveform; float startPhase; double expectedPhase; };
    // dt is 0.01, so 0.25 goes to 0.26, and 0.995 reaches 1.005, which wraps once to 0.005.
    const Case cases[] = {
        { "plain advance", PolyBlepOscillator::saw, 0.25f, 0.26 },
        { "wrap subtracts one", PolyBlepOscillator::saw, 0.995f, 0.005 },
        { "a silent waveform still advances", 7, 0.5f, 0.51 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto oscillator = makeOscillator (c.waveform, 441.0f, c.startPhase);
        oscillator.next();
        EXPECT_NEAR (oscillator.getPhase(), c.expectedPhase, 1.0e-7);
    }
}

TEST (PolyBlepOscillator, StartPhaseKeepsOnlyTheFractionalPart)
{
    struct Case { float given; float expected; };
    // -0.25 keeps its fraction as 0.75, and 1.0 gives 0. -1e-9 must come out as 0 and never as a
    // value at or just under 1.
    const Case cases[] = { { 0.25f, 0.25f }, { 1.25f, 0.25f }, { -0.25f, 0.75f }, { 1.0f, 0.0f }, { -1.0e-9f, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.given);
        PolyBlepOscillator oscillator;
        oscillator.setStartPhase (c.given);
        oscillator.restart();
        EXPECT_FLOAT_EQ ((float) oscillator.getPhase(), c.expected);
        EXPECT_LT (oscillator.getPhase(), 1.0);
    }
}

// Notes with tune and detune can ask for several times the sample rate; the
// phase must stay inside one period and every shape inside full scale.
TEST (PolyBlepOscillator, FrequenciesAtOrAboveTheSampleRateStayBounded)
{
    // Includes rates at and beyond the sample rate, infinity, NaN and a negative value. Every
    // sample must stay finite and within ±1, and the phase must stay in [0, 1).
    const float frequencies[] = { 22050.0f, 30000.0f, 44100.0f, 44100.5f, 66150.0f, 88200.0f, 100000.0f, 1.0e9f,
                                  std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -500.0f };
    const int waveforms[] = { PolyBlepOscillator::saw, PolyBlepOscillator::square, PolyBlepOscillator::sine, PolyBlepOscillator::triangle };

    for (auto frequency : frequencies)
        for (auto waveform : waveforms)
        {
            SCOPED_TRACE (testing::Message() << frequency << " Hz, waveform " << waveform);
            auto oscillator = makeOscillator (waveform, frequency, 0.3f);

            for (int i = 0; i < 2000; ++i)
            {
                const auto sample = oscillator.next();
                ASSERT_TRUE (std::isfinite (sample));
                ASSERT_LE (std::abs (sample), 1.0f);
                ASSERT_GE (oscillator.getPhase(), 0.0);
                ASSERT_LT (oscillator.getPhase(), 1.0);
            }
        }
}

TEST (PolyBlepOscillator, AFrequencyAboveTheSampleRateAliasesLikeItsRemainder)
{
    // 44541 Hz advances the phase by 1.01 per sample, which wraps to the same 0.01 step as 441 Hz,
    // so the two sines must agree.
    auto above = makeOscillator (PolyBlepOscillator::sine, 44100.0f + 441.0f, 0.0f);
    auto below = makeOscillator (PolyBlepOscillator::sine, 441.0f, 0.0f);

    for (int i = 0; i < 300; ++i)
        ASSERT_NEAR (above.next(), below.next(), 1.0e-4f) << "sample " << i;
}
