/*
 * Paints the step switches as LEDs in each button's tick colour. placeButtonText fits the switch's
 * letter, bold at a preferred 12 px, into the whole button width, and drawToggleButton draws with
 * that same font, so the text that is measured is the text that is drawn.
 */
#include "editor/look/LedButtonLookAndFeel.h"

#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr float glowCorner = 4.0f;
    constexpr float lensCorner = 3.0f;
    constexpr float lensInset = 1.5f;
    constexpr float textHeight = 12.0f;
}

TextFit::Placed LedButtonLookAndFeel::placeButtonText (juce::Button& button)
{
    const auto width = (float) button.getWidth();
    return { button.getButtonText(), TextFit::fontFor (button.getButtonText(), textHeight, width, true), width };
}

void LedButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                             bool highlighted, bool /*down: a click shows as the switch changing*/)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The lens is the button pulled in by lensInset on every side, clamped to zero so a tiny
    // button gives an empty lens instead of a negative one.
    const juce::Rectangle<float> lens (lensInset, lensInset,
                                       juce::jmax (w - 2 * lensInset, 0.0f), juce::jmax (h - 2 * lensInset, 0.0f));
    const auto tick = button.findColour (juce::ToggleButton::tickColourId);
    const bool on = button.getToggleState();

    // On: a translucent glow over the whole button (alpha 89 of 255) with the solid lens on top.
    // Off: only a faint fill and outline on the lens.
    if (on)
    {
        g.setColour (tick.withAlpha ((juce::uint8) 89));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, glowCorner);
        g.setColour (tick);
        g.fillRoundedRectangle (lens, lensCorner);
    }
    else
    {
        g.setColour (tick.withAlpha ((juce::uint8) 36));
        g.fillRoundedRectangle (lens, lensCorner);
        g.setColour (tick.withAlpha ((juce::uint8) 115));
        g.drawRoundedRectangle (lens, lensCorner, 1.0f);
    }

    // Hover is a white wash at alpha 26 over the lens, in either state.
    if (highlighted)
    {
        g.setColour (Palette::white.withAlpha ((juce::uint8) 26));
        g.fillRoundedRectangle (lens, lensCorner);
    }

    // Dark text on the lit lens, tick colour at alpha 178 on the unlit one, so the letter reads on
    // both.
    g.setColour (on ? Palette::background : tick.withAlpha ((juce::uint8) 178));
    g.setFont (placeButtonText (button).font);
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}
