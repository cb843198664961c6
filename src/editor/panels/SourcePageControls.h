#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Set-up shared by the LFO and envelope pages of the modulation source panel.
namespace SourcePageControls
{
    inline constexpr int captionHeight = 15;

    /** A small dim caption over a control. */
    void setUpCaption (juce::Label& caption, const juce::String& text, juce::Justification justification);

    /** A rotary knob lit in its source's colour, with the knobs' value box where the layout has room for it. */
    void setUpKnob (juce::Slider& knob, juce::Colour sourceColour, juce::Slider::TextEntryBoxPosition boxPosition);
}
