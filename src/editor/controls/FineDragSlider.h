#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's slider, rotary or horizontal: a drag moves the value by how far
// the mouse moved, never to where it is, at the same number of pixels for the
// whole range on every control; Shift or Ctrl (Cmd on macOS) held during a
// drag makes it ten times finer, from the moment it is pressed until it is let go.
class FineDragSlider : public juce::Slider
{
public:
    explicit FineDragSlider (SliderStyle style = RotaryHorizontalVerticalDrag,
                             TextEntryBoxPosition textBoxPosition = TextBoxBelow);

    /** Pixels of mouse travel for the whole range at normal speed. */
    static constexpr int pixelsForFullRange = 250;

    /** How much finer a drag is while Shift or Ctrl is held. */
    static constexpr float fineFactor = 0.1f;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    static bool wantsFine (const juce::ModifierKeys& mods) noexcept;

    // The slider follows a position of its own that moves by the mouse's
    // steps, scaled while a fine key is held, so pressing or letting go of the
    // key mid-drag does not make the value jump.
    juce::Point<float> lastMouse, followed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FineDragSlider)
};
