/*
 * Turns the 1 ms attack and 150 ms release into per-sample one-pole coefficients, then fully opens
 * the gain.
 */
#include "dsp/PeakLimiter.h"

void PeakLimiter::prepare (double sampleRate) noexcept
{
    // At 48 kHz this gives 1 - e^(-1/48), about 0.0206 per sample.
    attackCoefficient = (float) (1.0 - std::exp (-1.0 / (0.001 * sampleRate)));
    releaseCoefficient = (float) (1.0 - std::exp (-1.0 / (0.15 * sampleRate)));
    gain = 1.0f;
}
