#pragma once

#include "editor/controls/ControlContext.h"
#include "editor/controls/ModulatableKnob.h"

#include <array>
#include <functional>

// One filter's page of the filter panel: its five knobs and the three
// buttons that route Osc 1, Osc 2 and Sub into this filter. The page only
// shows the routing; the panel decides what a click changes.
class FilterPage
{
public:
    static constexpr int numSources = 3; // Osc 1, Osc 2, Sub

    /** filter 0 is Filter A (route value 1), 1 is Filter B (route value 2). */
    FilterPage (const ControlContext& context, int filter);

    /** What a source's route parameter holds while it feeds this filter. */
    int getRouteValue() const noexcept { return routeValue; }
    const juce::String& getName() const noexcept { return name; }

    /** Cutoff, Reso, Env Mod, Decay, Drive. */
    std::array<ModulatableKnob*, 5> getKnobs() noexcept { return { &cutoff, &resonance, &envMod, &decay, &drive }; }
    juce::TextButton& getRouteButton (int source) noexcept { return routeButtons[(size_t) juce::jlimit (0, numSources - 1, source)]; }

    /** Called with the source index when one of the route buttons is clicked. */
    std::function<void (int source)> onRouteClicked;

    void addTo (juce::Component& parent);
    void setVisible (bool shouldBeVisible);
    void setBounds (juce::Rectangle<int> routeRow, juce::Rectangle<int> knobRow);

    /** Lights the buttons of the sources whose route is this filter. */
    void showRoutes (const std::array<int, numSources>& routes);

private:
    const int routeValue;
    const juce::String name;
    ModulatableKnob cutoff, resonance, envMod, decay, drive;
    std::array<juce::TextButton, numSources> routeButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPage)
};
