#pragma once

#include <juce_core/juce_core.h>

// Builders for the IDs of the indexed parameter families. Indices are
// zero-based and written in decimal: step 0's tone is "s0_noteClass",
// LFO 1's last breakpoint is "lfo1_pt15_active".
namespace ParameterIds
{
    constexpr int numSteps = 64;
    constexpr int numLfos = 2;
    constexpr int numEnvelopes = 2;
    constexpr int numBreakpoints = 16;
    constexpr int numRouteSlots = 4;

    inline juce::String step (int stepIndex, const char* field)
    {
        return "s" + juce::String (stepIndex) + "_" + field;
    }

    inline juce::String lfo (int lfoIndex, const char* field)
    {
        return "lfo" + juce::String (lfoIndex) + "_" + field;
    }

    inline juce::String breakpoint (int lfoIndex, int pointIndex, const char* field)
    {
        return "lfo" + juce::String (lfoIndex) + "_pt" + juce::String (pointIndex) + "_" + field;
    }

    inline juce::String envelope (int envIndex, const char* field)
    {
        return "env" + juce::String (envIndex) + "_" + field;
    }

    inline juce::String routeTarget (int slot)
    {
        return "modRoute" + juce::String (slot) + "Target";
    }

    inline juce::String routeDepth (int slot)
    {
        return "modRoute" + juce::String (slot) + "Depth";
    }
}
