#include "dsp/FractionalDelayLine.h"
#include "dsp/LatencyTime.h"
#include "reference/ReferenceFractionalDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

TEST (FractionalDelayLine, BufferHoldsHalfASecondPlusFourSamples)
{
    struct Case { double sampleRate; int expectedSize; };
    const Case cases[] = { { 44100.0, 22054 }, { 48000.0, 24004 }, { 22050.0, 11029 }, { 3.0, 6 }, { 0.0, 4 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        FractionalDelayLine line;
        line.prepare (c.sampleRate);
        EXPECT_EQ (line.getSize(), c.expectedSize);
    }
}

// A ramp passes linear interpolation unchanged, so after the delay has filled
// the output is exactly the input index minus the effective delay. A rate of 8
// gives a buffer of 8 samples, so 40 samples cross the wrap several times.
TEST (FractionalDelayLine, ReadsTheDelayedRampIncludingAcrossTheWrap)
{
    struct Case { const char* name; float delay; float effectiveDelay; };
    const Case cases[] = {
        { "no delay returns the same sample", 0.0f, 0.0f },
        { "whole samples", 3.0f, 3.0f },
        { "fractional delay interpolates", 2.25f, 2.25f },
        { "longest usable delay", 6.0f, 6.0f },
        { "longer than the buffer reads at size - 2", 100.0f, 6.0f },
        { "negative counts as none", -3.0f, 0.0f },
        { "undefined counts as none", std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { "infinite reads at size - 2", std::numeric_limits<float>::infinity(), 6.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FractionalDelayLine line;
        line.prepare (8.0);
        ASSERT_EQ (line.getSize(), 8);
        line.setDelay (c.delay);

        for (int n = 0; n < 40; ++n)
        {
            const auto y = line.process ((float) n);
            if ((float) n >= std::ceil (c.effectiveDelay))
            {
                ASSERT_FLOAT_EQ (y, (float) n - c.effectiveDelay) << "sample " << n;
            }
        }
    }
}

TEST (FractionalDelayLine, EmptyBeforeTheDelayHasPassed)
{
    FractionalDelayLine line;
    line.prepare (44100.0);
    line.setDelay (100.0f);

    for (int n = 0; n < 100; ++n)
        ASSERT_EQ (line.process (1.0f), 0.0f) << "sample " << n;

    EXPECT_EQ (line.process (1.0f), 1.0f);
}

// A delay a hair above zero read at write position 0 lands a rounding step
// below the buffer's end; it must wrap to index 0, not read past the buffer.
TEST (FractionalDelayLine, TinyDelayAtTheStartStaysInsideTheBuffer)
{
    FractionalDelayLine line;
    line.prepare (44100.0);
    line.setDelay (1.0e-30f);
    EXPECT_EQ (line.process (0.75f), 0.75f);
}

// The line reads at a fixed offset wherever the read position's arithmetic is
// exact, and works the position out sample by sample for the tiny delays where
// it is not. Either way every output must be the straightforward line's, bit
// for bit: noise through both, across the wrap of the buffer, with the delay
// moving between the two kinds at block boundaries as a modulated latency does.
TEST (FractionalDelayLine, ReadsBitForBitWhatTheStraightforwardLineReads)
{
    const float delays[] = { 0.0f, 1.0e-30f, 3.0e-7f, std::nextafter (0x1.0p-12f, 0.0f), 0x1.0p-12f, 0.3f, 2.25f,
                             1.0f, 1000.0f, 7777.777f, 22051.99f, 22052.0f, 30000.0f };

    for (double sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        FractionalDelayLine line;
        ReferenceFractionalDelayLine reference;
        line.prepare (sampleRate);
        reference.prepare (sampleRate);

        std::mt19937 random (7);
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

        for (int block = 0; block < 120; ++block)
        {
            const auto delay = delays[(size_t) block % std::size (delays)];
            line.setDelay (delay);
            reference.setDelay (delay);

            for (int n = 0; n < 700; ++n)
            {
                const auto x = noise (random);
                const auto y = line.process (x), expected = reference.process (x);
                ASSERT_EQ (std::memcmp (&y, &expected, sizeof (y)), 0) << "delay " << delay << ", block " << block << ", sample " << n;
            }
        }
    }
}

TEST (FractionalDelayLine, UnpreparedLinePassesTheInput)
{
    FractionalDelayLine line;
    line.setDelay (10.0f);
    EXPECT_EQ (line.process (0.5f), 0.5f);
}

TEST (FractionalDelayLine, PrepareClearsTheContents)
{
    FractionalDelayLine line;
    line.prepare (100.0);
    line.setDelay (10.0f);

    for (int n = 0; n < 200; ++n)
        line.process (1.0f);

    line.prepare (100.0);

    for (int n = 0; n < 10; ++n)
        ASSERT_EQ (line.process (0.0f), 0.0f) << "sample " << n;
}

TEST (LatencyTime, LengthInMilliseconds)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();

    struct Case { const char* name; bool sync; int rate; bool triplet; double plain; double tempo; double expected; };
    const Case cases[] = {
        { "free time passes through", false, 9, false, 12.5, 120.0, 12.5 },
        { "free time ignores the tempo", false, 9, true, 30.0, 0.0, 30.0 },
        { "1/16 at 120 BPM", true, 9, false, 0.0, 120.0, 125.0 },
        { "1/16 triplet at 120 BPM", true, 9, true, 0.0, 120.0, 83.333333 },
        { "1/32 triplet at 120 BPM", true, 10, true, 0.0, 120.0, 41.666667 },
        { "1/8 at 90 BPM", true, 8, false, 0.0, 90.0, 333.333333 },
        { "1/4 at 120 BPM is clamped", true, 7, false, 0.0, 120.0, 480.0 },
        { "rate above the table uses 1/32", true, 42, false, 0.0, 120.0, 62.5 },
        { "rate below the table uses 32/1", true, -3, false, 0.0, 120.0, 480.0 },
        { "a tempo of zero counts as 1 BPM", true, 10, false, 0.0, 0.0, 480.0 },
        { "an undefined tempo counts as 1 BPM", true, 10, false, 0.0, nan, 480.0 },
        { "1/32 at 300 BPM", true, 10, false, 0.0, 300.0, 25.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (LatencyTime::milliseconds (c.sync, c.rate, c.triplet, c.plain, c.tempo), c.expected, 1.0e-5);
    }
}

TEST (LatencyTime, LengthInSamples)
{
    EXPECT_FLOAT_EQ (LatencyTime::toSamples (125.0, 44100.0), 5512.5f);
    EXPECT_FLOAT_EQ (LatencyTime::toSamples (480.0, 48000.0), 23040.0f);
    EXPECT_EQ (LatencyTime::toSamples (-3.0, 44100.0), 0.0f);
    EXPECT_EQ (LatencyTime::toSamples (std::numeric_limits<double>::quiet_NaN(), 44100.0), 0.0f);
}
