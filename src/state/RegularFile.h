#pragma once

#include <juce_core/juce_core.h>

// Reading a file that a user or another program may have put anywhere. A
// FIFO or a device under a preset's name blocks open() or never ends, and a
// huge file costs memory and time long before it could be refused as a
// state, so only regular files are opened, without blocking, and only up to
// a size chosen by the caller; everything else is refused with a reason
// before a byte is read.
namespace RegularFile
{
    /** Far above any state or preferences file (a full state is about 23 KB). */
    constexpr juce::int64 largestStateBytes = 4 * 1024 * 1024;

    /** Why the path cannot be read as a regular file (missing, a folder, a
        FIFO, a device, ...), following symbolic links; empty when it can. */
    juce::String whyNotRegular (const juce::File& file);

    /** Reads the whole file into data. Fails, with the reason, for anything
        but a regular file, for one larger than largestBytes, and for one
        that cannot be opened or read as a whole (one that grew or shrank
        while it was read). */
    juce::Result read (const juce::File& file, juce::MemoryBlock& data, juce::int64 largestBytes);

    /** The same for text; the bytes are taken as UTF-8. */
    juce::Result readText (const juce::File& file, juce::String& text, juce::int64 largestBytes);

    /** Whether an existing file is marked read-only: no write permission
        for anyone (the user who runs as root included), or the read-only
        attribute on Windows. */
    bool isMarkedReadOnly (const juce::File& file);
}
