#include "dsp/DecayEnvelope.h"

#include <cmath>

float DecayEnvelope::coefficientFor (float seconds) const noexcept
{
    // The floor also catches undefined times, which would make the level undefined for good.
    const auto time = seconds > 0.0005f ? seconds : 0.0005f;
    return 1.0f - std::exp (-1.0f / (time * (float) sampleRate));
}

void DecayEnvelope::setTimes (float attackSeconds, float decaySeconds, float releaseSeconds) noexcept
{
    attackCoefficient = coefficientFor (attackSeconds);
    decayCoefficient = coefficientFor (decaySeconds);
    releaseCoefficient = coefficientFor (releaseSeconds);
}
