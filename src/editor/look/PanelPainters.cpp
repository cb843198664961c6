/*
 * Free painting functions for panel backdrops, amber wells, level traces, screen backdrops and
 * live dots, each drawn in the coordinates of the area passed in. Each first checks its input and
 * returns early on an empty area or bad size, and every clip is made inside a ScopedSaveState, so
 * the caller's clip comes back afterwards. drawLevelTrace uses the same alpha and amplitude
 * formulas as LevelTraceLook::of, which decides when a trace is repainted, so the two must change
 * together.
 */
#include "editor/look/PanelPainters.h"

#include "editor/look/FiniteOr.h"
#include "editor/look/Palette.h"

namespace
{
    // minimumSide is exclusive: drawLevelTrace passes 3.99, so a 4 by 4 area passes and 3.9 by 4
    // does not.
    bool isDrawable (juce::Rectangle<float> area, float minimumSide = 0.0f)
    {
        // Written so that NaN sizes count as not drawable too.
        return area.getWidth() > minimumSide && area.getHeight() > minimumSide;
    }

    // The alpha is clamped to 0..255 before the byte cast, so an out-of-range value saturates
    // instead of wrapping.
    juce::Colour withAlphaByte (juce::Colour colour, int alpha)
    {
        return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
    }

    /** The outline of area pulled in by inset on each side, never of negative size. */
    juce::Rectangle<float> outlineRect (juce::Rectangle<float> area, float inset)
    {
        return { area.getX() + inset, area.getY() + inset,
                 juce::jmax (area.getWidth() - 2 * inset, 0.0f), juce::jmax (area.getHeight() - 2 * inset, 0.0f) };
    }

    void clipToRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
    {
        juce::Path outline;
        outline.addRoundedRectangle (area, cornerSize);
        g.reduceClipRegion (outline);
    }

    /** The largest whole-pixel rectangle around the centre of area that lies inside the
        circle reaching the given fraction of the way to its corners. */
    juce::Rectangle<int> clearMiddle (juce::Rectangle<float> area, float fraction)
    {
        // The radius is fraction of the centre-to-corner distance, less one pixel. For a 100 by 60
        // area: √(50² + 30²) = 58.31, × 0.6 = 34.99, − 1 = 33.99.
        const auto radius = fraction * area.getCentre().getDistanceFrom (area.getTopLeft()) - 1.0f;
        if (radius <= 0.0f)
            return {};

        // halfHeight r/√2 gives the square inscribed in the circle unless the area is shorter;
        // halfWidth then takes what the circle leaves at that height. For r = 33.99: halfHeight =
        // min(30, 24.03), halfWidth = min(50, √(33.99² − 24.03²)) = 24.04.
        const auto halfHeight = juce::jmin (area.getHeight() / 2, radius / juce::MathConstants<float>::sqrt2);
        const auto halfWidth = juce::jmin (area.getWidth() / 2, std::sqrt (radius * radius - halfHeight * halfHeight));
        const auto centre = area.getCentre();
        // Shrinking by one more pixel before rounding the edges to whole pixels keeps the rounded
        // rectangle inside the circle.
        return juce::Rectangle<float>::leftTopRightBottom (centre.x - halfWidth, centre.y - halfHeight,
                                                           centre.x + halfWidth, centre.y + halfHeight)
            .reduced (1.0f)
            .toNearestIntEdges();
    }
}

void drawPanelBackdrop (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                        juce::Colour fillColour, float borderAlpha, float borderThickness)
{
    if (! isDrawable (area))
        return;

    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    {
        // Fill, sheen and vignette are clipped to the rounded outline. The saved state drops that
        // clip and the excluded middle before the edge lines and border are drawn.
        juce::Graphics::ScopedSaveState clipped (g);
        clipToRoundedRect (g, area, cornerSize);

        g.setColour (fillColour);
        g.fillRect (area);

        // The sheen fades out half way down: the lower half would be filled with nothing.
        g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::white, 13), x, y,
                                                 withAlphaByte (Palette::white, 0), x, y + h / 2, false));
        g.fillRect (area.withHeight (h / 2));

        // The vignette is clear within 0.6 of the way to the corners; leaving that
        // middle out of the fill changes no pixel and saves most of the cost of
        // the panels the timers repaint 30 times a second.
        juce::ColourGradient vignette (withAlphaByte (Palette::black, 0), area.getCentre(),
                                       withAlphaByte (Palette::black, 140), area.getTopLeft(), true);
        // The radial gradient is clear from the centre out to 0.6 of the radius and reaches alpha
        // 140 at the top-left corner's distance.
        vignette.addColour (0.6, withAlphaByte (Palette::black, 0));
        g.excludeClipRegion (clearMiddle (area, 0.6f));
        g.setGradientFill (vignette);
        g.fillRect (area);
    }

    // A light line one pixel below the top and a dark one one pixel above the bottom, each
    // stopping cornerSize short of the sides so they stay off the rounded corners.
    g.setColour (withAlphaByte (Palette::white, 41));
    g.drawLine (x + cornerSize, y + 1, x + w - cornerSize, y + 1, 1.2f);
    g.setColour (withAlphaByte (Palette::black, 102));
    g.drawLine (x + cornerSize, y + h - 1, x + w - cornerSize, y + h - 1, 1.2f);

    // Ends are pinned: at or below 0 gives 0, at or above 1 gives 255, and 0.6 gives 153.
    const auto borderByte = borderAlpha <= 0.0f ? 0 : borderAlpha >= 1.0f ? 255 : juce::roundToInt (borderAlpha * 255.0f);
    g.setColour (withAlphaByte (Palette::accent, borderByte));
    // The outline runs one pixel inside area, so a 2 px border reaches exactly to its edge.
    g.drawRoundedRectangle (outlineRect (area, 1.0f), cornerSize, borderThickness);
}

void drawPanelBackdrop (juce::Graphics& g, juce::Rectangle<float> area, const BackdropStyle& style)
{
    drawPanelBackdrop (g, area, style.corner, style.fill, style.borderAlpha, style.borderThickness);
}

void drawInsetWell (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    if (! isDrawable (area))
        return;

    g.setColour (withAlphaByte (Palette::black, 89));
    // A dark copy 1.5 px lower shows below the well's bottom edge as a shadow.
    g.fillRoundedRectangle (area.translated (0.0f, 1.5f), cornerSize);

    // A diagonal gradient from a slightly brighter to a much darker well base, both at alpha 199.
    g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::wellBase.brighter (0.1f), 199), area.getTopLeft(),
                                             withAlphaByte (Palette::wellBase.darker (0.55f), 199), area.getBottomRight(), false));
    g.fillRoundedRectangle (area, cornerSize);

    g.setColour (withAlphaByte (Palette::white, 36));
    g.drawRoundedRectangle (outlineRect (area, 0.5f), cornerSize, 1.0f);
}

void drawLevelTrace (juce::Graphics& g, juce::Rectangle<float> area, float level, float phase)
{
    if (! isDrawable (area, 3.99f))
        return;

    const auto energy = juce::jlimit (0.0f, 1.0f, finiteOr (level, 0.0f));
    const auto startPhase = finiteOr (phase, 0.0f);
    // One segment per 3 px of width, at least 16: a width of 120 gives 40 segments and 41 points.
    const auto segments = juce::jmax (16, (int) std::floor (area.getWidth() / 3.0f));
    const auto centreY = area.getY() + area.getHeight() / 2;
    const auto amplitude = area.getHeight() * 0.42f * energy;

    juce::Path trace;
    // Space for every point is reserved up front so the loop does not grow the path.
    trace.preallocateSpace (3 * (segments + 1));
    for (int i = 0; i <= segments; ++i)
    {
        const auto t = (float) i / (float) segments;
        const auto px = area.getX() + area.getWidth() * t;
        // t runs 0..1 across the width, so the sine covers 2.5 periods. It is subtracted because
        // screen y grows downward, so a positive sine rises.
        const auto py = centreY - std::sin (juce::MathConstants<float>::twoPi * 2.5f * t + startPhase) * amplitude;
        if (i == 0)
            trace.startNewSubPath (px, py);
        else
            trace.lineTo (px, py);
    }

    // Alpha 64 at silence, 191 at full level: the same formula as LevelTraceLook::of.
    g.setColour (withAlphaByte (Palette::accent, juce::roundToInt ((0.5f * energy + 0.25f) * 255.0f)));
    g.strokePath (trace, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawScreenBackdrop (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    if (! isDrawable (area))
        return;

    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    g.setColour (Palette::background);
    g.fillRoundedRectangle (area, cornerSize);

    {
        juce::Graphics::ScopedSaveState clipped (g);
        clipToRoundedRect (g, area, cornerSize);
        // A radial shade centred on the top-left corner: black at alpha 153 there, clear at the
        // distance of the area's centre.
        g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::black, 153), area.getTopLeft(),
                                                 withAlphaByte (Palette::black, 0), area.getCentre(), true));
        g.fillRect (area);
    }

    g.setColour (withAlphaByte (Palette::black, 128));
    g.drawRoundedRectangle (outlineRect (area, 0.5f), cornerSize, 1.4f);

    // This saved state lasts until the function returns, so the grid lines are clipped to the
    // rounded shape.
    juce::Graphics::ScopedSaveState clipped (g);
    clipToRoundedRect (g, area, cornerSize);
    // Five horizontal lines at sixths of the height and three vertical ones at quarters of the
    // width, floored to whole pixels. The middle line of each set is brighter, at alpha 41 against
    // 18.
    for (int i = 1; i <= 5; ++i)
    {
        g.setColour (withAlphaByte (Palette::cream, i == 3 ? 41 : 18));
        g.fillRect (x, y + std::floor (h * (float) i / 6.0f), w, 1.0f);
    }
    for (int i = 1; i <= 3; ++i)
    {
        g.setColour (withAlphaByte (Palette::cream, i == 2 ? 41 : 18));
        g.fillRect (x + std::floor (w * (float) i / 4.0f), y, 1.0f, h);
    }
}

void drawLiveDot (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    // The negated comparison also rejects a NaN diameter.
    if (! (diameter > 0.0f) || ! std::isfinite (centre.x) || ! std::isfinite (centre.y))
        return;

    const auto dot = juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    g.setColour (Palette::background);
    // The ring is the dot grown by 1.5 px on each side, drawn first so the white dot sits on it.
    g.fillEllipse (dot.expanded (1.5f));
    g.setColour (Palette::white);
    g.fillEllipse (dot);
}
