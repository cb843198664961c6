/*
 * Each sample moves the level a fixed fraction of the way toward the current stage's goal: 1 in
 * attack, the sustain level in decay, and 0 in release. Those fractions come from the stage times
 * and the sample rate, and are recomputed by prepare, and by setSettings only when a time changed.
 * trigger and release only switch the stage. advance does all the moving, so a stage change shows
 * in the output only after the next advance.
 */
#include "modulation/ModEnvelope.h"

#include <algorithm>
#include <cmath>

ModEnvelopeSettings ModEnvelopeSettings::fromParameters (float attack, float decay, float sustain,
                                                         float release, float loop) noexcept
{
    // The loop flag is true only above 0.5. The times and sustain pass through as given, and
    // setSettings clamps the sustain afterwards.
    return { attack, decay, sustain, release, loop > 0.5f };
}

void ModEnvelope::prepare (double newSampleRate) noexcept
{
    // A rate of zero or less keeps the previous one, so the coefficients are always worked out
    // from a positive rate.
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;

    updateRates();
}

void ModEnvelope::setSettings (const ModEnvelopeSettings& newSettings) noexcept
{
    // Sustain is left out of this test because advance reads it directly and it has no
    // coefficient.
    const bool timesChanged = newSettings.attack != settings.attack || newSettings.decay != settings.decay
                           || newSettings.release != settings.release;
    settings = newSettings;
    settings.sustain = std::clamp (settings.sustain, 0.0f, 1.0f);

    if (timesChanged)
        updateRates();
}

// Taken at every control point, the times rarely change: their exponentials
// are worked out only when they do.
void ModEnvelope::updateRates() noexcept
{
    attackRate = coefficient (settings.attack);
    decayRate = coefficient (settings.decay);
    releaseRate = coefficient (settings.release);
}

float ModEnvelope::coefficient (float seconds) const noexcept
{
    const auto rate = (float) sampleRate;
    // For example, 0.01 s at 44100 Hz gives 1 - exp(-1/441) ≈ 0.00226, so after 441 samples the
    // level has covered about 63% of the remaining distance. Times under 1 ms, including zero or
    // negative ones, count as 1 ms.
    return 1.0f - std::exp (-1.0f / (std::max (seconds, 0.001f) * rate));
}

float ModEnvelope::advance (int numSamples) noexcept
{
    if (numSamples > 0)
    {
        // One stage per sample: a stage entered on this sample starts moving on the next.
        for (int i = 0; i < numSamples; ++i)
        {
            switch (stage)
            {
                case idle:
                    // An idle looping envelope starts its own attack, so switching loop on wakes
                    // it without a note.
                    if (settings.loop)
                        stage = attacking;
                    break;

                case attacking:
                    level = level + (1.0f - level) * attackRate;
                    // The approach is exponential and never lands on 1 exactly, so the stage ends
                    // within 0.001 of it and snaps the level to 1.
                    if (level > 0.999f)
                    {
                        level = 1.0f;
                        stage = decaying;
                    }
                    break;

                case decaying:
                    level = level + (settings.sustain - level) * decayRate;
                    if (std::abs (level - settings.sustain) < 0.001f)
                    {
                        level = settings.sustain;
                        // A looping envelope skips sustain and goes straight to release.
                        stage = settings.loop ? releasing : sustaining;
                    }
                    break;

                case releasing:
                    level = level + (0.0f - level) * releaseRate;
                    if (level < 0.001f)
                    {
                        level = 0.0f;
                        // In loop mode the cycle starts again from 0; otherwise the envelope rests
                        // at 0 and reads -1.
                        stage = settings.loop ? attacking : idle;
                    }
                    break;

                // The level stays where decay left it, so changing the sustain setting during this
                // stage does not move it.
                case sustaining:
                default:
                    break;
            }
        }
    }

    // For example, a sustain of 0.7 reads 0.4.
    return 2.0f * level - 1.0f;
}

void ModEnvelope::trigger() noexcept
{
    // The level is not reset, so a retrigger during release rises from the current level.
    stage = attacking;
}

void ModEnvelope::release() noexcept
{
    if (! settings.loop)
        stage = releasing;
}
