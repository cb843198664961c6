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

    /** The existing preset that a name would replace (see PresetName::isSameName),
        or an empty text when there is none. */
    juce::String findSameName (const juce::String& name);

    /** Writes the processor's current state as the preset, replacing one of
        the same name, under that preset's spelling; a read-only preset is
        refused and kept. */
    juce::Result saveCustomPreset (juce::AudioProcessor& processor, const juce::String& name);

    /** The file of an existing preset to load, or why there is none to load. */
    juce::Result findCustomPreset (const juce::String& name, juce::File& file);

    /** Moves a preset to a new name, replacing a different preset of that
        name unless that one is read-only; renaming a preset to another
        spelling of its own name (another case) changes only the spelling. */
    juce::Result renameCustomPreset (const juce::String& oldName, const juce::String& newName);

    /** Deletes a preset; one that does not exist counts as deleted. */
    juce::Result deleteCustomPreset (const juce::String& name);
}
