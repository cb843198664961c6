#pragma once

#include "editor/controls/ControlContext.h"
#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/look/StaticBackdrop.h"
#include "editor/panels/FilterPage.h"

#include <array>

// Filter A and Filter B on two pages behind the tabs "A" and "B". Each page
// routes Osc 1, Osc 2 and Sub into its filter; a source feeds at most one
// filter, so lighting it on one page takes it off the other, and clicking a
// lit button sends the source past both filters. Dots on each tab show which
// sources feed that filter whichever page is shown.
class FilterPanel : public juce::Component,
                    public StaticBackdrop,
                    public juce::Timer
{
public:
    explicit FilterPanel (const ControlContext& context);
    ~FilterPanel() override;

    static constexpr int designWidth = 747, designHeight = 180;

    /** 0 shows Filter A's controls, 1 Filter B's. */
    void showPage (int page);
    int getCurrentPage() const noexcept { return currentPage; }

    /** Lights the route buttons from the route parameters; also run by the timer,
        so routing changed by presets, the randomizer or automation shows. */
    void refreshRouteButtons();

    /** The route value a click on a source's button writes: dry when the source
        already feeds this page's filter, else this filter. */
    static int routeAfterClick (int currentRoute, int pageRouteValue) noexcept;

    /** Where the routing dot of a source (0 Osc 1, 1 Osc 2, 2 Sub) sits on a tab. */
    static juce::Rectangle<float> routingDot (juce::Rectangle<int> tab, int source);

    FilterPage& getPage (int page) noexcept { return page == 0 ? pageA : pageB; }
    juce::TextButton& getTab (int page) noexcept { return page == 0 ? tabA : tabB; }
    juce::ToggleButton& getLockButton() noexcept { return lock; }

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
    /** The routing dots, over the tab buttons they sit on. */
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    using Routes = std::array<int, FilterPage::numSources>;

    Routes readRoutes() const;
    void routeClicked (const FilterPage& page, int source);
    void paintRoutingDots (juce::Graphics&, juce::Rectangle<int> tab, int tabRouteValue) const;

    LockButtonLookAndFeel lockLook;
    std::array<juce::RangedAudioParameter*, FilterPage::numSources> routeParameters;
    std::array<const std::atomic<float>*, FilterPage::numSources> routeValues;
    FilterPage pageA, pageB;
    int currentPage = 0;
    juce::TextButton tabA { "A" }, tabB { "B" };
    std::array<juce::Rectangle<int>, 2> tabAreas;
    juce::ToggleButton lock { "Lock" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> lockAttachment;
    Routes shownRoutes { -1, -1, -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPanel)
};
