#pragma once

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
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    /** The interface typeface at the label's height; bold when the label's font is bold. */
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

private:
    void drawVerticalSlider (juce::Graphics&, juce::Rectangle<float> area, float sliderPos, juce::Slider&);

    // Reused by every knob this look draws, so painting allocates no path.
    juce::Path arc, pointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkeuomorphicLookAndFeel)
};
