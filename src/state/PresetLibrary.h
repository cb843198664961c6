#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The custom preset library: ".karvopreset" files in the custom preset
// folder, each holding exactly a plug-in state. A preset's name is its file
// name without the last extension. Names that could leave the folder or are
// not portable file names (see AppFolders::isSafePresetName) fail every
// operation without touching a file.
namespace PresetLibrary
{
    /** The names of the presets in the folder (files only, not recursive,
        only names that the other operations reach), sorted by code point, so
        "B" comes before "a". */
    juce::StringArray listCustomPresets();

    /** Writes the processor's current state as the preset, replacing one of the same name. */
    bool saveCustomPreset (juce::AudioProcessor& processor, const juce::String& name);

    /** Restores the preset through the processor's setStateInformation; false when it does not exist as a file. */
    bool loadCustomPreset (juce::AudioProcessor& processor, const juce::String& name);

    /** Moves a preset to a new name, replacing a different preset of that
        name; renaming a preset to its own name succeeds and does nothing. */
    bool renameCustomPreset (const juce::String& oldName, const juce::String& newName);

    /** Deletes a preset; one that does not exist counts as deleted. */
    bool deleteCustomPreset (const juce::String& name);
}
