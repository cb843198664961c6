/*
 * Renders panel painters into fresh transparent images and checks pixels for fills, borders,
 * shading, gradients, grid lines and level clamping, and that empty or invalid areas draw nothing.
 * The two paint helpers give each case a clean image to draw into. The namespace-scope Painter
 * lambdas fix each draw call's other arguments, so the tests vary only the area. trace builds a
 * painter for a given level and phase.
 */
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float>)>;

    // The image is cleared to alpha 0 (the true argument), so any pixel with alpha came from the
    // painter. The area may differ from the image bounds: it can be inset, as the well test uses,
    // or empty or invalid, as the last test uses.
    juce::Image paint (int width, int height, const Painter& painter, juce::Rectangle<float> area)
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        painter (g, area);
        return image;
    }

    // The default area is the whole image at the origin: Rectangle<int> (width, height) converted
    // to float.
    juce::Image paint (int width, int height, const Painter& painter)
    {
        return paint (width, height, painter, juce::Rectangle<int> (width, height).toFloat());
    }

    // The fifth argument works as the border's alpha. The faint case passes 0 there and then finds
    // no accent at the top edge.
    const Painter panel = [] (juce::Graphics& g, juce::Rectangle<float> area)
    { drawPanelBackdrop (g, area, 6.0f, Palette::panelFill, 1.0f, 2.0f); };
    const Painter well = [] (juce::Graphics& g, juce::Rectangle<float> area) { drawInsetWell (g, area, 5.0f); };
    const Painter screen = [] (juce::Graphics& g, juce::Rectangle<float> area) { drawScreenBackdrop (g, area, 6.0f); };

    // Captures level and phase by value, so the returned painter stays valid after trace returns.
    Painter trace (float level, float phase = 0.0f)
    {
        return [=] (juce::Graphics& g, juce::Rectangle<float> area) { drawLevelTrace (g, area, level, phase); };
    }
}

TEST (PanelPainters, PanelBackdropFillsInsideRoundedCornersWithBorderSheenAndVignette)
{
    const auto image = paint (100, 60, panel);

    // The centre is far from every edge, so only the plain fill shows there, within 1 per channel.
    ImageChecks::expectColour (image.getPixelAt (50, 30), Palette::panelFill, 1);  // no sheen or vignette at the centre
    // Row 1 falls inside the 2-pixel border at the top edge.
    ImageChecks::expectColour (image.getPixelAt (50, 1), Palette::accent, 0);      // border
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);                             // outside the rounded corner
    // The sheen lifts row 8 above the centre, and the vignette darkens column 4 below it. Both are
    // compared by red against the centre.
    EXPECT_GT (image.getPixelAt (50, 8).getRed(), image.getPixelAt (50, 30).getRed()) << "top sheen";
    EXPECT_LT (image.getPixelAt (4, 30).getRed(), image.getPixelAt (50, 30).getRed()) << "vignette";

    const auto faint = paint (100, 60, [] (juce::Graphics& g, juce::Rectangle<float> area)
                              { drawPanelBackdrop (g, area, 6.0f, Palette::darkFill, 0.0f, 2.0f); });
    ImageChecks::expectColour (faint.getPixelAt (50, 30), Palette::darkFill, 1);
    // With border alpha 0 the top edge keeps a dark red value under 60 instead of the accent.
    EXPECT_LT (faint.getPixelAt (50, 0).getRed(), 60) << "border alpha 0 draws no accent";
}

TEST (PanelPainters, InsetWellIsAnAmberGradientOverADropShadow)
{
    // The well spans x 10 to 90 and y 10 to 50, leaving room around it for a shadow in the image.
    const auto image = paint (100, 60, well, { 10.0f, 10.0f, 80.0f, 40.0f });

    // Sample points a few pixels inside the top-left and bottom-right corners, clear of the
    // 5-pixel rounding.
    const auto topLeft = image.getPixelAt (16, 14);
    const auto bottomRight = image.getPixelAt (84, 46);
    for (const auto& c : { topLeft, bottomRight })
    {
        // Amber means red above green above blue at both ends. The gradient then drops red by more
        // than 40 from top-left to bottom-right.
        EXPECT_GT (c.getRed(), c.getGreen());
        EXPECT_GT (c.getGreen(), c.getBlue());
    }
    EXPECT_GT (topLeft.getRed(), bottomRight.getRed() + 40);

    // Row 50 is just below the well's bottom edge, so any alpha there is shadow, and it is nearly
    // black. Row 8, above the well, stays empty, so the shadow falls only downward.
    EXPECT_GT (image.getPixelAt (50, 50).getAlpha(), 0) << "drop shadow below the well";
    EXPECT_LT (image.getPixelAt (50, 50).getRed(), 20);
    EXPECT_EQ (image.getPixelAt (50, 8).getAlpha(), 0);
}

TEST (PanelPainters, LevelTraceIsAFaintFlatLineAtZeroAndClampsAboveOne)
{
    // At level 0 the phase of 1.3 has no effect: the line stays flat on the centre row.
    const auto flat = paint (120, 40, trace (0.0f, 1.3f));
    // The accent at alpha 64 is stored premultiplied, so the expected colour gets the rounding
    // tolerance for that alpha.
    ImageChecks::expectColour (flat.getPixelAt (60, 19), Palette::accent.withAlpha ((juce::uint8) 64),
                               ImageChecks::premultipliedTolerance (64));
    // Rows 0–16 and 23–39 hold no ink, which confines the flat line to rows 17–22 around the
    // centre, 20.
    EXPECT_EQ (ImageChecks::inkIn (flat, { 0, 0, 120, 17 }), 0);
    EXPECT_EQ (ImageChecks::inkIn (flat, { 0, 23, 120, 17 }), 0);

    // Full level: amplitude 0.42 of the height and alpha 0.75; phase 0 starts at the centre line going up.
    const auto full = paint (120, 40, trace (1.0f));
    // Amplitude 0.42 × 40 = 16.8 px above the centre line at 20 reaches y ≈ 3.2, so the top 5 rows
    // get ink.
    EXPECT_GT (ImageChecks::inkIn (full, { 0, 0, 120, 5 }), 0);
    // Alpha 0.75 × 255 ≈ 191. More than 20 pixels must match that colour within 2.
    EXPECT_GT (ImageChecks::pixelsNear (full, full.getBounds(), Palette::accent.withAlpha ((juce::uint8) 191), 2), 20);

    // Level 2 must match level 1 pixel for pixel. ASSERT stops at the first difference instead of
    // reporting up to 4800 failures.
    const auto over = paint (120, 40, trace (2.0f));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ (over.getPixelAt (x, y).getARGB(), full.getPixelAt (x, y).getARGB()) << "2 draws as 1";
}

TEST (PanelPainters, ScreenBackdropDrawsItsGridWithBrighterMiddleLines)
{
    // 120 x 60: horizontal lines at y 10, 20, 30, 40, 50; vertical at x 30, 60, 90.
    const auto image = paint (120, 60, screen);
    // The red of a pixel on a grid line minus that of its neighbour one pixel further on: how much
    // the line lifts above the background.
    auto lift = [&image] (int x, int y, int nx, int ny) { return image.getPixelAt (x, y).getRed() - image.getPixelAt (nx, ny).getRed(); };

    EXPECT_GT (lift (100, 20, 100, 21), 3);
    // y 30 is the middle of 60 rows; its line must lift at least 5 more than the ordinary line at
    // y 20.
    EXPECT_GT (lift (100, 30, 100, 31), lift (100, 20, 100, 21) + 5) << "middle horizontal line";
    EXPECT_GT (lift (30, 45, 31, 45), 3);
    // x 60 is the middle of 120 columns, compared against the ordinary line at x 30 in the same
    // way.
    EXPECT_GT (lift (60, 45, 61, 45), lift (30, 45, 31, 45) + 5) << "middle vertical line";
    // The top-left corner pixel lies outside the rounded backdrop.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_LT (image.getPixelAt (4, 4).getRed(), image.getPixelAt (100, 45).getRed()) << "darker towards the top left";
}

TEST (PanelPainters, NothingIsDrawnWithoutArea)
{
    // Each case carries a name so a failure reports which painter drew.
    struct Case { const char* name; Painter painter; };
    const Case painters[] = { { "panel", panel }, { "well", well }, { "screen", screen }, { "trace", trace (1.0f) } };
    // Empty areas: all zero, zero width, negative height, and NaN width.
    const juce::Rectangle<float> empties[] = { {}, { 5.0f, 5.0f, 0.0f, 10.0f }, { 5.0f, 5.0f, 10.0f, -3.0f },
                                               { 5.0f, 5.0f, std::nanf (""), 10.0f } };

    for (const auto& c : painters)
        for (const auto& area : empties)
        {
            // Joins the painter's name and the area's text into one std::string for the trace.
            SCOPED_TRACE (c.name + (" " + area.toString()).toStdString());
            EXPECT_EQ (ImageChecks::inkIn (paint (20, 20, c.painter, area)), 0);
        }

    // A trace narrower than 4 px draws nothing, even at full height and full level: this one is
    // 3.5 px wide.
    EXPECT_EQ (ImageChecks::inkIn (paint (20, 40, trace (1.0f), { 0.0f, 0.0f, 3.5f, 40.0f })), 0) << "trace below 4 px";
}
