#pragma once

#include <juce_graphics/juce_graphics.h>

// How the editor keeps every text whole: a text is drawn at its own height
// when it fits on one line, at a smaller one down to the floor when it does
// not, and never squeezed sideways or cut short with an ellipsis. A box that
// cannot hold its longest text at the floor is a layout fault; the tests walk
// every text through the box it is shown in.
namespace TextFit
{
    /** The font of a text as it is drawn, and the width it is drawn into. */
    struct Placed
    {
        juce::String text;
        juce::Font font;
        float width = 0.0f;

        /** True when the text is drawn whole at the font's own width. */
        bool fits() const;
    };

    /** The largest height from preferredHeight (raised to the floor) down to the
        floor at which every one of texts fits width; the floor when none does. */
    float heightFor (const juce::StringArray& texts, float preferredHeight, float width, bool bold = false);

    /** The interface font for text drawn into width, at most preferredHeight high. */
    juce::Font fontFor (const juce::String& text, float preferredHeight, float width, bool bold = false);
}
