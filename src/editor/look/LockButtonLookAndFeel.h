#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a panel's lock toggle as a padlock: closed and orange with a keyhole
// when locked, its shackle swung open to the left when not.
class LockButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LockButtonLookAndFeel() = default;

    /** Every padlock of the editor is this size, in the middle of its button,
        whatever room the button has: the size the panel headers allow. */
    static constexpr float padlockSize = 13.0f;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Path shape; // reused between paints

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockButtonLookAndFeel)
};
