/*
 * Checks ModEnvelope against per-sample rates worked out by hand, stage by stage: idle, attack,
 * decay, sustain, release, and the looping cycle that skips sustain. Each test builds an envelope
 * with makeEnvelope, then calls trigger, release and advance, and reads getStage and getLevel. The
 * value that advance returns is the level mapped to the range -1 to 1 as 2 * level - 1. An idle
 * level of 0 therefore reads as -1, and a sustain of 0.4 reads as -0.2. samplesUntilStageLeaves
 * steps one sample at a time, so tests can stop exactly at a stage boundary.
 */
#include "modulation/ModEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    // The per-sample approach rate worked out by hand: 1 - exp(-1 / (max(t, 1 ms) * sr)).
    float rateFor (float seconds, float sampleRate)
    {
        // Times under 1 ms are raised to 1 ms. For example, 10 ms at 44100 Hz gives 441 samples
        // and a rate of about 0.00227, while 0 s becomes 44.1 samples and a rate of about 0.0224.
        return 1.0f - std::exp (-1.0f / (std::max (seconds, 0.001f) * sampleRate));
    }

    ModEnvelope makeEnvelope (ModEnvelopeSettings settings, double sampleRate = 44100.0)
    {
        ModEnvelope envelope;
        envelope.prepare (sampleRate);
        envelope.setSettings (settings);
        return envelope;
    }

    // Advances one sample at a time until the stage changes; returns the samples taken.
    int samplesUntilStageLeaves (ModEnvelope& envelope, int stage, int limit = 1000000)
    {
        int samples = 0;
        // The limit stops the loop for a stage that never ends by itself, such as sustaining. In
        // that case the limit is returned, not a true count.
        while (envelope.getStage() == stage && samples < limit)
        {
            envelope.advance (1);
            ++samples;
        }
        return samples;
    }
}

TEST (ModEnvelope, AttackStepUsesTheRateOfTheSampleRateAsFloat)
{
    // The sample rate is a double here but goes into rateFor as a float, so the expected values
    // use float precision, as the test name says.
    struct Case { std::string name; float attack; double sampleRate; };
    const std::vector<Case> cases {
        { "10 ms at 44.1 kHz", 0.01f, 44100.0 },
        { "attack 0 is raised to 1 ms", 0.0f, 44100.0 },
        { "2 s at 96 kHz", 2.0f, 96000.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto envelope = makeEnvelope ({ c.attack, 0.2f, 0.7f, 0.3f, false }, c.sampleRate);
        envelope.trigger();
        const float rate = rateFor (c.attack, (float) c.sampleRate);

        // From a level of 0, one sample moves the level by the full rate, and advance reports it
        // as 2 * rate - 1.
        EXPECT_FLOAT_EQ (envelope.advance (1), 2.0f * rate - 1.0f);
        // Each sample closes the same fraction of the gap to 1, so the second level is rate plus
        // rate times what is left.
        const float afterTwo = rate + (1.0f - rate) * rate;
        EXPECT_FLOAT_EQ (envelope.advance (1), 2.0f * afterTwo - 1.0f);
    }
}

TEST (ModEnvelope, TriggerTakesEffectOnTheNextAdvance)
{
    auto envelope = makeEnvelope ({ 0.001f, 0.2f, 0.7f, 0.3f, false });
    // Before any trigger, a block of any length leaves the level at 0 and reports -1.
    EXPECT_EQ (envelope.advance (512), -1.0f);   // idle

    envelope.trigger();
    EXPECT_EQ (envelope.getStage(), ModEnvelope::attacking);
    // trigger only sets the stage; the level does not move until the next advance.
    EXPECT_EQ (envelope.getLevel(), 0.0f);

    // A 1 ms attack reaches the top within a 512-sample block and decays on.
    const float value = envelope.advance (512);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::decaying);
    // A value above 2 * 0.7 - 1 = 0.4 means the decay has started but has not yet come down to the
    // sustain level of 0.7.
    EXPECT_GT (value, 2.0f * 0.7f - 1.0f);
    EXPECT_LT (value, 1.0f);
}

TEST (ModEnvelope, AttackStartsFromThePresentLevel)
{
    auto envelope = makeEnvelope ({ 0.01f, 0.2f, 0.7f, 0.05f, false });
    envelope.trigger();
    envelope.advance (2000);
    envelope.release();
    envelope.advance (100);
    const float releasedTo = envelope.getLevel();
    // With a 50 ms release, 100 samples cannot bring the level near 0, so the restart below begins
    // from a clearly nonzero level.
    ASSERT_GT (releasedTo, 0.1f);

    envelope.trigger();
    envelope.advance (1);
    const float rate = rateFor (0.01f, 44100.0f);
    // The new attack moves from the released level toward 1 by one rate step; it does not restart
    // from 0.
    EXPECT_FLOAT_EQ (envelope.getLevel(), releasedTo + (1.0f - releasedTo) * rate);
}

TEST (ModEnvelope, OneShotHoldsSustainUntilReleasedThenGoesIdle)
{
    auto envelope = makeEnvelope ({ 0.001f, 0.01f, 0.4f, 0.01f, false });
    envelope.trigger();
    envelope.advance (20000);

    EXPECT_EQ (envelope.getStage(), ModEnvelope::sustaining);
    EXPECT_EQ (envelope.getLevel(), 0.4f);   // snapped to the sustain level
    EXPECT_FLOAT_EQ (envelope.advance (5000), 2.0f * 0.4f - 1.0f);

    envelope.release();
    EXPECT_EQ (envelope.getStage(), ModEnvelope::releasing);
    // A 10 ms release is 441 samples, so 20000 samples end it; the envelope then reports -1 and
    // returns to idle.
    EXPECT_EQ (envelope.advance (20000), -1.0f);
    // Once idle, the level is exactly 0, not merely close to it.
    EXPECT_EQ (envelope.getStage(), ModEnvelope::idle);
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

TEST (ModEnvelope, SustainIsClampedIntoZeroToOne)
{
    // A sustain of 1.5 is given on purpose, to show it is held at 1.
    auto envelope = makeEnvelope ({ 0.001f, 0.01f, 1.5f, 0.01f, false });
    envelope.trigger();
    envelope.advance (20000);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::sustaining);
    EXPECT_EQ (envelope.getLevel(), 1.0f);
}

TEST (ModEnvelope, LoopingEnvelopeCyclesOneStagePerSample)
{
    // The last setting turns looping on, which lets the envelope leave idle without a trigger.
    auto envelope = makeEnvelope ({ 0.001f, 0.01f, 0.5f, 0.01f, true });

    // Idle: the first sample only enters the attack, the second one moves.
    EXPECT_EQ (envelope.advance (1), -1.0f);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::attacking);
    envelope.advance (1);
    // The second sample is the first real attack step from 0, so the level equals one rate.
    EXPECT_FLOAT_EQ (envelope.getLevel(), rateFor (0.001f, 44100.0f));

    samplesUntilStageLeaves (envelope, ModEnvelope::attacking);
    EXPECT_EQ (envelope.getLevel(), 1.0f);
    samplesUntilStageLeaves (envelope, ModEnvelope::decaying);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::releasing);   // no sustain stage when looping
    // The decay ends with the level set exactly to the sustain value of 0.5, then moves into
    // release.
    EXPECT_EQ (envelope.getLevel(), 0.5f);

    envelope.release();   // ignored while looping
    EXPECT_EQ (envelope.getStage(), ModEnvelope::releasing);

    samplesUntilStageLeaves (envelope, ModEnvelope::releasing);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::attacking);
    // The release ends at exactly 0 and the cycle starts again with a fresh attack.
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

TEST (ModEnvelope, LoopWithFullSustainGoesFromDecayToReleaseAtOnce)
{
    // With a sustain of 1.0 the decay target equals the attack peak, so there is nothing left to
    // decay.
    auto envelope = makeEnvelope ({ 0.001f, 1.0f, 1.0f, 0.01f, true });
    envelope.trigger();
    samplesUntilStageLeaves (envelope, ModEnvelope::attacking);
    ASSERT_EQ (envelope.getStage(), ModEnvelope::decaying);

    EXPECT_EQ (samplesUntilStageLeaves (envelope, ModEnvelope::decaying), 1);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::releasing);
}

TEST (ModEnvelope, EmptyOrNegativeBlocksChangeNothing)
{
    auto envelope = makeEnvelope ({ 0.001f, 0.2f, 0.7f, 0.3f, true });
    // A looping envelope left idle would enter the attack on a one-sample advance, as the looping
    // test shows. Zero and negative counts must not even do that.
    envelope.advance (0);
    envelope.advance (-5);
    EXPECT_EQ (envelope.getStage(), ModEnvelope::idle);
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}
