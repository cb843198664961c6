#pragma once

#include "editor/look/TextFit.h"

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

    /** The switch's letter with the font and width it is drawn with. */
    static TextFit::Placed placeButtonText (juce::Button&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedButtonLookAndFeel)
};
