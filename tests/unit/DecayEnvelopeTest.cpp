/*
 * Checks DecayEnvelope sample by sample against closed forms built on a one-pole coefficient c = 1
 * - exp(-1 / (seconds * rate)). Each test prepares an envelope at a rate, sets the attack, decay
 * and release times, then triggers or releases it and steps it with next(). The tests read its
 * stage (attacking, decaying, releasing, idle) after each step. Together they cover the attack
 * times accepted, the jumps to exactly 1 and to exactly 0, the release path, retriggering
 * mid-decay and releasing while idle.
 */
#include "dsp/DecayEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // For 3 ms at 44.1 kHz the time constant is 132.3 samples, so c is about 0.00753.
    double coefficient (double seconds, double sampleRate)
    {
        return 1.0 - std::exp (-1.0 / (seconds * sampleRate));
    }

    // Prepares at the sample rate before setting the times, the order every test here uses.
    DecayEnvelope makeEnvelope (float attack, float decay, float release, double sampleRate = 44100.0)
    {
        DecayEnvelope envelope;
        envelope.prepare (sampleRate);
        envelope.setTimes (attack, decay, release);
        return envelope;
    }
}

TEST (DecayEnvelope, FirstAttackSampleIsTheAttackCoefficient)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();

    // Starting from level 0, the first attack sample is 0 + (1 - 0) * c, which is exactly the
    // coefficient for the attack time actually used.
    struct Case { const char* name; float attack; double sampleRate; double expected; };
    const Case cases[] = {
        { "3 ms at 44.1 kHz", 0.003f, 44100.0, coefficient (0.003, 44100.0) },
        { "2 ms at 96 kHz", 0.002f, 96000.0, coefficient (0.002, 96000.0) },
        { "zero is raised to 0.5 ms", 0.0f, 44100.0, coefficient (0.0005, 44100.0) },
        { "negative is raised to 0.5 ms", -1.0f, 44100.0, coefficient (0.0005, 44100.0) },
        { "undefined is taken as 0.5 ms", nan, 44100.0, coefficient (0.0005, 44100.0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto envelope = makeEnvelope (c.attack, 0.3f, 0.01f, c.sampleRate);
        envelope.trigger();
        EXPECT_NEAR (envelope.next(), c.expected, 1.0e-6);
    }
}

// The whole life of a held note: attack until above 0.999, a jump to exactly
// 1 on that sample, decay from the following sample until below 0.001, then
// exactly 0 and idle. There is no sustain. From zero the attack level after n
// samples is 1 - (1 - c)^n, so it passes 0.999 after about 914 samples.
TEST (DecayEnvelope, AttackThenDecayToIdleWithoutSustain)
{
    auto envelope = makeEnvelope (0.003f, 0.05f, 0.01f);
    const auto attack = coefficient (0.003, 44100.0);
    const auto decay = coefficient (0.05, 44100.0);

    envelope.trigger();
    int samples = 0;
    float level = 0.0f;

    // Capped at 100000 samples, so an envelope stuck in one stage fails the test instead of
    // hanging it.
    while (envelope.getStage() == DecayEnvelope::attacking && samples < 100000)
    {
        level = envelope.next();
        ++samples;
        // Only samples still attacking are checked against the curve; the sample that crosses
        // 0.999 reads exactly 1 and is checked after the loop.
        if (envelope.getStage() == DecayEnvelope::attacking)
        {
            ASSERT_NEAR (level, 1.0 - std::pow (1.0 - attack, samples), 1.0e-4) << "attack sample " << samples;
            ASSERT_LE (level, 0.999f);
        }
    }

    EXPECT_EQ (level, 1.0f);
    EXPECT_EQ (envelope.getStage(), DecayEnvelope::decaying);
    // With c near 0.00753, ln(0.001) / ln(1 - c) gives about 914 samples.
    EXPECT_NEAR (samples, std::log (0.001) / std::log (1.0 - attack), 1.0);

    samples = 0;
    while (envelope.getStage() == DecayEnvelope::decaying && samples < 100000)
    {
        level = envelope.next();
        ++samples;
        if (envelope.getStage() == DecayEnvelope::decaying)
        {
            // Decay starts from exactly 1, so after n samples the level is (1 - d)^n. At 50 ms d
            // is about 1/2205, so it reaches 0.001 after roughly 15230 samples.
            ASSERT_NEAR (level, std::pow (1.0 - decay, samples), 1.0e-4) << "decay sample " << samples;
            ASSERT_GE (level, 0.001f);
        }
    }

    EXPECT_EQ (level, 0.0f);
    EXPECT_EQ (envelope.getStage(), DecayEnvelope::idle);
    EXPECT_NEAR (samples, std::log (0.001) / std::log (1.0 - decay), 1.0);
    EXPECT_EQ (envelope.next(), 0.0f);
}

TEST (DecayEnvelope, ReleaseFallsAtTheReleaseRateToIdle)
{
    // The attack is very short and the decay 2 s long, so the level is still close to 1 when the
    // release begins.
    auto envelope = makeEnvelope (0.0005f, 2.0f, 0.01f);
    envelope.trigger();
    while (envelope.getStage() == DecayEnvelope::attacking)
        envelope.next();

    const auto before = envelope.next();
    envelope.release();
    // The first released sample is the previous level times (1 - r), with r about 0.00227 for 10
    // ms; the release starts from the present level, not from 1.
    EXPECT_NEAR (envelope.next(), before * (1.0 - coefficient (0.01, 44100.0)), 1.0e-6);

    int samples = 0;
    while (envelope.getStage() == DecayEnvelope::releasing && samples < 100000)
    {
        const auto level = envelope.next();
        ++samples;
        if (envelope.getStage() == DecayEnvelope::releasing)
        {
            // Every sample still releasing stays at or above 0.0005; the step below that ends in
            // idle at exactly 0.
            ASSERT_GE (level, 0.0005f);
        }
    }

    EXPECT_EQ (envelope.getStage(), DecayEnvelope::idle);
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

TEST (DecayEnvelope, RetriggerAttacksFromThePresentLevel)
{
    auto envelope = makeEnvelope (0.003f, 0.01f, 0.01f);
    envelope.trigger();
    while (envelope.getStage() == DecayEnvelope::attacking)
        envelope.next();
    // With a 10 ms decay, 200 samples bring the level to about exp(-200/441), roughly 0.64, which
    // lies inside the bounds checked below.
    for (int i = 0; i < 200; ++i)
        envelope.next();

    const auto present = envelope.getLevel();
    ASSERT_GT (present, 0.001f);
    ASSERT_LT (present, 0.9f);

    envelope.trigger();
    // A retrigger moves the present level a fraction c of the way toward 1 instead of restarting
    // from 0.
    EXPECT_NEAR (envelope.next(), present + (1.0f - present) * coefficient (0.003, 44100.0), 1.0e-6);
}

TEST (DecayEnvelope, ReleaseOfAnIdleEnvelopeStaysSilent)
{
    auto envelope = makeEnvelope (0.003f, 0.3f, 0.01f);
    // The envelope was never triggered, so release() has no level to fall from.
    envelope.release();
    EXPECT_EQ (envelope.next(), 0.0f);
    EXPECT_EQ (envelope.getStage(), DecayEnvelope::idle);
}
