#pragma once

#include "presets/GenreProfile.h"

#include <juce_core/juce_core.h>

// Uniform draws in single precision, written in one fixed order of operations:
// the factory presets are defined by the exact floats these produce.
inline float drawUniform (juce::Random& random, float low, float high)
{
    return low + (high - low) * random.nextFloat();
}

inline float drawUniform (juce::Random& random, FloatRange range)
{
    return drawUniform (random, range.low, range.high);
}

// A switch parameter's value in a drawn patch.
inline float flag (bool on)
{
    return on ? 1.0f : 0.0f;
}
