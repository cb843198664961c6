/*
 * Implements the editor's main look: default colours set once in the constructor, gradient-drawn
 * text and toggle buttons, combo boxes with a narrow arrow zone, and knob and linear slider
 * drawing. No font size is fixed. placeButtonText, getComboBoxFont and getLabelFont each ask
 * TextFit for a font that fits the width the text is drawn in. The font queries and the draw
 * methods share those helpers, so measured and painted text agree. Every knob part takes its place
 * from knobGeometry. The paths arc and pointer are reused between paints and cleared before each
 * use. drawRotarySlider paints the static knob parts through drawRotaryBackdrop except for sliders
 * that are a StaticBackdrop.
 */
#include "editor/look/SkeuomorphicLookAndFeel.h"

#include "editor/look/Palette.h"
#include "editor/look/StaticBackdrop.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr float buttonCorner = 4.0f;
    // Outline alpha on hover; without hover, text buttons use 128 and toggles 140.
    constexpr juce::uint8 outlineAlphaHighlighted = 230;

    // Texts keep this far from a button's sides; a box's text starts textInset in
    // and its arrow takes the last arrowZoneWidth (the framework's own takes 30).
    constexpr int buttonTextInset = 4;
    // comboArrowWidth is the span of the chevron drawn at the middle of the arrow zone.
    constexpr int comboTextInset = 4, comboArrowZoneWidth = 18, comboArrowWidth = 8;
    constexpr float comboCorner = 3.0f;

    // The preferred text height before fitting. Toggles take 60% of the height inside a one-pixel
    // margin, at most 14: a 24 px toggle gives 13.2. Other buttons take the height less 6 within
    // 0..16: a 20 px button gives 14.
    float preferredButtonTextHeight (const juce::Button& button)
    {
        if (dynamic_cast<const juce::ToggleButton*> (&button) != nullptr)
            return juce::jmin (0.6f * (float) juce::jmax (button.getHeight() - 2, 0), 14.0f);
        return (float) juce::jlimit (0, 16, button.getHeight() - 6);
    }

    // The current text comes first, then every item's text, so one height can be chosen for all of
    // them, including a current text that is no item.
    juce::StringArray itemTexts (const juce::ComboBox& box)
    {
        juce::StringArray texts (box.getText());
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }

    // Both points have x 0, so the colour changes only along y.
    juce::ColourGradient verticalGradient (juce::Colour top, float topY, juce::Colour bottom, float bottomY)
    {
        return juce::ColourGradient (top, 0.0f, topY, bottom, 0.0f, bottomY, false);
    }

    // Radial: inner at centre, outer at the distance from centre to edge.
    juce::ColourGradient radialGradient (juce::Colour inner, juce::Point<float> centre,
                                         juce::Colour outer, juce::Point<float> edge)
    {
        return juce::ColourGradient (inner, centre, outer, edge, true);
    }

    // Where a knob's parts go in the area a slider gives its look.
    struct KnobGeometry
    {
        float left = 0.0f, top = 0.0f, size = 0.0f, r = 0.0f;
        juce::Point<float> centre;
        float trackThickness = 0.0f, arcRadius = 0.0f;

        juce::PathStrokeType arcStroke() const
        {
            return { trackThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
        }
    };

    // Fits the largest square into area less 2 px on each side, centred. The track is 22% of the
    // radius thick, and its arc radius is pulled in by half that so the stroke's outer edge meets
    // the knob's edge. A 48 by 60 area gives fit 44 by 56, size 44, top 8 below y, r 22, track
    // 4.84, arcRadius 19.58.
    KnobGeometry knobGeometry (juce::Rectangle<int> area)
    {
        const auto fitWidth = (float) juce::jmax (area.getWidth() - 4, 0);
        const auto fitHeight = (float) juce::jmax (area.getHeight() - 4, 0);

        KnobGeometry knob;
        knob.size = juce::jmin (fitWidth, fitHeight);
        knob.left = (float) area.getX() + 2.0f + (fitWidth - knob.size) / 2;
        knob.top = (float) area.getY() + 2.0f + (fitHeight - knob.size) / 2;
        knob.r = knob.size / 2;
        knob.centre = { knob.left + knob.r, knob.top + knob.r };
        knob.trackThickness = 0.22f * knob.r;
        knob.arcRadius = knob.r - knob.trackThickness / 2;
        return knob;
    }
}

// Defaults for every component using this look; a colour a component sets on itself takes
// precedence.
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

    // Sliders that choose no colours of their own: the framework's blue would
    // read as LFO 1's colour, which marks modulation everywhere else.
    setColour (juce::Slider::thumbColourId, Palette::accent);
    // Linear slider fills are the deep accent at alpha 153.
    setColour (juce::Slider::trackColourId, Palette::accentDeep.withAlpha ((juce::uint8) 153));
}

//==============================================================================
void SkeuomorphicLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour& backgroundColour,
                                                    bool highlighted, bool down)
{
    // One pixel less than the button, so the fill drawn at offset 0.5 stays inside it.
    const auto w = (float) juce::jmax (button.getWidth() - 1, 0);
    const auto h = (float) juce::jmax (button.getHeight() - 1, 0);
    const bool on = button.getToggleState();
    // Only a toggled-on button uses the colour it is given; an off button is always panel fill.
    const auto base = on ? backgroundColour : Palette::panelFill;

    // Pressed flattens the gradient: no brightened top and less darkening at the bottom.
    const auto top = down ? base : base.brighter (0.15f);
    const auto bottom = base.darker (down ? 0.1f : 0.25f);
    g.setGradientFill (verticalGradient (top, 0.5f, bottom, h + 0.5f));
    g.fillRoundedRectangle (0.5f, 0.5f, w, h, buttonCorner);

    const auto outline = on ? Palette::accent.brighter (0.4f) : Palette::dimText;
    g.setColour (outline.withAlpha (highlighted ? outlineAlphaHighlighted : (juce::uint8) 128));
    // The outline sits half a pixel further in than the fill, with sizes clamped at zero.
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), buttonCorner, 1.0f);
}

// The framework's height argument is ignored; the font is the one drawButtonText paints with, so
// its measurements match the painted text.
juce::Font SkeuomorphicLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    return placeButtonText (button).font;
}

TextFit::Placed SkeuomorphicLookAndFeel::placeButtonText (juce::Button& button)
{
    // The text must fit the button width less buttonTextInset on each side, clamped at zero.
    const auto width = (float) juce::jmax (button.getWidth() - 2 * buttonTextInset, 0);
    return { button.getButtonText(), TextFit::fontFor (button.getButtonText(), preferredButtonTextHeight (button), width), width };
}

void SkeuomorphicLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    // A disabled button's text is drawn at half alpha.
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (placeButtonText (button).font);
    // Drawn in the same reduced width that placeButtonText measured; the final true lets the text
    // end in an ellipsis if it still does not fit.
    g.drawText (button.getButtonText(), button.getLocalBounds().reduced (buttonTextInset, 0),
                juce::Justification::centred, true);
}

void SkeuomorphicLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                bool highlighted, bool down)
{
    const auto w = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto h = (float) juce::jmax (button.getHeight() - 2, 0);
    const bool on = button.getToggleState();

    // On: an accent gradient. Off: panel fill fading to the background colour.
    const auto top = on ? Palette::accent.brighter (0.15f) : Palette::panelFill;
    const auto bottom = on ? Palette::accentDeep.darker (0.1f) : Palette::background;
    g.setGradientFill (verticalGradient (top, 1.0f, bottom, h + 1.0f));
    g.fillRoundedRectangle (1.0f, 1.0f, w, h, buttonCorner);

    const auto outline = on ? Palette::accent.brighter (0.4f) : Palette::dimText;
    g.setColour (outline.withAlpha (highlighted ? outlineAlphaHighlighted : (juce::uint8) 140));
    // The outline is inset to 1.5 px so its 1.2 px stroke stays within the fill.
    g.drawRoundedRectangle (1.5f, 1.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), buttonCorner, 1.2f);

    // A press is a dark wash over the whole button, painted before the text so the text stays on
    // top.
    if (down)
    {
        g.setColour (Palette::black.withAlpha ((juce::uint8) 38));
        g.fillRect (button.getLocalBounds());
    }

    // Dark text on the lit button, cream at alpha 217 on the unlit one.
    g.setColour (on ? Palette::background : Palette::cream.withAlpha ((juce::uint8) 217));
    g.setFont (placeButtonText (button).font);
    // The same area placeButtonText measured: the button width less the inset on each side.
    g.drawText (button.getButtonText(), buttonTextInset, 0, juce::jmax (button.getWidth() - 2 * buttonTextInset, 0),
                button.getHeight(), juce::Justification::centred, true);
}

//==============================================================================
juce::Font SkeuomorphicLookAndFeel::getPopupMenuFont()
{
    // Popup menus use one fixed 15 px font whatever box opened them.
    return getUiFont (15.0f);
}

juce::Font SkeuomorphicLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The preferred height follows the box height as on text buttons (height less 6, within
    // 0..16); TextFit then gets every item's text and the width the label has for it.
    const auto preferred = (float) juce::jlimit (0, 16, box.getHeight() - 6);
    return getUiFont (TextFit::heightFor (itemTexts (box), preferred, comboBoxTextWidth (box)));
}

float SkeuomorphicLookAndFeel::comboBoxTextWidth (const juce::ComboBox& box)
{
    // The label's width from positionComboBoxText less its border insets: a 120 px box leaves 120
    // − 18 − 1 − 8 = 93.
    return (float) juce::jmax (box.getWidth() - comboArrowZoneWidth - 1 - 2 * comboTextInset, 0);
}

void SkeuomorphicLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                            int, int, int, int, juce::ComboBox& box)
{
    const juce::Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds, comboCorner);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), comboCorner, 1.0f);

    // The arrow zone is the rightmost comboArrowZoneWidth pixels, or the whole box if it is
    // narrower.
    const auto arrowZone = bounds.withTrimmedLeft ((float) juce::jmax (width - comboArrowZoneWidth, 0));
    const auto centre = arrowZone.getCentre();
    juce::Path arrow;
    // A chevron 8 px wide and 4.5 px tall around the zone's centre.
    arrow.startNewSubPath (centre.x - comboArrowWidth / 2.0f, centre.y - 2.0f);
    arrow.lineTo (centre.x, centre.y + 2.5f);
    arrow.lineTo (centre.x + comboArrowWidth / 2.0f, centre.y - 2.0f);
    // The arrow fades to alpha 0.2 on a disabled box.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

void SkeuomorphicLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label starts one pixel in and stops at the arrow zone. Its scale is pinned at 1, so long
    // text is cut with an ellipsis rather than squeezed, which is what ShownText::cutOf reports
    // for it.
    label.setBounds (1, 1, juce::jmax (box.getWidth() - comboArrowZoneWidth - 1, 0), juce::jmax (box.getHeight() - 2, 0));
    label.setBorderSize ({ 0, comboTextInset, 0, comboTextInset });
    label.setMinimumHorizontalScale (1.0f);
    // The label gets the box's fitted font, so the label and the box agree.
    label.setFont (getComboBoxFont (box));
}

juce::Font SkeuomorphicLookAndFeel::getLabelFont (juce::Label& label)
{
    // A label inside a combo box takes the box's font, fitted to all its items rather than to the
    // current text alone.
    if (auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent()))
        return getComboBoxFont (*box);

    const auto& font = label.getFont();
    const auto width = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    // Any other label keeps its own height and boldness as the preferred font and fits its text
    // into the width inside its border.
    return TextFit::fontFor (label.getText(), font.getHeight(), width, font.isBold());
}

//==============================================================================
void SkeuomorphicLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    // Only the plain vertical and horizontal styles are drawn here; every other linear style goes
    // to LookAndFeel_V4.
    if (style == juce::Slider::LinearVertical)
        drawVerticalSlider (g, area, sliderPos, slider);
    else if (style == juce::Slider::LinearHorizontal)
        drawHorizontalSlider (g, area, sliderPos, slider);
    else
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void SkeuomorphicLookAndFeel::drawHorizontalSlider (juce::Graphics& g, juce::Rectangle<float> area,
                                                    float sliderPos, juce::Slider& slider)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    // A recessed track with a visible edge, filled up to the thumb: the same
    // parts as the vertical sliders, laid on their side.
    const auto trackHeight = juce::jmin (0.28f * area.getHeight(), 6.0f);
    // The track is 28% of the height, at most 6 px, full width and centred vertically.
    const juce::Rectangle<float> track (area.getX(), area.getCentreY() - trackHeight / 2, area.getWidth(), trackHeight);
    g.setColour (Palette::background);
    g.fillRoundedRectangle (track, trackHeight / 2);
    g.setColour (Palette::dimText.withAlpha ((juce::uint8) 128));
    g.drawRoundedRectangle (track.expanded (0.5f), trackHeight / 2, 1.0f);

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // The fill ends at the thumb, clamped to the track so a position outside it draws no overhang.
    g.fillRoundedRectangle (track.withRight (juce::jlimit (track.getX(), track.getRight(), sliderPos)), trackHeight / 2);

    // The thumb is 16 px across, or the area height if that is less.
    drawThumb (g, { sliderPos, area.getCentreY() }, juce::jmin (16.0f, area.getHeight()),
               slider.findColour (juce::Slider::thumbColourId));
}

void SkeuomorphicLookAndFeel::drawThumb (juce::Graphics& g, juce::Point<float> centre, float d, juce::Colour colour)
{
    // A shadow 15% of the diameter lower, a body lit from the upper left, then a white highlight
    // spot.
    const auto thumb = juce::Rectangle<float> (d, d).withCentre (centre);
    g.setColour (Palette::black.withAlpha ((juce::uint8) 128));
    g.fillEllipse (thumb.translated (0.0f, 0.15f * d));

    g.setGradientFill (radialGradient (colour.brighter (0.4f), centre - juce::Point<float> (0.3f * d, 0.3f * d),
                                       colour.darker (0.3f), centre + juce::Point<float> (0.35f * d, 0.35f * d)));
    g.fillEllipse (thumb);

    g.setColour (Palette::white.withAlpha ((juce::uint8) 89));
    g.fillEllipse (centre.x - 0.28f * d, centre.y - 0.32f * d, 0.32f * d, 0.32f * d);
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
        // arc is reused here as the track's clip shape. Inside it, a shadow runs from the track's
        // left edge (alpha 153) to clear at its centre line.
        arc.clear();
        arc.addRoundedRectangle (track, trackWidth / 2);
        g.reduceClipRegion (arc);
        g.setGradientFill (juce::ColourGradient (Palette::black.withAlpha ((juce::uint8) 153), track.getX(), 0.0f,
                                                 Palette::black.withAlpha ((juce::uint8) 0), track.getCentreX(), 0.0f, false));
        g.fillRect (track);
    }

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // Filled from the thumb down to the bottom, so the lit part grows upward as the value rises;
    // the height is clamped at zero.
    g.fillRoundedRectangle (track.getX(), sliderPos, trackWidth, juce::jmax (area.getBottom() - sliderPos, 0.0f), trackWidth / 2);

    drawThumb (g, { area.getCentreX(), sliderPos }, juce::jmin (16.0f, area.getWidth()),
               slider.findColour (juce::Slider::thumbColourId));
}

// The knob's static parts: a shadow 12% of the radius below the knob and the dark track arc from
// the start to the end angle.
void SkeuomorphicLookAndFeel::drawRotaryBackdrop (juce::Graphics& g, juce::Rectangle<int> area, float startAngle, float endAngle)
{
    const auto knob = knobGeometry (area);
    if (knob.size <= 0.0f)
        return;

    g.setColour (Palette::black.withAlpha ((juce::uint8) 140));
    g.fillEllipse (knob.left, knob.top + 0.12f * knob.r, knob.size, knob.size);

    arc.clear();
    arc.addCentredArc (knob.centre.x, knob.centre.y, knob.arcRadius, knob.arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (Palette::background.withAlpha ((juce::uint8) 230));
    g.strokePath (arc, knob.arcStroke());
}

void SkeuomorphicLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float startAngle, float endAngle, juce::Slider& slider)
{
    const juce::Rectangle<int> area (x, y, width, height);
    const auto knob = knobGeometry (area);
    if (knob.size <= 0.0f)
        return;

    // A slider with a backdrop of its own paints the shadow and track itself, or the window has them cached.
    if (dynamic_cast<StaticBackdrop*> (&slider) == nullptr)
        drawRotaryBackdrop (g, area, startAngle, endAngle);

    const auto centre = knob.centre;
    // sliderPos is the travel as 0..1: with start −2.4 and end 2.4, a position of 0.25 gives −2.4
    // + 0.25 × 4.8 = −1.2.
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);

    // The value arc over the track; an empty arc would still leave a round cap.
    if (angle != startAngle)
    {
        arc.clear();
        arc.addCentredArc (centre.x, centre.y, knob.arcRadius, knob.arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (arc, knob.arcStroke());
    }

    // Body: a lit metal cap with its rim.
    const auto b = knob.r - 1.1f * knob.trackThickness;
    const auto body = juce::Rectangle<float> (2 * b, 2 * b).withCentre (centre);
    g.setGradientFill (radialGradient (Palette::panelFill.brighter (0.35f), centre - juce::Point<float> (0.4f * b, 0.4f * b),
                                       Palette::darkFill.darker (0.5f), centre + juce::Point<float> (0.5f * b, 0.5f * b)));
    g.fillEllipse (body);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 115));
    // The accent rim is at least 1.4 px.
    g.drawEllipse (body, juce::jmax (0.06f * b, 1.4f));

    const auto highlightRadius = 0.55f * b;
    const juce::Point<float> highlightCentre (centre.x - 0.35f * b, centre.y - 0.4f * b);
    g.setGradientFill (radialGradient (Palette::white.withAlpha ((juce::uint8) 82), highlightCentre,
                                       Palette::white.withAlpha ((juce::uint8) 0),
                                       highlightCentre + juce::Point<float> (highlightRadius, highlightRadius)));
    g.fillEllipse (juce::Rectangle<float> (2 * highlightRadius, 2 * highlightRadius).withCentre (highlightCentre));

    // Pointer, drawn pointing up from the origin and turned into place.
    const auto length = 0.88f * b;
    // The pointer is at least 3 px thick, so it stays visible on small knobs.
    const auto thickness = juce::jmax (0.2f * b, 3.0f);
    // Rotation comes before translation: the pointer is built pointing up from the origin, turned
    // clockwise by angle, then moved to the knob's centre.
    const auto toKnob = juce::AffineTransform::rotation (angle).translated (centre);
    pointer.clear();
    // The shadow pointer is wider (1.3 × thickness) and runs from the tip through 70% of the
    // length. The accent pointer drawn over it is 1 × thickness and 68% long, so the shadow shows
    // around it.
    pointer.addRoundedRectangle (-0.65f * thickness, -length, 1.3f * thickness, 0.7f * length, 0.65f * thickness);
    g.setColour (Palette::black.withAlpha ((juce::uint8) 128));
    g.fillPath (pointer, toKnob);

    pointer.clear();
    pointer.addRoundedRectangle (-0.5f * thickness, -length, thickness, 0.68f * length, 0.5f * thickness);
    g.setColour (Palette::accent);
    g.fillPath (pointer, toKnob);
}
