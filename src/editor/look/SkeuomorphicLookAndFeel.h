#pragma once

#include "editor/look/TextFit.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look: knobs as lit metal caps on a dark track with a yellow
// value arc and pointer, buttons as gradient pills, every text in the embedded
// condensed typeface on near-black. What is not drawn here is LookAndFeel_V4
// with the palette's colours.
class SkeuomorphicLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SkeuomorphicLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** A text or toggle button's text with the font and width it is drawn with. */
    static TextFit::Placed placeButtonText (juce::Button&);

    juce::Font getPopupMenuFont() override;

    /** One font for every item of the box, so the text keeps its size as the choice
        changes: the largest that lets each item fit, down to the floor. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    /** The width a box leaves its text between the left edge and the arrow. */
    static float comboBoxTextWidth (const juce::ComboBox&);

    /** The interface typeface at the label's height, smaller down to the floor where
        the text needs it; bold when the label's font is bold. A box's label takes the
        box's font. */
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    /** What of a rotary knob does not move with its value: its drop shadow and empty
        track, in the area the slider gives its look (the slider's layout bounds). */
    void drawRotaryBackdrop (juce::Graphics&, juce::Rectangle<int> area, float rotaryStartAngle, float rotaryEndAngle);

private:
    void drawVerticalSlider (juce::Graphics&, juce::Rectangle<float> area, float sliderPos, juce::Slider&);
    void drawHorizontalSlider (juce::Graphics&, juce::Rectangle<float> area, float sliderPos, juce::Slider&);
    static void drawThumb (juce::Graphics&, juce::Point<float> centre, float diameter, juce::Colour);

    // Reused by every knob this look draws, so painting allocates no path.
    juce::Path arc, pointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkeuomorphicLookAndFeel)
};
