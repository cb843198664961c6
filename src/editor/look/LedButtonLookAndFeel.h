#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The step switches (gate, accent, slide, tie) as small LEDs in each switch's
// tick colour: lit with a glow when on, a faint outlined lens when off. Only
// the toggle is drawn differently; the framework draws everything else.
class LedButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LedButtonLookAndFeel() = default;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedButtonLookAndFeel)
};
