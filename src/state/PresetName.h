#pragma once

#include <juce_core/juce_core.h>

// The rule a new custom preset name must pass, one for every platform and for
// every way a name is made (save, rename), so that the user hears why a name
// is refused instead of finding no file. A name becomes "<name>.karvopreset"
// in the custom preset folder, and the save goes through a temporary file
// ".<name>_temp<hex>.karvopreset" beside it, so the limit leaves room for
// that within the 255 bytes most file systems allow.
namespace PresetName
{
    /** The longest name in UTF-8 bytes. */
    constexpr int largestBytes = 200;

    /** Ok, or the reason the name cannot be a preset's, in words for the user:
        blank, "." or "..", too long, a path, wildcard, control, format or
        direction character, a Windows device name (CON, COM1, LPT², ...), or
        a name the library keeps for its own temporary files. */
    juce::Result check (const juce::String& name);

    /** Whether a file name (without the extension) is one of the temporaries
        that a save writes beside its target: "[.]<name>_temp<hex>". */
    bool isTemporaryFileName (const juce::String& nameWithoutExtension);

    /** The name in Unicode's composed form (NFC), the one form names are
        saved and compared in: "é" typed as e + U+0301 and as U+00E9 is one name. */
    juce::String normalise (const juce::String& name);

    /** Whether two names are one preset's: equal in the composed form when
        case is ignored. Windows and macOS ignore case in file names, and the
        library does so everywhere, so that a library copied between systems
        keeps every preset. */
    bool isSameName (const juce::String& a, const juce::String& b);
}
