/*
 * Walks the text one character at a time, copying printable characters as they are and replacing
 * each control character with a backslash escape.
 */
#include "TerminalText.h"

namespace TerminalText
{
    juce::String escape (const juce::String& text)
    {
        juce::String escaped;
        for (auto c : text)
        {
            if (c == '\t')
                escaped << "\\t";
            else if (c == '\n')
                escaped << "\\n";
            else if (c == '\r')
                escaped << "\\r";
            else if (c < 0x20 || c == 0x7f)
                escaped << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2);
            else if (c >= 0x80 && c <= 0x9f)
                escaped << "\\u00" << juce::String::toHexString ((int) c);
            else
                escaped << juce::String::charToString (c);
        }
        return escaped;
    }
}
