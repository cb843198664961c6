#pragma once

#include "modulation/ModRoute.h"

#include <juce_core/juce_core.h>

#include <array>

// Modulation works in the parameter's normalised space, so a source at full
// scale with depth 1 moves any parameter by half its travel, in the
// parameter's own skew, and the result always stays a legal value.
namespace ModulatedValue
{
    /** The plain value after the given routes, with the sources' values
        [LFO 1, LFO 2, ENV 1, ENV 2] in -1..1. No routes: the value unchanged. */
    float apply (const juce::NormalisableRange<float>& range, float plainValue,
                 const ModAmounts& routes, const std::array<float, 4>& sources) noexcept;

    /** apply in two halves, for callers that keep the first while the plain value
        stays: the plain value in normalised space, then the routes added to it. */
    float normalisedBase (const juce::NormalisableRange<float>& range, float plainValue) noexcept;
    float fromNormalisedBase (const juce::NormalisableRange<float>& range, float normalised,
                              const ModAmounts& routes, const std::array<float, 4>& sources) noexcept;
}
