#include "dsp/PolyBlepOscillator.h"

void PolyBlepOscillator::setStartPhase (float newStartPhase) noexcept
{
    const auto fraction = newStartPhase - std::floor (newStartPhase);
    // A tiny negative value rounds up to exactly 1 in single precision.
    startPhase = (fraction >= 0.0f && fraction < 1.0f) ? fraction : 0.0f;
}
