#pragma once

#include "editor/look/TextFit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The text a component shows, with the font and width its look draws it with:
// for the layout report and for the tests that walk every text of the editor.
namespace ShownText
{
    /** A label's (a box's or a value box's included) or a button's text; nothing for
        components that draw no text of their own, such as padlocks. */
    std::optional<TextFit::Placed> of (juce::Component&);

    /** How a text that does not fit is cut: "squeezed" where its look narrows
        the glyphs, "elided" where it ends the text with an ellipsis. */
    juce::String cutOf (juce::Component&);
}
