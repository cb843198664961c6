/*
 * Gives the LFO and envelope pages' captions and knobs a shared look: dim small captions and
 * rotary knobs lit in their source's colour.
 */
#include "editor/panels/SourcePageControls.h"

#include "editor/controls/ValueText.h"
#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"

void SourcePageControls::setUpCaption (juce::Label& caption, const juce::String& text, juce::Justification justification)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setColour (juce::Label::textColourId, Palette::captionText);
    caption.setFont (getUiFont (textFloorHeight));
    caption.setJustificationType (justification);
    // An empty border lets the text use the caption's whole bounds.
    caption.setBorderSize ({});
    // Clicks on a caption pass through to whatever lies under it.
    caption.setInterceptsMouseClicks (false, false);
}

void SourcePageControls::setUpKnob (juce::Slider& knob, juce::Colour sourceColour, juce::Slider::TextEntryBoxPosition boxPosition)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // false leaves the value box editable, sized by ValueText's shared box dimensions.
    knob.setTextBoxStyle (boxPosition, false, ValueText::boxWidth, ValueText::boxHeight);
    knob.setColour (juce::Slider::rotarySliderFillColourId, sourceColour);
    knob.setColour (juce::Slider::thumbColourId, sourceColour);
}
