#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's layout as text: every visible component with its class, what
// it shows (a button's or label's text, a box's selection, a slider's value)
// and its bounds in design pixels; for each text, the height it is drawn at
// and whether it is cut ("squeezed", "elided" or "none"), so that a reader
// can check the layout and the texts without reading pixels.
namespace LayoutReport
{
    /** A JSON array with one object per visible component below root, in paint order. */
    juce::String describe (juce::Component& root);
}
