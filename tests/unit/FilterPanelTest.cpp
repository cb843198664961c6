/*
 * Tests the filter panel against a real processor's parameter state. The panel has two pages, one
 * per filter. The tests cover its layout at the design size, the parameters each page's knobs bind
 * to, and the route buttons that send each source into Filter A, Filter B or neither. They also
 * cover page switching, the routing dots painted on the tabs, and sizes too small for the layout.
 * Clicks go through the button's own triggerClick and then the message pump, so a change arrives
 * the way a user's click delivers it. A host-side listener records the gestures and value changes
 * around it.
 */
#include "editor/ComponentImage.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/panels/FilterPanel.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/ImageChecks.h"
#include "unit/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
    using Rect = juce::Rectangle<int>;

    // Route parameters in source order, indexed like the route buttons. The tests use 0 for dry, 1
    // for Filter A and 2 for Filter B.
    const char* const routeIds[] = { ParamId::osc1Route, ParamId::osc2Route, ParamId::subRoute };

    /** What a host sees of one parameter: gestures and value changes, in order. */
    struct HostRecorder : juce::AudioProcessorParameter::Listener
    {
        // Registers on construction and unregisters in the destructor, so the listener leaves the
        // parameter's list when it goes out of scope.
        explicit HostRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
        ~HostRecorder() override { parameter.removeListener (this); }

        // Only the kind of event is kept; a test compares the joined sequence, such as "begin
        // value end".
        void parameterValueChanged (int, float) override { events.add ("value"); }
        void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }

        juce::AudioProcessorParameter& parameter;
        juce::StringArray events;
    };

    class FilterPanelTest : public ::testing::Test
    {
    protected:
        // The look-and-feel is set before sizing, so layout and painting both use it.
        FilterPanelTest()
        {
            panel.setLookAndFeel (&look);
            panel.setSize (FilterPanel::designWidth, FilterPanel::designHeight);
        }

        // Detaches look from the panel before the members are destroyed, so the panel holds no
        // pointer to a LookAndFeel being torn down.
        ~FilterPanelTest() override { panel.setLookAndFeel (nullptr); }

        juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.getParameterState().getParameter (id); }

        void setParameter (const juce::String& id, float plainValue)
        {
            // Writes through the host-notifying setter, with the plain value converted to 0..1, as
            // a host would. The panel's buttons only show it at their next refresh.
            parameter (id).setValueNotifyingHost (parameter (id).convertTo0to1 (plainValue));
        }

        float plainValue (const juce::String& id) { return processor.getParameterState().getRawParameterValue (id)->load(); }

        /** A click as the user makes it: the button's own click, delivered by the message loop. */
        static void click (juce::Button& button)
        {
            button.triggerClick();
            MessagePump::runPending();
        }

        KarvoAudioProcessor processor;
        PublishedValues published;
        SkeuomorphicLookAndFeel look;
        // Declared last, so processor, published and look already exist when the panel is built
        // from them.
        FilterPanel panel { ControlContext { processor.getParameterState(), processor, published } };
    };
}

TEST_F (FilterPanelTest, LayoutAtTheDesignSize)
{
    EXPECT_EQ (panel.getLockButton().getBounds(), Rect (714, 7, 26, 24));
    EXPECT_EQ (panel.getTab (0).getBounds(), Rect (9, 7, 347, 24));
    EXPECT_EQ (panel.getTab (1).getBounds(), Rect (360, 7, 348, 24));

    // Both pages share these positions. The route buttons are 240 px wide with 4 px gaps (9, 253,
    // 497), and the five knobs are 146 px wide and placed edge to edge.
    const int routeX[] = { 9, 253, 497 };
    const int knobX[] = { 7, 153, 299, 445, 591 };
    for (int page = 0; page < 2; ++page)
    {
        SCOPED_TRACE (page);
        auto& filterPage = panel.getPage (page);
        for (int source = 0; source < 3; ++source)
            EXPECT_EQ (filterPage.getRouteButton (source).getBounds(), Rect (routeX[source], 35, 240, 22));
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ (filterPage.getKnobs()[k]->getBounds(), Rect (knobX[k], 61, 146, 84));
    }
}

TEST_F (FilterPanelTest, EachPageIsBoundToItsOwnFilter)
{
    struct Case { int page; const char* cutoffId; const char* driveId; const char* cutoffTip; const char* subTip; };
    // Page 0 is Filter A and page 1 is Filter B. Knob 0 is cutoff and knob 4 is drive, and the
    // tooltips name the page's own filter.
    const Case cases[] = {
        { 0, ParamId::filterACutoff, ParamId::filterADrive, "Filter A's cutoff frequency.",
          "Route Sub into Filter A (exclusive with the other filter). Off on both = dry, bypasses filtering entirely." },
        { 1, ParamId::filterBCutoff, ParamId::filterBDrive, "Filter B's cutoff frequency.",
          "Route Sub into Filter B (exclusive with the other filter). Off on both = dry, bypasses filtering entirely." },
    };
    for (const auto& c : cases)
    {
        auto& page = panel.getPage (c.page);
        EXPECT_EQ (page.getKnobs()[0]->getParamId(), c.cutoffId);
        EXPECT_EQ (page.getKnobs()[4]->getParamId(), c.driveId);
        EXPECT_EQ (page.getKnobs()[0]->getTooltip(), c.cutoffTip);
        EXPECT_EQ (page.getRouteButton (2).getTooltip(), c.subTip);
    }
}

TEST_F (FilterPanelTest, RouteButtonsSendASourceIntoOneFilterOrPastBoth)
{
    struct Case { const char* name; float route; int page, source; int expected; };
    // Stored values are read by rounding. So on 1.6 (Filter B), clicking A moves the source to A
    // (1), while clicking B makes it dry (0), as for a source already on B.
    const Case cases[] = {
        { "lit on A, click on A: dry", 1.0f, 0, 0, 0 },
        { "on A, click on B: moves to B", 1.0f, 1, 0, 2 },
        { "dry, click on A", 0.0f, 0, 2, 1 },
        { "on B, click on B: dry", 2.0f, 1, 1, 0 },
        { "1.4 counts as A", 1.4f, 0, 0, 0 },
        { "1.6 counts as B, click on A", 1.6f, 0, 0, 1 },
        { "1.6 counts as B, click on B", 1.6f, 1, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto* id = routeIds[c.source];
        // First the rounded choice goes in through the host path; then the raw atomic is
        // overwritten with the in-between value, which is what the click reads.
        setParameter (id, std::round (c.route));
        // A value between the choices, as a host or a file may hold it.
        processor.getParameterState().getRawParameterValue (id)->store (c.route);

        // The recorder is created after the setup, so it only counts events from the click.
        HostRecorder host (parameter (id));
        click (panel.getPage (c.page).getRouteButton (c.source));

        EXPECT_EQ (plainValue (id), (float) c.expected);
        EXPECT_EQ (host.events.joinIntoString (" "), "begin value end") << "one gesture around the change";
        // Both pages' buttons for the source must agree with the new value: lit on A only for 1,
        // on B only for 2, and on neither when dry.
        EXPECT_EQ (panel.getPage (0).getRouteButton (c.source).getToggleState(), c.expected == 1);
        EXPECT_EQ (panel.getPage (1).getRouteButton (c.source).getToggleState(), c.expected == 2);
    }
}

TEST_F (FilterPanelTest, RoutingMadeElsewhereShowsAtTheNextRefresh)
{
    setParameter (ParamId::osc2Route, 2.0f);
    EXPECT_TRUE (panel.getPage (0).getRouteButton (1).getToggleState()) << "not before the refresh";

    // Calling the panel's timer callback runs the periodic refresh at once, without waiting on a
    // real timer.
    static_cast<juce::Timer&> (panel).timerCallback();
    EXPECT_FALSE (panel.getPage (0).getRouteButton (1).getToggleState());
    EXPECT_TRUE (panel.getPage (1).getRouteButton (1).getToggleState());
}

TEST_F (FilterPanelTest, PageBHidesEveryControlOfPageA)
{
    auto visibility = [this] (int page)
    {
        auto& filterPage = panel.getPage (page);
        int visible = 0;
        // A page has five knobs and three route buttons, so 8 means the whole page shows.
        for (auto* knob : filterPage.getKnobs())
            visible += knob->isVisible() ? 1 : 0;
        for (int source = 0; source < 3; ++source)
            visible += filterPage.getRouteButton (source).isVisible() ? 1 : 0;
        return visible;
    };

    EXPECT_EQ (panel.getCurrentPage(), 0) << "opens on A";
    EXPECT_EQ (visibility (0), 8);
    EXPECT_EQ (visibility (1), 0);

    // Going A to B, back to A, then to B again checks that each switch fully hides the other page
    // and moves the tabs' toggles, while the lock button stays visible throughout.
    for (const int page : { 1, 0, 1 })
    {
        SCOPED_TRACE (page);
        click (panel.getTab (page));
        EXPECT_EQ (panel.getCurrentPage(), page);
        EXPECT_EQ (visibility (page), 8);
        EXPECT_EQ (visibility (1 - page), 0);
        EXPECT_TRUE (panel.getTab (page).getToggleState());
        EXPECT_FALSE (panel.getTab (1 - page).getToggleState());
        EXPECT_TRUE (panel.getLockButton().isVisible());
    }
}

// The dots sit on the tab buttons: drawn under them, no dot would ever show.
// Osc 1 feeds Filter A, Osc 2 Filter B, and the Sub neither.
TEST_F (FilterPanelTest, RoutingDotsOnBothTabsShowWhichSourcesFeedEachFilter)
{
    setParameter (ParamId::osc1Route, 1.0f);
    setParameter (ParamId::osc2Route, 2.0f);
    setParameter (ParamId::subRoute, 0.0f);
    // Refreshed so the panel has the new routes before rendering.
    panel.refreshRouteButtons();

    for (const int shownPage : { 0, 1 })
    {
        SCOPED_TRACE (shownPage);
        panel.showPage (shownPage);
        const auto image = ComponentImage::render (panel);

        for (int tab = 0; tab < 2; ++tab)
        {
            const auto tabBounds = panel.getTab (tab).getBounds();
            // A pixel of the tab's own fill, 40 px left of its centre and 4 px above its bottom.
            // Unlit dots are expected to blend onto this backdrop.
            const auto tabColour = image.getPixelAt (tabBounds.getCentreX() - 40, tabBounds.getBottom() - 4);
            for (int source = 0; source < 3; ++source)
            {
                SCOPED_TRACE ("tab " + juce::String (tab) + ", source " + juce::String (source));
                const auto dot = FilterPanel::routingDot (tabBounds, source);
                const auto centre = image.getPixelAt ((int) dot.getCentreX(), (int) dot.getCentreY());
                // Only Osc 1 on tab A and Osc 2 on tab B are lit; the Sub is dry.
                const bool lit = (source == 0 && tab == 0) || (source == 1 && tab == 1);
                // On the lit tab of the page shown the dots are dark, as lit buttons' text is.
                const auto colour = tab == shownPage ? Palette::background : lit ? Palette::accent : Palette::dimText;
                // A lit dot must be solid within 1 per channel. An unlit dot must be its colour at
                // alpha 76 over the tab's fill, within 3.
                if (lit)
                    ImageChecks::expectColour (centre, colour, 1);
                else
                    ImageChecks::expectColour (centre, tabColour.overlaidWith (colour.withAlpha ((juce::uint8) 76)), 3);
            }
        }
    }
}

TEST_F (FilterPanelTest, DegenerateSizesLayOutWithoutNegativeSizesAndPaintNothingAtZero)
{
    // The sizes run from zero up to a full-width strip 20 px tall. Children may shrink to zero but
    // never go negative, and at zero width the rendered image must hold no ink.
    for (const auto& size : { juce::Point<int> (0, 0), { 10, 10 }, { 40, 30 }, { 747, 20 } })
    {
        SCOPED_TRACE (size.toString());
        panel.setSize (size.x, size.y);
        for (auto* child : panel.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
        }
        // Refreshing and rendering must also run at every size, not only the layout.
        panel.refreshRouteButtons();
        const auto image = ComponentImage::render (panel);
        if (size.x == 0)
        {
            EXPECT_EQ (ImageChecks::inkIn (image), 0);
        }
    }
}
