#include "reference/ReferencePolyBlepOscillator.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr double twoPi = 6.283185307179586476925286766559;
}

void ReferencePolyBlepOscillator::setFrequency (float hz) noexcept
{
    frequency = (std::isfinite (hz) && hz > 0.0f) ? hz : 0.0f;
}

void ReferencePolyBlepOscillator::setStartPhase (float newStartPhase) noexcept
{
    const auto fraction = newStartPhase - std::floor (newStartPhase);
    // A tiny negative value rounds up to exactly 1 in single precision.
    startPhase = (fraction >= 0.0f && fraction < 1.0f) ? fraction : 0.0f;
}

double ReferencePolyBlepOscillator::blep (double t, double dt) noexcept
{
    if (t < dt)
    {
        const auto u = t / dt;
        return 2.0 * u - u * u - 1.0;
    }

    if (t > 1.0 - dt)
    {
        const auto u = (t - 1.0) / dt;
        return u * u + 2.0 * u + 1.0;
    }

    return 0.0;
}

float ReferencePolyBlepOscillator::next() noexcept
{
    const double dt = (double) frequency / sampleRate;
    const double p = phase;

    // Above the sample rate the residual would span more than one period and
    // push the shapes past full scale; one period is its widest sensible span.
    const double blepSpan = std::min (dt, 1.0);

    double value = 0.0;

    switch (waveform)
    {
        case saw:
            value = (2.0 * p - 1.0) - blep (p, blepSpan);
            break;
        case square:
            value = (p < 0.5 ? 1.0 : -1.0) + blep (p, blepSpan) - blep (std::fmod (p + 0.5, 1.0), blepSpan);
            break;
        case sine:
            value = std::sin (twoPi * p);
            break;
        case triangle:
            value = 1.0 - 4.0 * std::abs (p - 0.5);
            break;
        default:
            break;
    }

    phase = p + dt;

    if (phase >= 1.0)
    {
        phase -= 1.0;

        // Only a frequency at or above the sample rate gets here; the phase
        // must stay inside one period or it would grow without bound.
        if (phase >= 1.0)
            phase -= std::floor (phase);
    }

    return (float) value;
}
