#include "state/PresetLibrary.h"
#include "state/AppFolders.h"
#include "state/PluginState.h"

namespace PresetLibrary
{
    juce::StringArray listCustomPresets()
    {
        juce::StringArray names;

        const auto wildcard = juce::String ("*") + AppFolders::presetExtension;
        for (const auto& file : AppFolders::getCustomPresetsFolder().findChildFiles (juce::File::findFiles, false, wildcard))
        {
            // Only names that lead back to this very file: the wildcard also
            // matches other spellings of the extension, and an unsafe name
            // would be an entry that nothing can load.
            const auto name = file.getFileNameWithoutExtension();
            if (AppFolders::getCustomPresetFile (name) == file)
                names.add (name);
        }

        names.sort (false);
        return names;
    }

    bool saveCustomPreset (juce::AudioProcessor& processor, const juce::String& name)
    {
        const auto file = AppFolders::getCustomPresetFile (name);
        return file != juce::File() && PluginState::saveStateToFile (processor, file);
    }

    bool loadCustomPreset (juce::AudioProcessor& processor, const juce::String& name)
    {
        const auto file = AppFolders::getCustomPresetFile (name);
        return file.existsAsFile() && PluginState::loadStateFromFile (processor, file);
    }

    bool renameCustomPreset (const juce::String& oldName, const juce::String& newName)
    {
        if (! AppFolders::isSafePresetName (oldName) || ! AppFolders::isSafePresetName (newName))
            return false;

        const auto oldFile = AppFolders::getCustomPresetFile (oldName);
        const auto newFile = AppFolders::getCustomPresetFile (newName);

        if (! oldFile.existsAsFile() || newFile.isDirectory())
            return false;

        // The move does nothing for the same name, deletes a different file
        // of the new name first, and on file systems that ignore case renames
        // a file to another spelling of its name without deleting it.
        return oldFile.moveFileTo (newFile);
    }

    bool deleteCustomPreset (const juce::String& name)
    {
        const auto file = AppFolders::getCustomPresetFile (name);

        if (file == juce::File() || file.isDirectory())
            return false;

        return file.deleteFile();
    }
}
