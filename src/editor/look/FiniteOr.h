#pragma once

#include <cmath>

// Values the audio thread publishes are drawn only when they are numbers.
inline float finiteOr (float value, float fallback)
{
    return std::isfinite (value) ? value : fallback;
}
