/*
 * Draws the lock toggle as a stroked shackle arc and a filled rounded body, both in one colour
 * chosen by lock state and hover. The shape path is reused between paints and cleared before it is
 * rebuilt.
 */
#include "editor/look/LockButtonLookAndFeel.h"

#include "editor/look/Palette.h"

void LockButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                              bool highlighted, bool /*down*/)
{
    const auto w = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto h = (float) juce::jmax (button.getHeight() - 2, 0);
    // The padlock is a square no larger than padlockSize nor than the button less one pixel on
    // each side; an empty button draws nothing.
    const auto s = juce::jmin (w, h, padlockSize);
    if (s <= 0.0f)
        return;

    const auto top = 1.0f + (h - s) / 2;
    const auto cx = 1.0f + (w - s) / 2 + s / 2;
    const bool locked = button.getToggleState();

    // Locked is full orange; unlocked is dim text at alpha 140, full alpha on hover.
    const auto colour = (locked ? Palette::orange : Palette::dimText)
                            .withAlpha ((juce::uint8) (highlighted || locked ? 255 : 140));
    g.setColour (colour);

    const auto bodyWidth = 0.62f * s;
    const auto bodyHeight = 0.42f * s;
    // bodyTop is 0.53 s below the square's top, so the 0.42 s tall body ends 0.05 s above its
    // bottom.
    const auto bodyTop = top + s - 0.42f * s - 0.05f * s;

    // The shackle stands on the body; unlocked, it swings open about its right foot.
    const auto shackleRadius = 0.38f * bodyWidth;
    shape.clear();
    // JUCE angles run clockwise from 12 o'clock, so −π/2 to π/2 is an arch from the left foot over
    // the top to the right foot, centred on the body's top edge.
    shape.addCentredArc (cx, bodyTop, shackleRadius, shackleRadius, 0.0f,
                         -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
    // Turning 0.95 rad clockwise about the right foot lifts the left foot up and away from the
    // body.
    if (! locked)
        shape.applyTransform (juce::AffineTransform::rotation (0.95f, cx + shackleRadius, bodyTop));
    // The stroke is at least 1.6 px, so a small padlock still shows its shackle.
    g.strokePath (shape, juce::PathStrokeType (juce::jmax (0.12f * s, 1.6f), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));

    g.fillRoundedRectangle (cx - bodyWidth / 2, bodyTop, bodyWidth, bodyHeight, 0.1f * s);

    if (locked)
    {
        g.setColour (Palette::background.withAlpha ((juce::uint8) 230));
        // The keyhole is a background-coloured dot 0.12 s across, centred, about a third of the
        // way down the body.
        g.fillEllipse (cx - 0.06f * s, bodyTop + 0.32f * bodyHeight, 0.12f * s, 0.12f * s);
    }
}
