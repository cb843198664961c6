#include "state/AppFolders.h"
#include "state/SafeXml.h"

namespace AppFolders
{
    namespace
    {
        const char* const scaleAttribute = "uiScalePercent";

        bool isWindowsDeviceName (const juce::String& name)
        {
            // Windows opens the device for such a name whatever extension follows.
            const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();

            for (auto* device : { "CON", "PRN", "AUX", "NUL" })
                if (stem.equalsIgnoreCase (device))
                    return true;

            return stem.length() == 4
                && (stem.startsWithIgnoreCase ("COM") || stem.startsWithIgnoreCase ("LPT"))
                && stem[3] >= '0' && stem[3] <= '9';
        }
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
        const auto file = getPrefsFile();
        if (! file.existsAsFile())
            return 0;

        // Parsed from text so that nothing in the file can make the parser open other files.
        const auto xml = SafeXml::parse (file.loadFileAsString());
        return xml != nullptr ? xml->getIntAttribute (scaleAttribute) : 0;
    }

    void saveUiScalePercent (int percent)
    {
        const auto file = getPrefsFile();
        getAppDataFolder().createDirectory();

        auto xml = file.existsAsFile() ? SafeXml::parse (file.loadFileAsString()) : nullptr;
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

    bool isSafePresetName (const juce::String& name)
    {
        const auto trimmed = name.trim();

        if (trimmed.isEmpty() || trimmed == "." || trimmed == ".." || isWindowsDeviceName (name))
            return false;

        for (auto character : name)
            if (character < 0x20 || character == 0x7f || juce::String ("/\\:*?\"<>|").containsChar (character))
                return false;

        return true;
    }

    juce::File getCustomPresetFile (const juce::String& name)
    {
        if (! isSafePresetName (name))
            return {};

        const auto folder = getCustomPresetsFolder();

        // Joined as text: getChildFile would read a name starting with '~' as a home folder.
        const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + presetExtension);

        return file.getParentDirectory() == folder ? file : juce::File();
    }
}
