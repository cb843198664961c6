#include "state/PresetLibrary.h"
#include "state/AppFolders.h"
#include "state/PluginState.h"
#include "state/PresetName.h"
#include "state/RegularFile.h"

#include <cstring>

namespace PresetLibrary
{
    namespace
    {
        // A save takes a moment; a temporary older than this was left by one that never finished.
        const juce::RelativeTime staleTemporaryAge = juce::RelativeTime::hours (1);

        juce::Result fileFor (const juce::String& name, juce::File& file)
        {
            if (const auto rule = PresetName::check (name); rule.failed())
                return rule;

            file = AppFolders::getCustomPresetFile (name);
            return file != juce::File() ? juce::Result::ok() : juce::Result::fail ("The name cannot become a file in the library.");
        }

        /** The name under which a new name is written: that of an existing
            preset of the same name, else the composed form itself. */
        juce::String savedSpelling (const juce::String& name)
        {
            const auto existing = findSameName (name);
            return existing.isNotEmpty() ? existing : PresetName::normalise (name);
        }

        /** Why an existing preset file may not be replaced; empty when it may. */
        juce::String whyNotReplaceable (const juce::File& file, const juce::String& name)
        {
            if (file.isDirectory())
                return "A folder named \"" + name + "\" is in the library.";
            if (RegularFile::isMarkedReadOnly (file))
                return "\"" + file.getFileNameWithoutExtension() + "\" is read-only, so it was not replaced.";
            return {};
        }

        void removeIfStale (const juce::File& temporary)
        {
            if (juce::Time::getCurrentTime() - temporary.getLastModificationTime() > staleTemporaryAge)
                temporary.deleteFile();
        }

        /** Why a file of the folder is not listed as a preset, empty when it is. */
        juce::String whyNotListed (const juce::File& file, const juce::String& name)
        {
            if (const auto rule = PresetName::check (name); rule.failed())
                return rule.getErrorMessage();
            if (AppFolders::getCustomPresetFile (name) != file)
                return "its extension is not spelt \".karvopreset\"";

            // What exists but is no file (a folder, a FIFO, a device) is left
            // out; a dangling link or an unreadable file stays and says why
            // when it is chosen.
            return file.exists() ? RegularFile::whyNotRegular (file) : juce::String();
        }
    }

    juce::StringArray listCustomPresets (juce::StringArray* skipped)
    {
        juce::StringArray names;

        // Every entry is looked at: one whose name is not UTF-8 may no longer
        // show its extension once decoded, and is named rather than dropped.
        const auto wildcard = juce::String ("*") + AppFolders::presetExtension;
        for (const auto& entry : juce::RangedDirectoryIterator (AppFolders::getCustomPresetsFolder(), false, "*",
                                                                 juce::File::findFilesAndDirectories))
        {
            const auto file = entry.getFile();
            const auto name = file.getFileNameWithoutExtension();
            const auto* rawName = file.getFileName().toRawUTF8();
            const bool decodedToNothing = ! juce::CharPointer_UTF8::isValidString (rawName, (int) std::strlen (rawName))
                                          || (! file.exists() && ! file.isSymbolicLink());

            if (! decodedToNothing && ! file.getFileName().matchesWildcard (wildcard, ! juce::File::areFileNamesCaseSensitive()))
                continue;

            if (PresetName::isTemporaryFileName (name))
            {
                removeIfStale (file);
                continue;
            }

            if (const auto reason = decodedToNothing ? juce::String ("its file name is not UTF-8") : whyNotListed (file, name);
                reason.isNotEmpty())
            {
                if (skipped != nullptr)
                    skipped->add (file.getFileName() + ": " + reason);
                continue;
            }
            names.add (name);
        }

        names.sort (false);
        return names;
    }

    juce::String findSameName (const juce::String& name)
    {
        for (const auto& existing : listCustomPresets())
            if (PresetName::isSameName (existing, name))
                return existing;
        return {};
    }

    juce::Result saveCustomPreset (juce::AudioProcessor& processor, const juce::String& name)
    {
        juce::File file;
        if (const auto found = fileFor (name, file); found.failed())
            return found;

        file = AppFolders::getCustomPresetFile (savedSpelling (name));
        if (const auto reason = whyNotReplaceable (file, name); reason.isNotEmpty())
            return juce::Result::fail (reason);
        return PluginState::saveStateToFile (processor, file)
                   ? juce::Result::ok()
                   : juce::Result::fail ("\"" + name + "\" could not be written to " + file.getParentDirectory().getFullPathName() + ".");
    }

    juce::Result findCustomPreset (const juce::String& name, juce::File& file)
    {
        if (const auto found = fileFor (name, file); found.failed())
            return found;

        if (const auto reason = RegularFile::whyNotRegular (file); reason.isNotEmpty())
            return juce::Result::fail ("\"" + name + "\" cannot be loaded: " + reason + ".");
        return juce::Result::ok();
    }

    juce::Result renameCustomPreset (const juce::String& oldName, const juce::String& newName)
    {
        // Both names are checked before the folder is touched.
        for (const auto* name : { &oldName, &newName })
            if (const auto rule = PresetName::check (*name); rule.failed())
                return rule;

        juce::File oldFile, newFile;
        if (const auto found = fileFor (oldName, oldFile); found.failed())
            return found;
        if (const auto found = fileFor (newName, newFile); found.failed())
            return found;

        // Another spelling of the preset's own name renames it to that spelling.
        const auto sameOwnName = PresetName::isSameName (oldName, newName);
        newFile = AppFolders::getCustomPresetFile (sameOwnName ? PresetName::normalise (newName) : savedSpelling (newName));

        if (! oldFile.existsAsFile())
            return juce::Result::fail ("There is no preset \"" + oldName + "\".");
        if (const auto reason = sameOwnName ? juce::String() : whyNotReplaceable (newFile, newName); reason.isNotEmpty())
            return juce::Result::fail (reason);

        // The move does nothing for the same name, deletes a different file
        // of the new name first, and on file systems that ignore case renames
        // a file to another spelling of its name without deleting it.
        return oldFile.moveFileTo (newFile) ? juce::Result::ok()
                                            : juce::Result::fail ("\"" + oldName + "\" could not be renamed.");
    }

    juce::Result deleteCustomPreset (const juce::String& name)
    {
        juce::File file;
        if (const auto found = fileFor (name, file); found.failed())
            return found;

        if (file.isDirectory())
            return juce::Result::fail ("\"" + name + "\" is a folder, not a preset.");

        return file.deleteFile() ? juce::Result::ok() : juce::Result::fail ("\"" + name + "\" could not be deleted.");
    }
}
