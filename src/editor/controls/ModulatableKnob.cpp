/*
 * Draws a rotary knob bound to one parameter and lets the user build, view and edit the modulation
 * routes that target it. The constructor attaches the slider, then takes a first copy of the
 * routes and their live source values, then starts the timer. On each tick, timerCallback copies
 * the route list again only when routeAccess reports a new version. It repaints only when the
 * routes or the live values of their sources have moved. paintOverChildren draws each route as an
 * arc, nested inward by ringSpacing, with a dot at the live modulated position. A drop, or an
 * action from the right-click menu, writes through routeAccess and then calls refreshRoutes, so
 * the next paint shows the change without waiting for the timer.
 */
#include "editor/controls/ModulatableKnob.h"

#include "editor/controls/UiTiming.h"
#include "editor/controls/ValueText.h"
#include "editor/look/FiniteOr.h"
#include "editor/look/ModSources.h"
#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"
#include "params/ModulationTargets.h"

namespace
{
    // A positive depth gets an explicit plus sign and one decimal, so 0.3 gives "+0.3" and -0.6
    // gives "-0.6"; zero gets no sign.
    juce::String depthText (float depth)
    {
        return (depth > 0.0f ? "+" : "") + juce::String (depth, 1);
    }
}

ModulatableKnob::ModulatableKnob (const ControlContext& context, const juce::String& id,
                                  const juce::String& caption, juce::uint32 colour)
    : routeAccess (context.routes),
      published (context.published),
      paramId (id),
      slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow)
{
    // A colour of 0 selects the palette accent; any other value is taken as a packed colour.
    const auto knobColour = colour != 0 ? juce::Colour (colour) : Palette::accent;
    slider.setColour (juce::Slider::rotarySliderFillColourId, knobColour);
    slider.setColour (juce::Slider::thumbColourId, knobColour);
    addAndMakeVisible (slider);
    // Right clicks on the slider reach mouseDown here, for the route menu.
    slider.addMouseListener (this, false);

    label.setText (caption, juce::dontSendNotification);
    label.setFont (getUiFont (textFloorHeight));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, Palette::cream);
    addAndMakeVisible (label);

    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (context.parameters, paramId, slider);
    // This must come after the attachment, which installs the parameter's own text functions on
    // the slider. applyTo replaces them only for parameters with a known kind.
    ValueText::applyTo (slider, paramId);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, ValueText::boxWidth, ValueText::boxHeight);
    // Calling this with an empty tooltip still gives a knob that cannot be a modulation target its
    // explanatory text, on every child as well.
    setTooltip ({});

    // Records the route version and the source values now, so that the first timer tick repaints
    // only if something has changed since construction.
    routesVersion = routeAccess.getModRouteVersion();
    routes = routeAccess.getRoutesForTarget (paramId);
    shownSourceValues = sourceValuesOfRoutes();
    startTimer (UiTiming::animationMs);
}

ModulatableKnob::~ModulatableKnob()
{
    // Stops the timer first, so no tick can run while the members are being destroyed.
    stopTimer();
    slider.removeMouseListener (this);
}

void ModulatableKnob::setTooltip (const juce::String& newTooltip)
{
    // trim removes the leading space that would be left when newTooltip is empty and the
    // not-a-target text is appended.
    const auto text = isModulationTarget() ? newTooltip : (newTooltip + " " + notATargetTooltip).trim();
    SettableTooltipClient::setTooltip (text);
    slider.setTooltip (text);
    label.setTooltip (text);

    // The slider's text box copies the slider's tooltip only when it is created.
    for (auto* child : slider.getChildren())
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (child))
            client->setTooltip (text);
}

bool ModulatableKnob::isModulationTarget() const
{
    // The parameter counts as a target only when its index in ModulationTargets is above zero.
    return ModulationTargets::indexOf (std::string_view (paramId.toRawUTF8())) > 0;
}

//==============================================================================
void ModulatableKnob::resized()
{
    auto area = getLocalBounds();
    // The caption takes captionHeight pixels from the top, or the whole height when the knob is
    // shorter than that.
    label.setBounds (area.removeFromTop (juce::jmin (getHeight(), captionHeight)));
    // The slider is inset by 4 px on every side. Width and height are clamped at 0, so a tiny knob
    // gets empty bounds rather than negative ones.
    slider.setBounds (area.getX() + 4, area.getY() + 4, juce::jmax (area.getWidth() - 8, 0), juce::jmax (area.getHeight() - 8, 0));
}

ModulatableKnob::RingGeometry ModulatableKnob::getRingGeometry()
{
    // The look and feel's slider layout gives the rotary area without the text box below it. It is
    // offset by the slider's position to get knob coordinates.
    const auto bounds = getLookAndFeel().getSliderLayout (slider).sliderBounds.toFloat();
    const auto rotary = slider.getRotaryParameters();

    RingGeometry geometry;
    geometry.centre = { (float) slider.getX() + bounds.getX() + bounds.getWidth() * 0.5f,
                        (float) slider.getY() + bounds.getY() + bounds.getHeight() * 0.5f };
    // For example, rotary bounds of 60 by 50 px give an outer radius of 25 - 2 = 23 px.
    geometry.outerRadius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f - 2.0f;
    geometry.rotaryRange = rotary.endAngleRadians - rotary.startAngleRadians;
    // A proportion that is not finite falls back to 0, which puts the value angle at the start of
    // the travel.
    const auto proportion = finiteOr ((float) slider.valueToProportionOfLength (slider.getValue()), 0.0f);
    geometry.valueAngle = rotary.startAngleRadians + proportion * geometry.rotaryRange;
    return geometry;
}

juce::Point<float> ModulatableKnob::getLiveDotCentre (const RingGeometry& geometry, int ring, float depth, float sourceValue)
{
    const auto radius = geometry.outerRadius - (float) (ringSpacing * ring);
    // The dot moves half the depth's share of the travel to each side of the value. With a depth
    // of 0.6, a range of 5 rad and a source value of 1, it sits 1.5 rad clockwise of the value. At
    // a source value of -1 it sits 1.5 rad anticlockwise, so the two extremes land on the ends of
    // the arc.
    const auto angle = geometry.valueAngle + depth * 0.5f * sourceValue * geometry.rotaryRange;
    // Uses sin for x and -cos for y because angles run clockwise from twelve o'clock and screen y
    // grows downward.
    return geometry.centre + juce::Point<float> (std::sin (angle) * radius, -std::cos (angle) * radius);
}

void ModulatableKnob::paintOverChildren (juce::Graphics& g)
{
    if (dragHighlight)
    {
        g.setColour (Palette::accent);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0), 6.0f, 2.0f);
    }

    if (routes.empty())
        return;

    const auto geometry = getRingGeometry();
    const juce::PathStrokeType arcStroke (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (size_t i = 0; i < routes.size(); ++i)
    {
        // With an outer radius of 23, ring 5 has a radius of 3 and ring 6 would have -1. The loop
        // therefore stops there and draws no further rings.
        const auto radius = geometry.outerRadius - (float) (ringSpacing * (int) i);
        if (radius <= 0.0f)
            break; // no room for this ring or any further in

        const auto& route = routes[i];
        const auto colour = getModSourceColour (route.source);
        // The arc covers |depth| times the travel and is centred on the value, so negative depths
        // draw the same arc as positive ones; only the dot's direction changes.
        const auto halfExtent = std::abs (route.depth) * 0.5f * geometry.rotaryRange;

        // The member path is cleared and refilled for each ring instead of making a new path on
        // every paint.
        ring.clear();
        ring.addCentredArc (geometry.centre.x, geometry.centre.y, radius, radius, 0.0f,
                            geometry.valueAngle - halfExtent, geometry.valueAngle + halfExtent, true);
        g.setColour (colour);
        g.strokePath (ring, arcStroke);

        // The source index is clamped before it indexes the published array. A live value that is
        // not finite is drawn as 0, which puts the dot on the value angle.
        const auto value = finiteOr (published.modSourceValues[(size_t) ModSources::clampIndex (route.source)].load (std::memory_order_relaxed), 0.0f);
        const auto dot = juce::Rectangle<float> (5.0f, 5.0f).withCentre (getLiveDotCentre (geometry, (int) i, route.depth, value));
        g.setColour (Palette::cream);
        g.fillEllipse (dot);
        g.setColour (colour);
        g.drawEllipse (dot, 1.0f);
    }
}

//==============================================================================
bool ModulatableKnob::refreshRoutes()
{
    // A version equal to the stored one means the route list is unchanged, so the copy is skipped.
    const auto version = routeAccess.getModRouteVersion();
    if (version == routesVersion)
        return false;

    routesVersion = version;
    routes = routeAccess.getRoutesForTarget (paramId);
    return true;
}

std::array<float, 4> ModulatableKnob::sourceValuesOfRoutes() const
{
    // Sources that have no route on this parameter stay at 0. This means a source with no route
    // never triggers a repaint by itself.
    std::array<float, 4> values {};
    for (const auto& route : routes)
    {
        const auto source = (size_t) ModSources::clampIndex (route.source);
        values[source] = published.modSourceValues[source].load (std::memory_order_relaxed);
    }
    return values;
}

void ModulatableKnob::timerCallback()
{
    const bool routesChanged = refreshRoutes();
    const auto values = sourceValuesOfRoutes();
    // Exact float comparison: any change in a routed source's value repaints, and a frozen source
    // costs nothing.
    if (routesChanged || values != shownSourceValues)
    {
        shownSourceValues = values;
        repaint();
    }
}

//==============================================================================
// A knob that no route can modulate takes no drop: no highlight, no ring.
bool ModulatableKnob::isInterestedInDragSource (const SourceDetails& details)
{
    // Rejects drags whose description does not parse as a modulation source, so those drags never
    // highlight the knob.
    return isModulationTarget() && ModSources::parseDragDescription (details.description.toString()).has_value();
}

void ModulatableKnob::itemDragEnter (const SourceDetails&)
{
    dragHighlight = true;
    repaint();
}

void ModulatableKnob::itemDragExit (const SourceDetails&)
{
    dragHighlight = false;
    repaint();
}

void ModulatableKnob::itemDropped (const SourceDetails& details)
{
    // Clears the highlight here as well, because the knob is repainted at the end of this method.
    dragHighlight = false;
    if (const auto source = ModSources::parseDragDescription (details.description.toString()))
        routeAccess.toggleModRoute (*source, paramId);

    // Copies the new routes at once, so the repaint below already shows the added or removed ring.
    refreshRoutes();
    repaint();
}

//==============================================================================
void ModulatableKnob::mouseDown (const juce::MouseEvent& event)
{
    // Only right clicks open the route menu; the slider handles left clicks on its own.
    if (! event.mods.isRightButtonDown())
        return;

    auto menu = createRouteMenu();
    // A knob with no routes shows no menu at all.
    if (menu.getNumItems() == 0)
        return;

    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition());
}

juce::PopupMenu ModulatableKnob::createRouteMenu()
{
    // Copies the routes again first, so the menu lists the current routes and depths.
    refreshRoutes();

    juce::PopupMenu menu;
    for (const auto& route : routes)
    {
        const int source = route.source;
        juce::PopupMenu depths;
        for (const auto choice : depthChoices)
            depths.addItem (depthText (choice), true, std::abs (route.depth - choice) < 0.001f,
                            [knob = SafePointer<ModulatableKnob> (this), source, choice]
                            {
                                if (knob != nullptr)
                                    knob->setDepth (source, choice);
                            });
        depths.addSeparator();
        depths.addItem ("Remove", [knob = SafePointer<ModulatableKnob> (this), source]
                        {
                            if (knob != nullptr)
                                knob->removeRoute (source);
                        });

        // The submenu title shows the depth with two decimals, for example "ENV 1 (depth 0.30)".
        menu.addSubMenu (ModSources::getMenuName (source) + " (depth " + juce::String (route.depth, 2) + ")", depths);
    }
    return menu;
}

void ModulatableKnob::setDepth (int source, float depth)
{
    // Depths are clamped into -1..1 before they are stored.
    routeAccess.setModRouteDepth (source, paramId, juce::jlimit (-1.0f, 1.0f, depth));
    refreshRoutes();
    repaint();
}

void ModulatableKnob::removeRoute (int source)
{
    routeAccess.removeModRoute (source, paramId);
    refreshRoutes();
    repaint();
}
