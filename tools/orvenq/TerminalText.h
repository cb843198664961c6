#pragma once

#include <juce_core/juce_core.h>

// Text from a file (a MIDI track's name, a preset's file name) printed on a
// terminal or into tab-separated columns: control characters are written as
// escapes, so that an ESC sequence cannot retitle or recolour the terminal
// and a tab or newline cannot break a column or a line.
namespace TerminalText
{
    /** The text with \t, \n, \r as such and every other control character
        (C0, DEL, C1) as \xHH or \u00HH; everything else as it is. */
    juce::String escape (const juce::String& text);
}
