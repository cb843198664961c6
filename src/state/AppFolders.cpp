#include "state/AppFolders.h"
#include "state/PresetName.h"
#include "state/RegularFile.h"
#include "state/SafeXml.h"

namespace AppFolders
{
    namespace
    {
        const char* const scaleAttribute = "uiScalePercent";
    }

    juce::File getAppDataFolder()
    {
        const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

        // Without a base the folder is the bare name, taken from the working directory.
        if (base.getFullPathName().isEmpty())
            return juce::File::getCurrentWorkingDirectory().getChildFile ("KarvoClone");

        return base.getChildFile ("KarvoClone");
    }

    juce::File getPrefsFile()
    {
        return getAppDataFolder().getChildFile ("prefs.xml");
    }

    bool isFirstRun()
    {
        return ! getPrefsFile().existsAsFile();
    }

    int loadUiScalePercent()
    {
        // Read as a regular file only: the editor reads this as it opens, and a
        // FIFO or a device under the name would hang the host's UI thread.
        // Parsed from text so that nothing in the file can make the parser open other files.
        juce::String text;
        if (RegularFile::readText (getPrefsFile(), text, RegularFile::largestStateBytes).failed())
            return 0;

        const auto xml = SafeXml::parse (text);
        return xml != nullptr ? xml->getIntAttribute (scaleAttribute) : 0;
    }

    void saveUiScalePercent (int percent)
    {
        const auto file = getPrefsFile();
        getAppDataFolder().createDirectory();

        // Only a regular file is read and replaced: anything else under the name is left alone.
        juce::String text;
        if (file.exists() && RegularFile::readText (file, text, RegularFile::largestStateBytes).failed())
            return;

        auto xml = SafeXml::parse (text);
        if (xml == nullptr)
            xml = std::make_unique<juce::XmlElement> ("Prefs");

        xml->setAttribute (scaleAttribute, percent);
        xml->writeTo (file);
    }

    juce::File getCustomPresetsFolder()
    {
        const auto folder = getAppDataFolder().getChildFile ("CustomPresets");
        folder.createDirectory();
        return folder;
    }

    juce::File getCustomPresetFile (const juce::String& name)
    {
        if (PresetName::check (name).failed())
            return {};

        const auto folder = getCustomPresetsFolder();

        // Joined as text: getChildFile would read a name starting with '~' as a home folder.
        const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + presetExtension);

        return file.getParentDirectory() == folder ? file : juce::File();
    }
}
