/*
 * The snapped plain value is normalised, each route adds source × depth × 0.5, and the sum is
 * clamped to 0..1, mapped back to plain and snapped again.
 */
#include "modulation/ModulatedValue.h"

#include <algorithm>

float ModulatedValue::apply (const juce::NormalisableRange<float>& range, float plainValue,
                             const ModAmounts& routes, const std::array<float, 4>& sources) noexcept
{
    // With no routes the value is returned unsnapped.
    if (routes.count == 0)
        return plainValue;

    return fromNormalisedBase (range, normalisedBase (range, plainValue), routes, sources);
}

float ModulatedValue::normalisedBase (const juce::NormalisableRange<float>& range, float plainValue) noexcept
{
    return range.convertTo0to1 (range.snapToLegalValue (plainValue));
}

float ModulatedValue::fromNormalisedBase (const juce::NormalisableRange<float>& range, float normalised,
                                          const ModAmounts& routes, const std::array<float, 4>& sources) noexcept
{
    for (int i = 0; i < routes.count; ++i)
    {
        const auto& route = routes.items[(size_t) i];
        // Source indices outside 0..3 are clamped into that range. For example, base 0.4 with an
        // LFO at 0.8 and depth 0.5 adds 0.2, giving 0.6.
        normalised = normalised + sources[(size_t) std::clamp (route.source, 0, 3)] * route.depth * 0.5f;
    }

    normalised = std::clamp (normalised, 0.0f, 1.0f);
    return range.snapToLegalValue (range.convertFrom0to1 (normalised));
}
