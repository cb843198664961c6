/*
 * Draws look-and-feel pieces into cleared software ARGB images and inspects the pixels through
 * ImageChecks. The helpers build a real JUCE Label, ToggleButton or rotary Slider and hand it to
 * the look-and-feel's draw or font call. So the tests check the output those calls actually
 * produce: exact palette derivations, embedded font faces and equal figure widths, label font
 * sizing, the knob's value arc, toggle pills, the padlock drawing, nothing drawn at tiny sizes,
 * and logo tinting.
 */
#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/look/LogoImages.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/look/UiFonts.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

namespace
{
    // The image is cleared to transparent, so any pixel with alpha counts as ink; the software
    // image type lets pixels be read back directly.
    juce::Image blankImage (int width, int height)
    {
        return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    }

    // Cream text, left-aligned and vertically centred in a 200 by 40 image, so the ink count
    // depends only on the font.
    juce::Image drawText (const juce::Font& font, const juce::String& text)
    {
        auto image = blankImage (200, 40);
        juce::Graphics g (image);
        g.setColour (Palette::cream);
        g.setFont (font);
        g.drawText (text, image.getBounds(), juce::Justification::centredLeft);
        return image;
    }

    // The button keeps its logical size while a transform scales the drawing by scale into a
    // larger image. jmax keeps the image at least 1 by 1, so a zero-size button still has a valid
    // image to draw into.
    juce::Image drawToggle (juce::LookAndFeel& lookAndFeel, int width, int height, bool on, const juce::String& text = {},
                            int scale = 1)
    {
        juce::ToggleButton button (text);
        button.setSize (width, height);
        button.setToggleState (on, juce::dontSendNotification);
        auto image = blankImage (juce::jmax (width * scale, 1), juce::jmax (height * scale, 1));
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        lookAndFeel.drawToggleButton (g, button, false, false);
        return image;
    }

    // Uses the slider's own rotary start and end angles; position runs from 0 to 1, and fill sets
    // the arc colour so the arc can be found as a marker colour.
    juce::Image drawKnob (juce::LookAndFeel& lookAndFeel, int size, float position, juce::Colour fill)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        slider.setColour (juce::Slider::rotarySliderFillColourId, fill);
        auto image = blankImage (juce::jmax (size, 1), juce::jmax (size, 1));
        juce::Graphics g (image);
        const auto rotary = slider.getRotaryParameters();
        lookAndFeel.drawRotarySlider (g, 0, 0, size, size, position, rotary.startAngleRadians, rotary.endAngleRadians, slider);
        return image;
    }
}

TEST (EditorLook, DerivedColoursComeFromTheFrameworksBrighterAndDarker)
{
    // Compares whole ARGB words, so any change in the framework's brighter, darker or withAlpha
    // arithmetic shows up here.
    struct Case { const char* name; juce::Colour derived; juce::uint32 expected; };
    const Case cases[] = {
        { "knob body light", Palette::panelFill.brighter (0.35f), 0xFF5E5E5E },
        { "knob body dark", Palette::darkFill.darker (0.5f), 0xFF111111 },
        { "lit toggle top", Palette::accent.brighter (0.15f), 0xFFFFD921 },
        { "lit toggle bottom", Palette::accentDeep.darker (0.1f), 0xFFD1B000 },
        { "lit outline", Palette::accent.brighter (0.4f), 0xFFFFE048 },
        { "alpha 0.9", Palette::accent.withAlpha (0.9f), 0xE6FFD400 },
        { "alpha 0.55", Palette::accent.withAlpha (0.55f), 0x8CFFD400 },
        { "alpha 0.5", Palette::accent.withAlpha (0.5f), 0x80FFD400 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.derived.getARGB(), c.expected);
    }
}

// Without a system copy of Roboto (the CI machine has none), a bold font made
// by setting the style flag on the embedded face finds no typeface and draws nothing.
TEST (EditorLook, RegularAndBoldInterfaceTextUseTheEmbeddedFacesAndPutInkOnTheImage)
{
    const auto regular = getUiFont (14.0f);
    const auto bold = getUiFontBold (14.0f);

    // Both fonts must resolve to the embedded family, with distinct Regular and Bold styles.
    EXPECT_EQ (regular.getTypefacePtr()->getName(), "Roboto Condensed");
    EXPECT_EQ (regular.getTypefacePtr()->getStyle(), "Regular");
    EXPECT_EQ (bold.getTypefacePtr()->getName(), "Roboto Condensed");
    EXPECT_EQ (bold.getTypefacePtr()->getStyle(), "Bold");
    EXPECT_FLOAT_EQ (bold.getHeight(), 14.0f);

    const auto regularInk = ImageChecks::inkIn (drawText (regular, "MASTER"));
    const auto boldInk = ImageChecks::inkIn (drawText (bold, "MASTER"));
    EXPECT_GT (regularInk, 100);
    // Bold strokes are thicker, so the same word must put more ink on the image than the regular
    // face.
    EXPECT_GT (boldInk, regularInk);
}

TEST (EditorLook, FiguresAreAllOneWidthSoChangingValuesDoNotJitter)
{
    // Checked at the floor height, in both faces.
    for (const auto& font : { getUiFont (textFloorHeight), getUiFontBold (textFloorHeight) })
    {
        const auto zero = font.getStringWidthFloat ("0");
        for (const auto* figure : { "1", "2", "3", "4", "5", "6", "7", "8", "9" })
            EXPECT_FLOAT_EQ (font.getStringWidthFloat (figure), zero) << figure;
    }
}

TEST (EditorLook, LabelsKeepTheirHeightAndBoldFlagDownToTheFloorAndShrinkOnlyToFit)
{
    SkeuomorphicLookAndFeel lookAndFeel;
    juce::Label label ({}, "Level");
    label.setSize (200, 24);

    // A bold label font at 18 keeps both its height and the Bold face.
    label.setFont (juce::Font (18.0f, juce::Font::bold));
    const auto bold = lookAndFeel.getLabelFont (label);
    EXPECT_EQ (bold.getTypefacePtr()->getStyle(), "Bold");
    EXPECT_FLOAT_EQ (bold.getHeight(), 18.0f);

    // Smaller than the floor: raised to it, in the regular face.
    label.setFont (juce::Font (9.0f));
    const auto plain = lookAndFeel.getLabelFont (label);
    EXPECT_EQ (plain.getTypefacePtr()->getName(), "Roboto Condensed");
    EXPECT_EQ (plain.getTypefacePtr()->getStyle(), "Regular");
    EXPECT_FLOAT_EQ (plain.getHeight(), textFloorHeight);

    // Too long for its label at its own height: smaller, but never below the floor.
    label.setFont (juce::Font (18.0f));
    label.setText ("Slide Time", juce::dontSendNotification);
    // The label is wide enough for "Slide Time" at height 16 (plus 11 px) but not at 18, so the
    // fitted height must land in [16, 18).
    label.setSize (juce::roundToInt (getUiFont (16.0f).getStringWidthFloat ("Slide Time")) + 10 + 1, 24);
    const auto fitted = lookAndFeel.getLabelFont (label);
    EXPECT_LT (fitted.getHeight(), 18.0f);
    EXPECT_GE (fitted.getHeight(), 16.0f);

    // At 20 px wide nothing fits, so the height stops at the floor.
    label.setSize (20, 24);
    EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (label).getHeight(), textFloorHeight);
}

TEST (EditorLook, KnobValueArcIsEmptyAtTheStartAndCoversTheTrackAtTheEnd)
{
    SkeuomorphicLookAndFeel lookAndFeel;
    const auto marker = juce::Colour (0xFF00FF00);
    constexpr int size = 80;

    // At position 0 no pixel anywhere may be near the marker colour.
    EXPECT_EQ (ImageChecks::pixelsNear (drawKnob (lookAndFeel, size, 0.0f, marker), { size, size }, marker, 8), 0);

    // The track's two ends, 7 and 5 o'clock, on the arc's centre line (r = 38, 0.89 r from the centre).
    const auto full = drawKnob (lookAndFeel, size, 1.0f, marker);
    // The radius is about 33.8 px. The first angle puts the probe at about (19, 66) and the second
    // mirrors it across the vertical centre line, each 0.05 rad inside an end of the track.
    const auto arcRadius = 0.89f * 38.0f;
    for (const auto angle : { 1.2f * juce::MathConstants<float>::pi + 0.05f, 2.8f * juce::MathConstants<float>::pi - 0.05f })
    {
        const auto x = juce::roundToInt (40.0f + arcRadius * std::sin (angle));
        const auto y = juce::roundToInt (40.0f - arcRadius * std::cos (angle));
        ImageChecks::expectColour (full.getPixelAt (x, y), marker, 8);
    }
}

TEST (EditorLook, ToggleButtonsAreLitPillsWhenOnAndDarkPillsWhenOff)
{
    SkeuomorphicLookAndFeel lookAndFeel;
    const auto on = drawToggle (lookAndFeel, 62, 20, true, "Osc 1 On");
    const auto off = drawToggle (lookAndFeel, 62, 20, false, "Osc 1 On");

    // A pixel near the left end of the pill, halfway down, inside its fill.
    const auto fillOn = on.getPixelAt (3, 10);
    EXPECT_GT (fillOn.getRed(), 200);
    EXPECT_GT (fillOn.getGreen(), 170);
    EXPECT_LT (fillOn.getBlue(), 40);
    EXPECT_LT (off.getPixelAt (3, 10).getRed(), 50);

    // Dark text on the lit pill, light text on the dark one.
    const juce::Rectangle<int> textArea (10, 4, 42, 12);
    // Counts dark text pixels on the lit pill and light ones on the dark pill inside the label
    // area.
    EXPECT_GT (ImageChecks::countWhere (on, textArea, [] (juce::Colour c) { return c.getRed() < 90; }), 20);
    EXPECT_GT (ImageChecks::countWhere (off, textArea, [] (juce::Colour c) { return c.getRed() > 150; }), 20);
}

TEST (EditorLook, LockIsAClosedOrangePadlockWithKeyholeWhenLockedAndOpenWhenNot)
{
    // Drawn four times over, so the 13 px padlock has pixels enough to look at.
    LockButtonLookAndFeel lookAndFeel;
    const auto locked = drawToggle (lookAndFeel, 46, 46, true, {}, 4);
    const auto open = drawToggle (lookAndFeel, 46, 46, false, {}, 4);

    // s = 13 in the middle of the button: body from y 23.4, keyhole centred on (23, 25.9),
    // closed shackle's top stroke y 19.5 to 21.2; times four in the image.
    EXPECT_GT (ImageChecks::pixelsNear (locked, locked.getBounds(), Palette::orange, 2), 200);
    const auto keyhole = Palette::orange.overlaidWith (Palette::background.withAlpha ((juce::uint8) 230));
    // The keyhole centre (23, 25.9) times four gives the probe pixel (92, 104).
    ImageChecks::expectColour (locked.getPixelAt (92, 104), keyhole, 3);
    // This box lies inside four times the closed shackle's top stroke (y 78 to 84.8).
    EXPECT_GT (ImageChecks::inkIn (locked, { 90, 79, 4, 4 }), 0);

    // With tolerance 30, no pixel of the open padlock may come near orange.
    EXPECT_EQ (ImageChecks::pixelsNear (open, open.getBounds(), Palette::orange, 30), 0);
    EXPECT_GT (ImageChecks::pixelsNear (open, open.getBounds(), Palette::dimText.withAlpha ((juce::uint8) 140), 3), 100);
    EXPECT_EQ (ImageChecks::inkIn (open, { 90, 79, 4, 4 }), 0) << "an open shackle leaves its closed place empty";
    EXPECT_EQ (ImageChecks::pixelsNear (open, { 90, 101, 4, 5 }, keyhole, 30), 0) << "no keyhole";

    // Every lock button shows the same padlock, whatever its size.
    const auto small = drawToggle (lookAndFeel, 26, 15, true, {}, 4);
    // A smaller button drawn at the same scale must carry the same amount of ink, so the padlock
    // does not scale with the button.
    EXPECT_EQ (ImageChecks::inkIn (small), ImageChecks::inkIn (locked));
}

TEST (EditorLook, DegenerateSizesDrawNothing)
{
    SkeuomorphicLookAndFeel look;
    LockButtonLookAndFeel lock;
    // Knobs 4 px or smaller must leave the image empty.
    for (const auto size : { 0, 1, 3, 4 })
    {
        SCOPED_TRACE (size);
        EXPECT_EQ (ImageChecks::inkIn (drawKnob (look, size, 0.5f, Palette::accent)), 0);
    }
    for (const auto size : { 0, 1 })
    {
        SCOPED_TRACE (size);
        // Zero- and one-pixel buttons must draw nothing, for the lock and for both states of the
        // plain toggle.
        EXPECT_EQ (ImageChecks::inkIn (drawToggle (lock, size, size, true)), 0);
        EXPECT_EQ (ImageChecks::inkIn (drawToggle (look, size, size, true, "On")), 0);
        EXPECT_EQ (ImageChecks::inkIn (drawToggle (look, size, size, false, "On")), 0);
    }
}

TEST (EditorLook, TintedLogoKeepsTheAlphaAndTakesTheColour)
{
    auto source = blankImage (64, 4);
    // A synthetic source whose alpha climbs from 0 to 252 across x and whose colour varies with x
    // and y, so the tint must discard the colour and keep only the alpha.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 4; ++y)
            source.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 3), (juce::uint8) (y * 60), 200, (juce::uint8) (x * 4)));

    const auto tinted = LogoImages::tinted (source, Palette::accent);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const auto alpha = source.getPixelAt (x, y).getAlpha();
            const auto pixel = tinted.getPixelAt (x, y);
            ASSERT_EQ (pixel.getAlpha(), alpha);
            // Fully transparent pixels are skipped; their colour carries nothing to compare.
            if (alpha != 0)
                ImageChecks::expectColour (pixel, Palette::accent.withAlpha (alpha), ImageChecks::premultipliedTolerance (alpha));
        }

    // The shared instance that holds the product and maker logo images.
    const auto& logos = *LogoImages::getInstance();
    EXPECT_EQ (logos.getProductLogo().getBounds(), juce::Rectangle<int> (1774, 887));
    EXPECT_EQ (logos.getTintedProductLogo().getBounds(), juce::Rectangle<int> (1774, 887));
    EXPECT_EQ (logos.getMakerLogo().getBounds(), juce::Rectangle<int> (600, 400));
    EXPECT_TRUE (logos.getProductLogo().hasAlphaChannel());
    EXPECT_GT (ImageChecks::inkIn (logos.getTintedProductLogo()), 10000);
}
