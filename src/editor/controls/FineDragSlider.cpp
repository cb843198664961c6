/*
 * Feeds the base Slider a made-up mouse position. It starts at the press and moves by each real
 * mouse step, scaled by fineFactor while a fine key is held.
 */
#include "editor/controls/FineDragSlider.h"

FineDragSlider::FineDragSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition)
{
    setMouseDragSensitivity (pixelsForFullRange);
    setSliderSnapsToMousePosition (false);

    // The framework would turn a Ctrl drag into a speed-dependent one; here Ctrl means fine.
    setVelocityModeParameters (1.0, 1, 0.0, false);
}

bool FineDragSlider::wantsFine (const juce::ModifierKeys& mods) noexcept
{
    return mods.isShiftDown() || mods.isCtrlDown() || mods.isCommandDown();
}

void FineDragSlider::mouseDown (const juce::MouseEvent& e)
{
    lastMouse = followed = e.position;
    juce::Slider::mouseDown (e);
}

void FineDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    // With fineFactor 0.1, a 30-pixel step with Shift held moves followed by 3 pixels, about 1.2
    // percent of the 250-pixel range.
    const auto step = e.position - lastMouse;
    lastMouse = e.position;
    followed += wantsFine (e.mods) ? step * fineFactor : step;
    juce::Slider::mouseDrag (e.withNewPosition (followed));
}
