#pragma once

#include "modulation/ModulatedValue.h"
#include "params/ModulationTargets.h"

#include <array>
#include <limits>

// The plain value of each modulated target in normalised space, worked out
// again only when the plain value changes: the routes move a target at every
// control point, its knob hardly ever, and the conversion may take a power.
class NormalisedBases
{
public:
    float of (int targetIndex, const juce::NormalisableRange<float>& range, float plainValue) noexcept
    {
        auto& entry = entries[(size_t) targetIndex];
        if (! (entry.plainValue == plainValue))
        {
            entry.plainValue = plainValue;
            entry.normalised = ModulatedValue::normalisedBase (range, plainValue);
        }
        return entry.normalised;
    }

private:
    struct Entry
    {
        float plainValue = std::numeric_limits<float>::quiet_NaN();   // none yet
        float normalised = 0.0f;
    };

    std::array<Entry, ModulationTargets::count> entries;
};
