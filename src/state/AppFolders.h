#pragma once

#include <juce_core/juce_core.h>

// Per-user folders and the preferences file. The application-data folder
// "KarvoClone" lies in the system's per-user application-data location (the
// roaming AppData folder on Windows, ~/.config on Linux, ~/Library on macOS)
// and holds "prefs.xml" and the custom preset library "CustomPresets".
namespace AppFolders
{
    inline constexpr const char* presetExtension = ".karvopreset";

    /** The application-data folder; not created here. */
    juce::File getAppDataFolder();

    /** "prefs.xml" in the application-data folder. */
    juce::File getPrefsFile();

    /** True while no preferences file exists (a folder of that name counts as none). */
    bool isFirstRun();

    /** The stored editor scale in percent, or 0 when the file is missing,
        does not parse or lacks the value. */
    int loadUiScalePercent();

    /** Stores the editor scale, keeping the rest of the preferences file and
        its root element. A failed write leaves the file as it was. */
    void saveUiScalePercent (int percent);

    /** The custom preset folder, created (with its parents) if missing. */
    juce::File getCustomPresetsFolder();

    /** The file of a custom preset: the name as given plus ".karvopreset", in
        the custom preset folder. A name that PresetName::check refuses gives juce::File() without
        creating or touching anything. */
    juce::File getCustomPresetFile (const juce::String& name);

}
