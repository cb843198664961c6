#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The custom preset library: ".karvopreset" files in the custom preset
// folder, each holding exactly a plug-in state. A preset's name is its file
// name without the last extension. Every name passes PresetName::check
// before it reaches the file system, and a refusal says why, in words the
// preset bar can show.
namespace PresetLibrary
{
    /** The names of the presets in the folder (files only, not recursive),
        sorted by code point, so "B" comes before "a". Left out, and named in
        skipped when given: entries that are not regular files (a folder or a
        FIFO under a preset's name), names that the name rule refuses or that
        the file system gives in another encoding than UTF-8. The temporaries
        of saves are never listed; those older than an hour, left by a save
        that never finished, are deleted. */
    juce::StringArray listCustomPresets (juce::StringArray* skipped = nullptr);

    /** Writes the processor's current state as the preset, replacing one of
        the same name; names are compared in their composed Unicode form. */
    juce::Result saveCustomPreset (juce::AudioProcessor& processor, const juce::String& name);

    /** The file of an existing preset to load, or why there is none to load. */
    juce::Result findCustomPreset (const juce::String& name, juce::File& file);

    /** Moves a preset to a new name, replacing a different preset of that
        name; renaming a preset to its own name succeeds and does nothing. */
    juce::Result renameCustomPreset (const juce::String& oldName, const juce::String& newName);

    /** Deletes a preset; one that does not exist counts as deleted. */
    juce::Result deleteCustomPreset (const juce::String& name);
}
