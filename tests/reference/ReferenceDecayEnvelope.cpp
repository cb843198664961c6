/*
 * Advances an attack-decay envelope one sample at a time. setTimes turns each stage time into a
 * one-pole coefficient, and next moves the level toward the stage's target by that fraction,
 * switching stage once a threshold is crossed. prepare has to come before setTimes, because the
 * coefficients depend on the sample rate.
 */
#include "reference/ReferenceDecayEnvelope.h"

#include <cmath>

float ReferenceDecayEnvelope::coefficientFor (float seconds) const noexcept
{
    // The floor also catches undefined times, which would make the level undefined for good.
    const auto time = seconds > 0.0005f ? seconds : 0.0005f;
    // At 44100 Hz, 0.01 s gives 1 − e^(−1/441) ≈ 0.00227, so the level covers about 63% of the
    // remaining distance in 441 samples.
    return 1.0f - std::exp (-1.0f / (time * (float) sampleRate));
}

void ReferenceDecayEnvelope::setTimes (float attackSeconds, float decaySeconds, float releaseSeconds) noexcept
{
    attackCoefficient = coefficientFor (attackSeconds);
    decayCoefficient = coefficientFor (decaySeconds);
    releaseCoefficient = coefficientFor (releaseSeconds);
}

float ReferenceDecayEnvelope::next() noexcept
{
    switch (stage)
    {
        case attacking:
            level = level + (1.0f - level) * attackCoefficient;
            if (level > 0.999f)
            {
                level = 1.0f;
                stage = decaying;
            }
            break;

        case decaying:
            level = level + (0.0f - level) * decayCoefficient;
            if (level < 0.001f)
            {
                level = 0.0f;
                stage = idle;
            }
            break;

        case releasing:
            level = level + (0.0f - level) * releaseCoefficient;
            if (level < 0.0005f)
            {
                level = 0.0f;
                stage = idle;
            }
            break;

        default:
            break;
    }

    return level;
}
