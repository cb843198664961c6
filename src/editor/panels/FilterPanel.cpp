/*
 * Holds the pages of both filters behind two tabs, with a lock, and writes the three sources'
 * route parameters. Each route holds a page's route value while the source feeds that filter, and
 * a click on a lit button sets it to 0. routeClicked toggles the route, writes it in one host
 * gesture and refreshes. A timer re-reads the raw values so host or preset changes also light the
 * buttons and redraw the dots under the tabs. Both pages share the same rows, and showPage makes
 * only one visible.
 */
#include "editor/panels/FilterPanel.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/controls/PanelControls.h"
#include "params/ParamIds.h"

namespace
{
    constexpr int filterMargin = 7;
    constexpr int filterHeaderHeight = 24, filterLockWidth = 26, lockGap = 4, filterTabInset = 2;
    constexpr int filterRowGap = 4, routeRowHeight = 22, filterKnobRowHeight = 84;

    constexpr float dotSize = 4.0f, dotSpacing = 6.0f;
    // The first dot starts 8 px left of a tab's centre and 6 px above its bottom.
    constexpr int dotsLeftOfCentre = 8, dotsAboveBottom = 6;

    // The same source order as FilterPage's buttons.
    const char* const routeIds[] = { ParamId::osc1Route, ParamId::osc2Route, ParamId::subRoute };
}

FilterPanel::FilterPanel (const ControlContext& context)
    : pageA (context, 0),
      pageB (context, 1)
{
    auto& parameters = context.parameters;
    for (size_t source = 0; source < routeParameters.size(); ++source)
    {
        // The parameter object is used for writes with gestures, and the raw atomic is used for
        // cheap reads from the timer.
        routeParameters[source] = parameters.getParameter (routeIds[source]);
        routeValues[source] = parameters.getRawParameterValue (routeIds[source]);
        jassert (routeParameters[source] != nullptr && routeValues[source] != nullptr);
    }

    for (auto* page : { &pageA, &pageB })
    {
        page->addTo (*this);
        // Each page's handler passes that page along, so the click uses its route value.
        page->onRouteClicked = [this, page] (int source) { routeClicked (*page, source); };
    }

    const char* const tabTooltips[] = { "Show Filter A's controls.", "Show Filter B's controls." };
    for (int page = 0; page < 2; ++page)
    {
        auto& tab = getTab (page);
        tab.setClickingTogglesState (true);
        // The shared radio group lets only one tab stay lit.
        tab.setRadioGroupId (RadioGroups::filterTabs);
        tab.setColour (juce::TextButton::buttonOnColourId, Palette::accent);
        tab.setTooltip (tabTooltips[page]);
        tab.onClick = [this, page] { showPage (page); };
        addAndMakeVisible (tab);
    }
    tabA.setToggleState (true, juce::dontSendNotification);

    // The returned attachment is kept as a member so the lock stays bound to its parameter.
    lockAttachment = PanelControls::addLock (*this, lock, lockLook, parameters, ParamId::filterLocked,
                                             "Locks this panel (both filters) so the Randomizer never touches it.");

    // Also runs resized, so tabs, pages and the dot areas get their bounds.
    showPage (0);
    // Lights the buttons before the first timer tick.
    refreshRouteButtons();
    startTimer (UiTiming::settingsMs);
}

FilterPanel::~FilterPanel()
{
    // Stopped first so no refresh runs while members are destroyed, and the lock's look-and-feel
    // is cleared before lockLook can be destroyed.
    stopTimer();
    lock.setLookAndFeel (nullptr);
}

//==============================================================================
void FilterPanel::showPage (int page)
{
    // Any value other than 1 shows Filter A.
    currentPage = page == 1 ? 1 : 0;
    pageA.setVisible (currentPage == 0);
    pageB.setVisible (currentPage == 1);
    tabA.setToggleState (currentPage == 0, juce::dontSendNotification);
    tabB.setToggleState (currentPage == 1, juce::dontSendNotification);
    resized();
}

FilterPanel::Routes FilterPanel::readRoutes() const
{
    // The plain value rounded, so a host or file that stores 1.6 means Filter B.
    Routes routes;
    for (size_t source = 0; source < routes.size(); ++source)
        routes[source] = routeValues[source] != nullptr ? juce::roundToInt (routeValues[source]->load (std::memory_order_relaxed)) : 0;
    return routes;
}

void FilterPanel::refreshRouteButtons()
{
    const auto routes = readRoutes();
    pageA.showRoutes (routes);
    pageB.showRoutes (routes);

    // Only the tab areas hold the dots, so only they are repainted, and only when a route changed.
    if (routes != shownRoutes)
    {
        shownRoutes = routes;
        repaint (tabAreas[0].getUnion (tabAreas[1]));
    }
}

void FilterPanel::timerCallback()
{
    refreshRouteButtons();
}

int FilterPanel::routeAfterClick (int currentRoute, int pageRouteValue) noexcept
{
    // Clicking the lit filter turns the source off; otherwise the source moves here. For example,
    // current 2 clicked on Filter A's page gives 1, so a source never feeds both filters.
    return currentRoute == pageRouteValue ? 0 : pageRouteValue;
}

void FilterPanel::routeClicked (const FilterPage& page, int source)
{
    const auto index = (size_t) juce::jlimit (0, FilterPage::numSources - 1, source);
    auto* parameter = routeParameters[index];
    if (parameter == nullptr)
        return;

    // The current route is read from the parameter, not from the button's toggle state.
    const auto route = routeAfterClick (readRoutes()[index], page.getRouteValue());

    // One gesture per click, as hosts in touch or latch mode expect of every edit.
    parameter->beginChangeGesture();
    // convertTo0to1 maps the plain route, such as 2, to the normalised value the host expects.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) route));
    parameter->endChangeGesture();
    // Updates the buttons at once instead of on the next timer tick.
    refreshRouteButtons();
}

//==============================================================================
void FilterPanel::resized()
{
    auto inner = getLocalBounds().reduced (filterMargin);

    auto header = inner.removeFromTop (filterHeaderHeight);
    lock.setBounds (header.removeFromRight (filterLockWidth));
    header.removeFromRight (lockGap);
    // The tabs split what remains of the header after the lock and its gap.
    const auto tabLeft = header.removeFromLeft (header.getWidth() / 2);
    // Kept for painting the dots and for the repaint region.
    tabAreas = { tabLeft.reduced (filterTabInset, 0), header.reduced (filterTabInset, 0) };
    tabA.setBounds (tabAreas[0]);
    tabB.setBounds (tabAreas[1]);

    inner.removeFromTop (filterRowGap);
    const auto routeRow = inner.removeFromTop (routeRowHeight);
    inner.removeFromTop (filterRowGap);
    const auto knobRow = inner.removeFromTop (filterKnobRowHeight);

    // Both pages get the same rows; only the visible one shows.
    pageA.setBounds (routeRow, knobRow);
    pageB.setBounds (routeRow, knobRow);
}

//==============================================================================
juce::Rectangle<float> FilterPanel::routingDot (juce::Rectangle<int> tab, int source)
{
    // For example, a tab at x 100 that is 120 wide gives x0 = 152, so the dots sit at 152, 158 and
    // 164 and span 152 to 168, centred on 160.
    const auto x0 = (float) (tab.getX() + tab.getWidth() / 2 - dotsLeftOfCentre);
    const auto y0 = (float) (tab.getBottom() - dotsAboveBottom);
    return { x0 + dotSpacing * (float) source, y0, dotSize, dotSize };
}

void FilterPanel::paintBackdrop (juce::Graphics& g)
{
    drawPanelBackdrop (g, getLocalBounds().toFloat(), BackdropStyles::panel);
}

void FilterPanel::paint (juce::Graphics& g)
{
    paintBackdropUnlessCached (g);
}

void FilterPanel::paintOverChildren (juce::Graphics& g)
{
    // Painted over the children so the dots show on top of the tab buttons; page + 1 is each tab's
    // route value.
    for (int page = 0; page < 2; ++page)
        paintRoutingDots (g, tabAreas[(size_t) page], page + 1);
}

void FilterPanel::paintRoutingDots (juce::Graphics& g, juce::Rectangle<int> tab, int tabRouteValue) const
{
    // Skipped until layout has given the tab a size.
    if (tab.getWidth() <= 0 || tab.getHeight() <= 0)
        return;

    // On the lit tab of the page shown, accent dots would vanish into the yellow:
    // they take the dark colour that lit buttons give their text.
    const bool onLitTab = tabRouteValue == currentPage + 1;
    const auto litColour = onLitTab ? Palette::background : Palette::accent;
    // Unlit dots are faint, alpha 76 of 255.
    const auto unlitColour = (onLitTab ? Palette::background : Palette::dimText).withAlpha ((juce::uint8) 76);

    for (int source = 0; source < FilterPage::numSources; ++source)
    {
        // A dot is lit when its source's last shown route is this tab's filter.
        g.setColour (shownRoutes[(size_t) source] == tabRouteValue ? litColour : unlitColour);
        g.fillEllipse (routingDot (tab, source));
    }
}
