#pragma once

#include "presets/RandomizeMode.h"

#include <juce_core/juce_core.h>

/** Whether the current preset came from the factory table or the user's library. */
enum class PresetKind
{
    factory,
    custom
};

// What the user last chose in the editor's preset bar and randomizer, and the
// preset last applied. The processor keeps it in the plug-in state, so a
// reopened window and a reopened project show the same.
struct EditorSelections
{
    /** The genre shown in the preset bar: an index into the genre table, or
        the table's size for the custom library. */
    int presetGenreIndex = 0;

    /** The preset last applied; empty when none was (a blank patch, a loaded file). */
    juce::String currentPresetName;
    PresetKind currentPresetKind = PresetKind::factory;

    /** The randomizer's genre, an index into the genre table. */
    int randomizerGenreIndex = 0;
    RandomizeMode randomizerMode = RandomizeMode::both;

    bool operator== (const EditorSelections& other) const
    {
        return presetGenreIndex == other.presetGenreIndex && currentPresetName == other.currentPresetName
               && currentPresetKind == other.currentPresetKind && randomizerGenreIndex == other.randomizerGenreIndex
               && randomizerMode == other.randomizerMode;
    }
    bool operator!= (const EditorSelections& other) const { return ! operator== (other); }
};
