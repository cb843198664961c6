#pragma once

#include "presets/RandomizeMode.h"

#include <juce_core/juce_core.h>

/** Whether the current preset came from the factory table or the user's library. */
enum class PresetKind
{
    factory,
    custom
};

// What the user last chose in the editor's preset bar and randomizer. The
// processor keeps it so that closing and reopening the window keeps the
// choices; it is not part of the plug-in state.
struct EditorSelections
{
    /** The genre shown in the preset bar: an index into the genre table, or
        the table's size for the custom library. */
    int presetGenreIndex = 0;
    juce::String currentPresetName;
    PresetKind currentPresetKind = PresetKind::factory;

    /** The randomizer's genre, an index into the genre table. */
    int randomizerGenreIndex = 0;
    RandomizeMode randomizerMode = RandomizeMode::both;
};
