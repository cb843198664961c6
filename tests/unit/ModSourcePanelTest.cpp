/*
 * Tests ModSourcePanel, the four-tab panel for LFO 1, LFO 2, ENV 1 and ENV 2, at its 1070 x 208
 * design size. It checks exact bounds and the minimum size of the knob faces. It checks which
 * display and controls each tab shows as the waveform and sync parameters change; the panel picks
 * these up on its timer, so tests advance the timer after setting parameters. It checks that
 * dragging a tab past 3 px starts a modulation drag described as "MOD:<source>" and does not
 * select the tab. A last test runs a full drop from the ENV 2 tab onto a cutoff knob and checks
 * that the route reaches the processor.
 */
#include "editor/ComponentImage.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/panels/ModSourcePanel.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/ParameterProcessor.h"
#include "unit/support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
    class ModSourcePanelTest : public ::testing::Test
    {
    protected:
        // Every expected rectangle below is measured at this size.
        void SetUp() override { panel.setSize (1070, 208); }

        ParameterProcessor processor;
        // Members are built in the order they are declared, so processor exists before the panel
        // takes its state and published values.
        ModSourcePanel panel { processor.state, processor.published };
    };

    using Bounds = juce::Rectangle<int>;
}

TEST_F (ModSourcePanelTest, LaysOutTabsDisplaysAndPagesAtTheDesignSize)
{
    struct Case { const char* name; juce::Component& component; Bounds expected; };
    auto& lfoPage = panel.getLfoPage (1);
    // Every source's display shares this one rectangle; only the selected one is visible.
    const Bounds display (8, 38, 1054, 89);
    // The tabs are 245 px wide with 4 px gaps (10, 259, 508, 757), and the lock sits 10 px after
    // the last tab. The envelope captions and knobs fill four 263 px columns. The sync rate box
    // and the rate knob share one spot, because only one of them shows at a time.
    const Case cases[] = {
        { "lock", panel.getLockButton(), { 1012, 8, 50, 24 } },
        { "LFO1 tab", panel.getTab (0), { 10, 8, 245, 24 } },
        { "LFO2 tab", panel.getTab (1), { 259, 8, 245, 24 } },
        { "ENV1 tab", panel.getTab (2), { 508, 8, 245, 24 } },
        { "ENV2 tab", panel.getTab (3), { 757, 8, 245, 24 } },
        { "LFO1 preview", panel.getShapePreview (0), display },
        { "LFO2 breakpoints", panel.getBreakpointEditor (1), display },
        { "ENV2 view", panel.getEnvelopeView (1), display },
        { "A caption", panel.getEnvelopePage (0).captions[0], { 8, 133, 263, 15 } },
        { "D caption", panel.getEnvelopePage (0).captions[1], { 271, 133, 263, 15 } },
        { "S knob", panel.getEnvelopePage (1).knobs[2], { 534, 148, 263, 52 } },
        { "R knob", panel.getEnvelopePage (1).knobs[3], { 797, 148, 263, 52 } },
        { "Waveform caption", lfoPage.waveformCaption, { 8, 133, 140, 15 } },
        { "waveform", lfoPage.waveform, { 8, 148, 140, 24 } },
        { "Sync", lfoPage.sync, { 158, 133, 90, 21 } },
        { "Retrig", lfoPage.retrigger, { 158, 156, 90, 21 } },
        { "Triplet", lfoPage.triplet, { 158, 179, 90, 21 } },
        { "Rate caption", lfoPage.rateCaption, { 258, 133, 110, 15 } },
        { "sync rate", lfoPage.syncRate, { 258, 148, 110, 24 } },
        { "rate knob", lfoPage.rate, { 258, 148, 110, 52 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.component.getBounds(), c.expected);
    }
}

TEST_F (ModSourcePanelTest, KnobFacesStayUsableBesideTheirValueBoxes)
{
    // The rotary area the slider keeps after its value box, at the design size.
    for (auto* knob : { &panel.getLfoPage (0).rate, &panel.getEnvelopePage (0).knobs[0] })
    {
        // The bounds come from the knob's own look and feel. The face must stay at least 27 px in
        // its smaller dimension and must not overlap the value box.
        const auto layout = knob->getLookAndFeel().getSliderLayout (*knob);
        EXPECT_GE (juce::jmin (layout.sliderBounds.getWidth(), layout.sliderBounds.getHeight()), 27);
        EXPECT_FALSE (layout.textBoxBounds.intersects (layout.sliderBounds));
    }
}

TEST_F (ModSourcePanelTest, ShowsTheSelectedSourcesDisplayAndControls)
{
    struct Waveforms { int lfo1, lfo2; };
    // This test treats waveform 7 as the custom shape, the one that swaps the shape preview for
    // the breakpoint editor.
    constexpr int custom = 7;

    for (int tab = 0; tab < 4; ++tab)
        for (const auto waveforms : { Waveforms { 0, 5 }, Waveforms { custom, 5 }, Waveforms { 0, custom } })
            for (const bool synced : { false, true })
            {
                SCOPED_TRACE ("tab " + std::to_string (tab) + ", waveforms " + std::to_string (waveforms.lfo1) + "/"
                              + std::to_string (waveforms.lfo2) + (synced ? ", synced" : ", free"));
                const int waveform[] = { waveforms.lfo1, waveforms.lfo2 };
                for (int m = 0; m < 2; ++m)
                {
                    // Both LFOs are set on every pass, so each case starts from known values.
                    processor.setPlain (ParamId::lfoWaveform (m), (float) waveform[m]);
                    processor.setPlain (ParamId::lfoSync (m), synced ? 1.0f : 0.0f);
                }
                panel.selectTab (tab);
                // Without this tick the panel would still show the previous case's waveform and
                // sync state.
                ComponentImage::advanceTimers (panel, 1);   // the panel follows parameter changes on its timer

                ASSERT_EQ (panel.getSelectedTab(), tab);
                for (int m = 0; m < 2; ++m)
                {
                    // LFO m belongs to tab m and envelope m to tab m + 2. A custom waveform shows
                    // the editor instead of the preview, and sync shows the sync rate instead of
                    // the rate knob.
                    const bool lfoShown = tab == m, envShown = tab == m + 2, isCustom = waveform[m] == custom;
                    auto& page = panel.getLfoPage (m);
                    EXPECT_EQ (panel.getTab (m).getToggleState(), lfoShown);
                    EXPECT_EQ (panel.getShapePreview (m).isVisible(), lfoShown && ! isCustom) << m;
                    EXPECT_EQ (panel.getBreakpointEditor (m).isVisible(), lfoShown && isCustom) << m;
                    EXPECT_EQ (panel.getEnvelopeView (m).isVisible(), envShown) << m;
                    EXPECT_EQ (panel.getEnvelopePage (m).knobs[3].isVisible(), envShown) << m;
                    EXPECT_EQ (page.waveform.isVisible(), lfoShown) << m;
                    EXPECT_EQ (page.triplet.isVisible(), lfoShown) << m;
                    EXPECT_EQ (page.rate.isVisible(), lfoShown && ! synced) << m;
                    EXPECT_EQ (page.syncRate.isVisible(), lfoShown && synced) << m;
                }
            }
}

TEST_F (ModSourcePanelTest, ATabDraggedMoreThan3PxStartsAModulationDragWithoutBeingSelected)
{
    // startDrag is handed this container, so the tab must sit inside a component that is also a
    // DragAndDropContainer.
    struct DragContainer : juce::Component, juce::DragAndDropContainer {} container;
    container.addAndMakeVisible (panel);

    auto& tab = panel.getTab (3);
    std::vector<juce::String> started;
    // The hook replaces a real drag: it only records the description and which container it was
    // given.
    tab.startDrag = [&] (juce::DragAndDropContainer& into, const juce::var& description)
    {
        EXPECT_EQ (&into, &container);
        started.push_back (description.toString());
    };

    struct Case { const char* name; juce::Point<float> move; std::vector<juce::String> expected; };
    // The threshold is a distance of more than 3 px. A move of 3 px on both axes is about 4.24 px,
    // which crosses it.
    const Case cases[] = { { "3 px", { 3.0f, 0.0f }, {} },
                           { "4 px", { 0.0f, 4.0f }, { "MOD:3" } },
                           { "3 px both ways rounds to 4", { 3.0f, 3.0f }, { "MOD:3" } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        started.clear();
        SyntheticMouse mouse (tab);
        const juce::Point<float> press (40.0f, 12.0f);
        mouse.down (press);
        mouse.drag (press + c.move);
        if (! c.expected.empty())
            mouse.drag (press + c.move * 5.0f);   // the drag has begun: moving on starts no second one
        mouse.up();

        EXPECT_EQ (started, c.expected);
        // A drag leaves the selection alone; only a press and release within the threshold selects
        // ENV 2.
        EXPECT_EQ (panel.getSelectedTab() == ModSourcePanel::env2, c.expected.empty()) << "only a plain click selects";
        // The selection is reset so the next case can tell whether a click selected ENV 2.
        panel.selectTab (ModSourcePanel::lfo1);
    }
}

TEST (ModSourceDrag, TheEnv2TabDroppedOnAKnobAddsItsRouteAndStaysUnselected)
{
    KarvoAudioProcessor processor;
    struct Editor : juce::Component, juce::DragAndDropContainer {} editor;
    ModSourcePanel panel (processor.getParameterState(), processor.getPublishedValues());
    ModulatableKnob knob (ControlContext::of (processor), ParamId::filterACutoff, "Cutoff");
    editor.setSize (1200, 400);
    editor.setVisible (true);
    editor.addAndMakeVisible (panel);
    editor.addAndMakeVisible (knob);
    panel.setBounds (0, 0, 1070, 208);
    // The knob lies outside the panel's bounds, so the component under the release point is the
    // knob or one of its children.
    knob.setBounds (1100, 250, 80, 100);

    // Headless, JUCE sees no pointer held down, so the container's part is played
    // here: the drag is released over the knob, and the target under that point
    // is handed the drag as the container hands it.
    auto& tab = panel.getTab (ModSourcePanel::env2);
    tab.startDrag = [&] (juce::DragAndDropContainer& container, const juce::var& description)
    {
        EXPECT_EQ (&container, static_cast<juce::DragAndDropContainer*> (&editor));
        const auto release = knob.getBounds().getCentre();
        // This walks up from the deepest component at the release point to the first
        // DragAndDropTarget, the way the container looks for a target.
        for (auto* c = editor.getComponentAt (release); c != nullptr; c = c->getParentComponent())
            if (auto* target = dynamic_cast<juce::DragAndDropTarget*> (c))
            {
                // The release point is turned into the target's own coordinates before it is
                // handed over.
                const juce::DragAndDropTarget::SourceDetails details (description, &tab, c->getLocalPoint (&editor, release));
                if (target->isInterestedInDragSource (details))
                {
                    target->itemDragEnter (details);
                    target->itemDropped (details);
                }
                // Only the nearest target is offered the drop, whether or not it wants it.
                return;
            }
    };

    SyntheticMouse mouse (tab);
    mouse.down ({ 40.0f, 12.0f });
    // A 4 px move crosses the threshold, so the hook above runs.
    mouse.drag ({ 44.0f, 12.0f });
    mouse.up();

    const auto routes = processor.getRoutesForTarget (ParamId::filterACutoff);
    ASSERT_EQ (routes.size(), 1u);
    // The ENV 2 tab is source 3, and a new route starts at depth 0.3.
    EXPECT_EQ (routes[0].source, 3);
    EXPECT_FLOAT_EQ (routes[0].depth, 0.3f);
    // The drag does not select ENV 2; the panel stays on LFO 1.
    EXPECT_EQ (panel.getSelectedTab(), ModSourcePanel::lfo1);
}
