#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The four modulation sources as the editor shows them, and the text a
// source tab's drag carries: "MOD:" and the source index.
namespace ModSources
{
    constexpr int count = 4;

    /** Clamps the index into 0..3. */
    int clampIndex (int source) noexcept;

    /** The index a drag description names, or nothing: only "MOD:0" to "MOD:3" name a source. */
    std::optional<int> parseDragDescription (const juce::String& description);

    juce::String makeDragDescription (int source);

    /** "LFO 1", "LFO 2", "Env 1", "Env 2"; the index is clamped. */
    juce::String getMenuName (int source);
}

/** The colour of a source's tab, rings and displays; the index is clamped into 0..3. */
juce::Colour getModSourceColour (int source);
