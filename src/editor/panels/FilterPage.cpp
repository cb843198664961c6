/*
 * Builds one filter's page: five modulatable knobs with tooltips and three buttons that route a
 * source into this filter. The filter index fixes the page's name and its route value, 1 for
 * Filter A and 2 for Filter B. A button click only passes the source index to onRouteClicked; the
 * panel changes the parameter and then calls showRoutes, which lights the buttons whose route
 * matches.
 */
#include "editor/panels/FilterPage.h"

#include "editor/look/Palette.h"
#include "editor/controls/PanelControls.h"
#include "params/ParamIds.h"

namespace
{
    constexpr int buttonInset = 2;

    const char* const filterNames[] = { "Filter A", "Filter B" };
    const char* const sourceButtonTexts[] = { "Osc1", "Osc2", "Sub" };
    const char* const sourceRouteTexts[] = { "Route Osc 1 into ", "Route Osc 2 into ", "Route Sub into " };

    // After the filter's name.
    const char* const knobTooltips[] = { "'s cutoff frequency.", "'s resonance.", "'s own envelope pushing the cutoff.",
                                         "'s own envelope decay time.", "'s post-filter overdrive." };

    // Asserts in debug builds and clamps otherwise, so a bad index still picks Filter A or B
    // instead of reading past the name and id tables.
    int clampedFilter (int filter)
    {
        jassert (filter == 0 || filter == 1);
        return juce::jlimit (0, 1, filter);
    }

    const ParamId::FilterIds& filterIdsOf (int filter)
    {
        return ParamId::filters[(size_t) clampedFilter (filter)];
    }
}

// Filter 0 gets route value 1 and filter 1 gets 2; the clamp keeps these and the name in range.
FilterPage::FilterPage (const ControlContext& context, int filter)
    : routeValue (clampedFilter (filter) + 1),
      name (filterNames[clampedFilter (filter)]),
      cutoff (context, filterIdsOf (filter).cutoff, "Cutoff"),
      resonance (context, filterIdsOf (filter).resonance, "Reso"),
      envMod (context, filterIdsOf (filter).envMod, "Env Mod"),
      decay (context, filterIdsOf (filter).decay, "Decay"),
      drive (context, filterIdsOf (filter).drive, "Drive")
{
    const auto knobs = getKnobs();
    // The five tooltip tails follow getKnobs order, giving, for example, "Filter A's cutoff
    // frequency."
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i]->setTooltip (name + knobTooltips[i]);

    for (int source = 0; source < numSources; ++source)
    {
        auto& button = routeButtons[(size_t) source];
        button.setButtonText (sourceButtonTexts[source]);
        button.setColour (juce::TextButton::buttonOnColourId, Palette::accent);
        button.setTooltip (sourceRouteTexts[source] + name
                           + " (exclusive with the other filter). Off on both = dry, bypasses filtering entirely.");
        // The source index is captured by value. Without a handler, a click does nothing.
        button.onClick = [this, source]
        {
            if (onRouteClicked != nullptr)
                onRouteClicked (source);
        };
    }
}

void FilterPage::addTo (juce::Component& parent)
{
    for (auto* knob : getKnobs())
        parent.addAndMakeVisible (knob);
    for (auto& button : routeButtons)
        parent.addAndMakeVisible (button);
}

void FilterPage::setVisible (bool shouldBeVisible)
{
    for (auto* knob : getKnobs())
        knob->setVisible (shouldBeVisible);
    for (auto& button : routeButtons)
        button.setVisible (shouldBeVisible);
}

void FilterPage::setBounds (juce::Rectangle<int> routeRow, juce::Rectangle<int> knobRow)
{
    // Integer division; any leftover pixels stay empty at the right.
    const int routeColumn = routeRow.getWidth() / numSources;
    for (auto& button : routeButtons)
        button.setBounds (routeRow.removeFromLeft (routeColumn).reduced (buttonInset, 0));

    const auto knobs = getKnobs();
    const int knobColumn = knobRow.getWidth() / (int) knobs.size();
    for (auto* knob : knobs)
        knob->setBounds (knobRow.removeFromLeft (knobColumn));
}

void FilterPage::showRoutes (const std::array<int, numSources>& routes)
{
    // Set without notification so lighting a button does not count as a click. A route that
    // matches neither filter leaves every button dark.
    for (size_t source = 0; source < routes.size(); ++source)
        routeButtons[source].setToggleState (routes[source] == routeValue, juce::dontSendNotification);
}
