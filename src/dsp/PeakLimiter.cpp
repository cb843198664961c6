#include "dsp/PeakLimiter.h"

#include <algorithm>
#include <cmath>

void PeakLimiter::prepare (double sampleRate) noexcept
{
    attackCoefficient = (float) (1.0 - std::exp (-1.0 / (0.001 * sampleRate)));
    releaseCoefficient = (float) (1.0 - std::exp (-1.0 / (0.15 * sampleRate)));
    gain = 1.0f;
}

float PeakLimiter::process (float x) noexcept
{
    const auto magnitude = std::abs (x);
    const auto target = magnitude > threshold ? threshold / magnitude : 1.0f;
    gain = gain + (target - gain) * (target < gain ? attackCoefficient : releaseCoefficient);
    return x * gain;
}

float PeakLimiter::getGainReductionDb() const noexcept
{
    if (gain < 1.0f)
        return -20.0f * std::log10 (std::max (gain, 0.000001f));

    return 0.0f;
}
