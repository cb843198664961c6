#include "editor/look/SkeuomorphicLookAndFeel.h"

#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr float buttonCorner = 4.0f;
    constexpr juce::uint8 outlineAlphaHighlighted = 230;

    juce::ColourGradient verticalGradient (juce::Colour top, float topY, juce::Colour bottom, float bottomY)
    {
        return juce::ColourGradient (top, 0.0f, topY, bottom, 0.0f, bottomY, false);
    }

    juce::ColourGradient radialGradient (juce::Colour inner, juce::Point<float> centre,
                                         juce::Colour outer, juce::Point<float> edge)
    {
        return juce::ColourGradient (inner, centre, outer, edge, true);
    }
}

SkeuomorphicLookAndFeel::SkeuomorphicLookAndFeel()
{
    setColour (juce::Label::textColourId, Palette::cream);
    setColour (juce::TextButton::textColourOffId, Palette::cream);
    setColour (juce::TextButton::textColourOnId, Palette::background);
    setColour (juce::ComboBox::backgroundColourId, Palette::panelFill);
    setColour (juce::ComboBox::textColourId, Palette::cream);
    setColour (juce::ComboBox::outlineColourId, Palette::accent.withAlpha ((juce::uint8) 0x66));
    setColour (juce::PopupMenu::backgroundColourId, Palette::darkFill);
    setColour (juce::PopupMenu::textColourId, Palette::cream);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::background);
    setColour (juce::TextEditor::backgroundColourId, Palette::background);
    setColour (juce::TextEditor::textColourId, Palette::cream);
    setColour (juce::TextEditor::outlineColourId, Palette::accent.withAlpha ((juce::uint8) 0x66));
    setColour (juce::Slider::textBoxBackgroundColourId, Palette::background);
    setColour (juce::Slider::textBoxTextColourId, Palette::cream);
    setColour (juce::Slider::textBoxOutlineColourId, Palette::accent.withAlpha ((juce::uint8) 0x4C));
}

//==============================================================================
void SkeuomorphicLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour& backgroundColour,
                                                    bool highlighted, bool down)
{
    const auto w = (float) juce::jmax (button.getWidth() - 1, 0);
    const auto h = (float) juce::jmax (button.getHeight() - 1, 0);
    const bool on = button.getToggleState();
    const auto base = on ? backgroundColour : Palette::panelFill;

    const auto top = down ? base : base.brighter (0.15f);
    const auto bottom = base.darker (down ? 0.1f : 0.25f);
    g.setGradientFill (verticalGradient (top, 0.5f, bottom, h + 0.5f));
    g.fillRoundedRectangle (0.5f, 0.5f, w, h, buttonCorner);

    const auto outline = on ? Palette::accent.brighter (0.4f) : Palette::dimText;
    g.setColour (outline.withAlpha (highlighted ? outlineAlphaHighlighted : (juce::uint8) 128));
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), buttonCorner, 1.0f);
}

juce::Font SkeuomorphicLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return getUiFont ((float) juce::jlimit (0, 16, buttonHeight - 6));
}

void SkeuomorphicLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                bool highlighted, bool down)
{
    const auto w = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto h = (float) juce::jmax (button.getHeight() - 2, 0);
    const bool on = button.getToggleState();

    const auto top = on ? Palette::accent.brighter (0.15f) : Palette::panelFill;
    const auto bottom = on ? Palette::accentDeep.darker (0.1f) : Palette::background;
    g.setGradientFill (verticalGradient (top, 1.0f, bottom, h + 1.0f));
    g.fillRoundedRectangle (1.0f, 1.0f, w, h, buttonCorner);

    const auto outline = on ? Palette::accent.brighter (0.4f) : Palette::dimText;
    g.setColour (outline.withAlpha (highlighted ? outlineAlphaHighlighted : (juce::uint8) 140));
    g.drawRoundedRectangle (1.5f, 1.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), buttonCorner, 1.2f);

    if (down)
    {
        g.setColour (Palette::black.withAlpha ((juce::uint8) 38));
        g.fillRect (button.getLocalBounds());
    }

    g.setColour (on ? Palette::background : Palette::cream.withAlpha ((juce::uint8) 217));
    g.setFont (getUiFont (juce::jmin (0.6f * h, 14.0f)));
    g.drawText (button.getButtonText(), 4, 0, juce::jmax (button.getWidth() - 8, 0), button.getHeight(),
                juce::Justification::centred, true);
}

//==============================================================================
juce::Font SkeuomorphicLookAndFeel::getPopupMenuFont()
{
    return getUiFont (15.0f);
}

juce::Font SkeuomorphicLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return getUiFont ((float) juce::jlimit (0, 16, box.getHeight() - 6));
}

juce::Font SkeuomorphicLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto& font = label.getFont();
    return font.isBold() ? getUiFontBold (font.getHeight()) : getUiFont (font.getHeight());
}

//==============================================================================
void SkeuomorphicLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearVertical)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    drawVerticalSlider (g, juce::Rectangle<int> (x, y, width, height).toFloat(), sliderPos, slider);
}

void SkeuomorphicLookAndFeel::drawVerticalSlider (juce::Graphics& g, juce::Rectangle<float> area,
                                                  float sliderPos, juce::Slider& slider)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    const auto trackWidth = juce::jmin (0.28f * area.getWidth(), 6.0f);
    const juce::Rectangle<float> track (area.getX() + (area.getWidth() - trackWidth) / 2, area.getY(),
                                        trackWidth, area.getHeight());
    g.setColour (Palette::background);
    g.fillRoundedRectangle (track, trackWidth / 2);

    {
        juce::Graphics::ScopedSaveState clipped (g);
        arc.clear();
        arc.addRoundedRectangle (track, trackWidth / 2);
        g.reduceClipRegion (arc);
        g.setGradientFill (juce::ColourGradient (Palette::black.withAlpha ((juce::uint8) 153), track.getX(), 0.0f,
                                                 Palette::black.withAlpha ((juce::uint8) 0), track.getCentreX(), 0.0f, false));
        g.fillRect (track);
    }

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle (track.getX(), sliderPos, trackWidth, juce::jmax (area.getBottom() - sliderPos, 0.0f), trackWidth / 2);

    const auto d = juce::jmin (16.0f, area.getWidth());
    const juce::Point<float> centre (area.getCentreX(), sliderPos);
    const auto thumb = juce::Rectangle<float> (d, d).withCentre (centre);
    g.setColour (Palette::black.withAlpha ((juce::uint8) 128));
    g.fillEllipse (thumb.translated (0.0f, 0.15f * d));

    const auto thumbColour = slider.findColour (juce::Slider::thumbColourId);
    g.setGradientFill (radialGradient (thumbColour.brighter (0.4f), centre - juce::Point<float> (0.3f * d, 0.3f * d),
                                       thumbColour.darker (0.3f), centre + juce::Point<float> (0.35f * d, 0.35f * d)));
    g.fillEllipse (thumb);

    g.setColour (Palette::white.withAlpha ((juce::uint8) 89));
    g.fillEllipse (centre.x - 0.28f * d, sliderPos - 0.32f * d, 0.32f * d, 0.32f * d);
}

void SkeuomorphicLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float startAngle, float endAngle, juce::Slider& slider)
{
    const auto fitWidth = (float) juce::jmax (width - 4, 0);
    const auto fitHeight = (float) juce::jmax (height - 4, 0);
    const auto size = juce::jmin (fitWidth, fitHeight);
    if (size <= 0.0f)
        return;

    const auto left = (float) x + 2.0f + (fitWidth - size) / 2;
    const auto top = (float) y + 2.0f + (fitHeight - size) / 2;
    const auto r = size / 2;
    const juce::Point<float> centre (left + r, top + r);
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);

    g.setColour (Palette::black.withAlpha ((juce::uint8) 140));
    g.fillEllipse (left, top + 0.12f * r, size, size);

    // Track, then the value arc over it; an empty arc would still leave a round cap.
    const auto trackThickness = 0.22f * r;
    const auto arcRadius = r - trackThickness / 2;
    const juce::PathStrokeType arcStroke (trackThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    arc.clear();
    arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (Palette::background.withAlpha ((juce::uint8) 230));
    g.strokePath (arc, arcStroke);

    if (angle != startAngle)
    {
        arc.clear();
        arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (arc, arcStroke);
    }

    // Body: a lit metal cap with its rim.
    const auto b = r - 1.1f * trackThickness;
    const auto body = juce::Rectangle<float> (2 * b, 2 * b).withCentre (centre);
    g.setGradientFill (radialGradient (Palette::panelFill.brighter (0.35f), centre - juce::Point<float> (0.4f * b, 0.4f * b),
                                       Palette::darkFill.darker (0.5f), centre + juce::Point<float> (0.5f * b, 0.5f * b)));
    g.fillEllipse (body);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 115));
    g.drawEllipse (body, juce::jmax (0.06f * b, 1.4f));

    const auto highlightRadius = 0.55f * b;
    const juce::Point<float> highlightCentre (centre.x - 0.35f * b, centre.y - 0.4f * b);
    g.setGradientFill (radialGradient (Palette::white.withAlpha ((juce::uint8) 82), highlightCentre,
                                       Palette::white.withAlpha ((juce::uint8) 0),
                                       highlightCentre + juce::Point<float> (highlightRadius, highlightRadius)));
    g.fillEllipse (juce::Rectangle<float> (2 * highlightRadius, 2 * highlightRadius).withCentre (highlightCentre));

    // Pointer, drawn pointing up from the origin and turned into place.
    const auto length = 0.88f * b;
    const auto thickness = juce::jmax (0.2f * b, 3.0f);
    const auto toKnob = juce::AffineTransform::rotation (angle).translated (centre);
    pointer.clear();
    pointer.addRoundedRectangle (-0.65f * thickness, -length, 1.3f * thickness, 0.7f * length, 0.65f * thickness);
    g.setColour (Palette::black.withAlpha ((juce::uint8) 128));
    g.fillPath (pointer, toKnob);

    pointer.clear();
    pointer.addRoundedRectangle (-0.5f * thickness, -length, thickness, 0.68f * length, 0.5f * thickness);
    g.setColour (Palette::accent);
    g.fillPath (pointer, toKnob);
}
