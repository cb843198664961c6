/*
 * Opens the editor for a processor in a fixture of its own and checks it from outside: component
 * bounds in design pixels, the MASTER panel's timer-driven level and trace, which scale gets
 * written to the preferences, the first-run preset, scale and guide, and the pixels it renders.
 * The fixture's helpers find components by class, or by the text a button or label shows, and map
 * their bounds into the editor's coordinates; expectDesignLayout compares them with one table, so
 * the same check serves the editor on its own and inside a scaled frame. Timers and button
 * handlers are called directly rather than waiting for the message loop, except where removal of
 * the guide needs pending messages run.
 */
#include "ProcessorHarness.h"
#include "StateTestSupport.h"
#include "editor/ComponentImage.h"
#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/ZoomableEditor.h"
#include "editor/controls/CaptionLabel.h"
#include "editor/controls/SourceTabButton.h"
#include "editor/look/LedButtonLookAndFeel.h"
#include "params/ParamIds.h"
#include "state/AppFolders.h"
#include "unit/support/MessagePump.h"

#include <cstring>
#include <functional>
#include <map>

// The main editor as the user meets it: its layout at the design size, the
// MASTER display, the window scale it remembers and the first run on a
// machine. Each test has a home folder of its own, so the preferences file
// starts missing unless the test writes one.

using namespace ProcessorHarness;

namespace
{
    // A new fixture, home folder and processor for each test, so preferences and parameters never
    // carry over from another test.
    struct EditorTest : StateTestSupport::TemporaryHome
    {
        KarvoAudioProcessor processor;

        /** An editor opened on a machine that has run the instrument before. */
        std::unique_ptr<KarvoAudioProcessorEditor> openEditor (int savedScale = 100)
        {
            // The scale is saved before the editor is built; the first-run tests build an editor
            // without it and see the guide, while editors opened here do not.
            AppFolders::saveUiScalePercent (savedScale);
            return std::make_unique<KarvoAudioProcessorEditor> (processor);
        }

        /** Where a component sits in the editor, in design pixels. */
        static juce::Rectangle<int> boundsInEditor (juce::Component& editor, const juce::Component& component)
        {
            // getLocalArea maps the component's bounds through every parent up to the editor, so a
            // control nested in panels gets its offsets added.
            return editor.getLocalArea (&component, component.getLocalBounds());
        }

        /** The first component of this class inside parent, depth first. */
        template <typename Wanted>
        static Wanted* findFirst (juce::Component& parent)
        {
            // Depth first: a child is checked, then everything inside it, before the next sibling.
            for (auto* child : parent.getChildren())
            {
                if (auto* wanted = dynamic_cast<Wanted*> (child))
                    return wanted;
                if (auto* inside = findFirst<Wanted> (*child))
                    return inside;
            }
            return nullptr;
        }

        /** The editor's direct child of this class. */
        template <typename Panel>
        static const juce::Component* findPanel (juce::Component& editor)
        {
            // Direct children only, so the first match is the first such panel in the editor's
            // child order.
            for (auto* child : editor.getChildren())
                if (dynamic_cast<Panel*> (child) != nullptr)
                    return child;
            return nullptr;
        }

        // Only buttons and labels count as showing text; any other component never matches.
        static bool showsText (const juce::Component& component, const juce::String& text)
        {
            if (auto* button = dynamic_cast<const juce::Button*> (&component))
                return button->getButtonText() == text;
            if (auto* label = dynamic_cast<const juce::Label*> (&component))
                return label->getText() == text;
            return false;
        }

        /** The button or label showing this text nearest to the top of the tree:
            the editor's own controls before those inside its panels. */
        static juce::Component* findByText (juce::Component& parent, const juce::String& text)
        {
            // All direct children are checked before any is searched into, so a control of the
            // editor's own wins over one with the same text inside a panel.
            for (auto* child : parent.getChildren())
                if (showsText (*child, text))
                    return child;

            for (auto* child : parent.getChildren())
                if (auto* found = findByText (*child, text))
                    return found;

            return nullptr;
        }

        /** Every bounds of the layout table, in design pixels, whatever the window's scale. */
        void expectDesignLayout (KarvoAudioProcessorEditor& editor)
        {
        struct Case { const char* text; juce::Rectangle<int> bounds; };
        // Each text is looked up with findByText, so the bounds checked are those of the match
        // nearest the top of the tree.
        const Case cases[] = {
            { "Preset", { 176, 16, 42, 28 } },   { "<", { 496, 16, 24, 28 } },          { ">", { 520, 16, 24, 28 } },
            { "New", { 552, 16, 46, 28 } },      { "Save As", { 601, 16, 58, 28 } },    { "Rename", { 662, 16, 58, 28 } },
            { "Delete", { 723, 16, 50, 28 } },   { "Save", { 781, 16, 44, 28 } },       { "Load", { 828, 16, 44, 28 } },
            { "Undo", { 880, 16, 44, 28 } },     { "Redo", { 928, 16, 44, 28 } },
            { "?", { 1048, 16, 24, 28 } },       { "Donate", { 1076, 16, 70, 28 } },
            { "Randomize", { 176, 50, 80, 28 } }, { "Genre", { 256, 50, 44, 28 } },
            { "Key", { 624, 50, 44, 28 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.text);
            auto* component = findByText (editor, c.text);
            // An ASSERT in this helper returns only from the helper, so the test goes on to report
            // its other failures.
            ASSERT_NE (component, nullptr);
            EXPECT_EQ (boundsInEditor (editor, *component), c.bounds);
        }

        // The MASTER panel's knobs in their row, its lock and its display.
        auto& master = editor.getMasterPanel();
        const std::map<juce::String, juce::Rectangle<int>> masterKnobs {
            { ParamId::tune, { 782, 320, 103, 84 } },    { ParamId::decay, { 885, 320, 103, 84 } },
            { ParamId::slideTime, { 988, 320, 103, 84 } }, { ParamId::accent, { 1091, 320, 103, 84 } },
            { ParamId::volume, { 1194, 320, 103, 84 } },
        };
        for (const auto& knob : master.getKnobs())
        {
            SCOPED_TRACE (knob->getParamId());
            // Every knob the panel lists must be one of the five in the table.
            ASSERT_EQ (masterKnobs.count (knob->getParamId()), 1u);
            EXPECT_EQ (boundsInEditor (editor, *knob), masterKnobs.at (knob->getParamId()));
        }
        EXPECT_EQ (boundsInEditor (editor, master.getLock()), juce::Rectangle<int> (1271, 301, 26, 15));
        // The level area is given in the MASTER panel's coordinates and mapped into the editor's.
        EXPECT_EQ (editor.getLocalArea (&master, master.getLevelArea()), juce::Rectangle<int> (786, 408, 507, 59));

        auto& bar = editor.getPresetBar();
        EXPECT_EQ (boundsInEditor (editor, bar.getGenreBox()), juce::Rectangle<int> (218, 16, 120, 28));
        EXPECT_EQ (boundsInEditor (editor, bar.getPresetBox()), juce::Rectangle<int> (342, 16, 150, 28));
        EXPECT_EQ (boundsInEditor (editor, editor.getScaleBox()), juce::Rectangle<int> (980, 16, 64, 28));

        struct Panel { const char* name; const juce::Component* panel; juce::Rectangle<int> bounds; };
        // findPanel returns the first oscillator panel, Osc 1; Osc 2 is found by the count further
        // on.
        const auto* subPanel = findPanel<SubPanel> (editor);
        const Panel panels[] = {
            { "Osc 1", findPanel<OscillatorPanel> (editor), { 16, 84, 421, 204 } },
            { "MASTER", findPanel<MasterPanel> (editor), { 775, 294, 529, 180 } },
            { "Sub", subPanel, { 882, 84, 422, 204 } },
            { "filter", findPanel<FilterPanel> (editor), { 16, 294, 747, 180 } },
            { "limiter", findPanel<LimiterMeterComponent> (editor), { 1094, 480, 210, 208 } },
            { "modulation sources", findPanel<ModSourcePanel> (editor), { 16, 480, 1070, 208 } },
            { "step sequencer", findPanel<StepSequencerComponent> (editor), { 16, 694, 1288, 264 } },
        };
        for (const auto& panel : panels)
        {
            SCOPED_TRACE (panel.name);
            ASSERT_NE (panel.panel, nullptr);
            // A direct child's bounds are relative to the editor, so no mapping is needed here.
            EXPECT_EQ (panel.panel->getBounds(), panel.bounds);
        }

        // Osc 2 is the second oscillator panel, between Osc 1 and the Sub.
        int oscillatorPanels = 0;
        for (auto* child : editor.getChildren())
        {
            // The count only goes up for oscillator panels, since && skips it when the cast fails;
            // the second one found is Osc 2.
            if (dynamic_cast<OscillatorPanel*> (child) != nullptr && ++oscillatorPanels == 2)
            {
                EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (449, 84, 421, 204));
            }
        }
        EXPECT_EQ (oscillatorPanels, 2);
        }
    };
}

TEST_F (EditorTest, EveryPartLandsOnItsDesignBounds)
{
    auto editor = openEditor();
    expectDesignLayout (*editor);
}

// The host gets a ZoomableEditor frame with the editor as its content; at 150% the frame is 1,980
// wide, 1.5 times the 1,320 design width, while the layout inside stays in design pixels.
TEST_F (EditorTest, TheFrameIsWhatHostsGetAndScalingItLeavesTheLayoutAlone)
{
    AppFolders::saveUiScalePercent (100);
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto* frame = dynamic_cast<ZoomableEditor*> (created.get());
    ASSERT_NE (frame, nullptr);
    auto* editor = dynamic_cast<KarvoAudioProcessorEditor*> (&frame->getContent());
    ASSERT_NE (editor, nullptr);

    frame->setScalePercent (150);
    EXPECT_EQ (frame->getWidth(), 1980);
    expectDesignLayout (*editor);
}

TEST_F (EditorTest, MasterDisplayFollowsTheOutputAndStopsWhenItHasNoRoom)
{
    auto editor = openEditor();
    // The const_cast lets the test write the value the audio side publishes, and the timer
    // callback is called directly instead of waiting for ticks.
    auto& published = const_cast<PublishedValues&> (processor.getPublishedValues());
    auto& master = editor->getMasterPanel();
    auto& timer = static_cast<juce::Timer&> (master);

    published.outputActivity = 1.0f;
    timer.timerCallback();
    EXPECT_FLOAT_EQ (master.getShownLevel(), 0.5f);     // rises by half the gap
    published.outputActivity = 0.0f;
    timer.timerCallback();
    EXPECT_FLOAT_EQ (master.getShownLevel(), 0.425f);   // falls by 0.15 of it
    EXPECT_FLOAT_EQ (master.getTracePhase(), 0.7f);

    // The first two ticks moved the phase by 0.7; if every tick adds the same 0.35, another 1,800
    // would reach about 630.7, so staying below 200 pi shows the phase wrapped.
    for (int tick = 0; tick < 1800; ++tick)
        timer.timerCallback();
    EXPECT_LT (master.getTracePhase(), 628.31854f);     // restarts after 200 pi

    // Squeezed to nothing, the display neither animates nor asks for a repaint.
    editor->setSize (500, 200);
    const auto phase = master.getTracePhase();
    timer.timerCallback();
    EXPECT_EQ (master.getTracePhase(), phase);
}

TEST_F (EditorTest, ScaleBoxShowsEveryReportAndOnlyAChangeAfterOpeningIsSaved)
{
    {
        auto editor = openEditor (100);
        editor->scaleChanged (76, false);
        EXPECT_EQ (editor->getScaleBox().getText(), "76%");
        // A selected id of 0 means no item of the box is selected, so 76% shows as text alone.
        EXPECT_EQ (editor->getScaleBox().getSelectedId(), 0);

        editor->scaleChanged (150, false);
        EXPECT_EQ (editor->getScaleBox().getText(), "150%");
        EXPECT_EQ (editor->getPendingScalePercent(), 0);
    }
    // openEditor wrote 100, so finding 100 means neither 76 nor 150 was written.
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 100);   // opened and closed: nothing written

    {
        auto editor = openEditor (100);
        editor->scaleChanged (125, true);
    }
    // A change reported as true is in the preferences by the time the editor is gone.
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 125);
}

TEST_F (EditorTest, FirstRunStartsFromTheFirstPresetAt75PercentWithTheGuide)
{
    // A fresh home folder with no saved scale counts as a first run.
    ASSERT_TRUE (AppFolders::isFirstRun());
    {
        KarvoAudioProcessorEditor editor (processor);
        EXPECT_NE (editor.getOnboardingOverlay(), nullptr);
        editor.shownToUser();
    }

    const auto& first = processor.getFactoryPresets().front();
    EXPECT_NEAR (plain (processor, ParamId::filterACutoff), first.params.at (ParamId::filterACutoff), 1.0f);
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 75);
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the starting preset is no edit of the user's";

    // Only once: the next opening is no first run.
    setPlain (processor, ParamId::volume, 0.3f);
    KarvoAudioProcessorEditor again (processor);
    EXPECT_EQ (again.getOnboardingOverlay(), nullptr);
    EXPECT_EQ (plain (processor, ParamId::volume), 0.3f);
}

TEST_F (EditorTest, FirstRunKeepsARestoredProject)
{
    // A state saved by another processor with cutoff 1234 is restored before the editor opens; the
    // first run must keep it, yet still show the guide and save 75%.
    KarvoAudioProcessor saved;
    setPlain (saved, ParamId::filterACutoff, 1234.0f);
    juce::MemoryBlock state;
    saved.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());

    KarvoAudioProcessorEditor editor (processor);
    EXPECT_EQ (plain (processor, ParamId::filterACutoff), 1234.0f);
    EXPECT_NE (editor.getOnboardingOverlay(), nullptr);
    editor.shownToUser();
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 75);
}

TEST_F (EditorTest, AnEditorAHostNeverShowsLeavesTheFirstRunToTheNext)
{
    // As hosts that create an editor only to learn whether there is one.
    std::make_unique<KarvoAudioProcessorEditor> (processor).reset();
    EXPECT_TRUE (AppFolders::isFirstRun());

    KarvoAudioProcessorEditor shown (processor);
    EXPECT_NE (shown.getOnboardingOverlay(), nullptr);
    // The first preset is already applied when the editor is built, before shownToUser is called;
    // the 75% comes after it.
    EXPECT_NEAR (plain (processor, ParamId::filterACutoff),
                 processor.getFactoryPresets().front().params.at (ParamId::filterACutoff), 1.0f);
    shown.shownToUser();
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 75);
}

TEST_F (EditorTest, TheGuideComesBackWithTheHelpButtonAndGoesWithItsOwnButton)
{
    auto editor = openEditor();
    ASSERT_EQ (editor->getOnboardingOverlay(), nullptr);

    dynamic_cast<juce::Button*> (findByText (*editor, "?"))->onClick();
    auto* overlay = editor->getOnboardingOverlay();
    ASSERT_NE (overlay, nullptr);
    // The guide covers the whole 1,320 by 974 design area.
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 1320, 974));
    for (auto* child : editor->getChildren())
    {
        if (child != overlay && ! child->isAlwaysOnTop())
        {
            // Any child that is not always on top has a lower index than the guide, so it is
            // painted beneath it.
            EXPECT_LT (editor->getIndexOfChildComponent (child), editor->getIndexOfChildComponent (overlay));
        }
    }

    overlay->getDismissButton().onClick();
    // The guide is removed only once pending messages have run.
    MessagePump::runPending();
    EXPECT_EQ (editor->getOnboardingOverlay(), nullptr);
}

TEST_F (EditorTest, DonateOpensTheProjectsPageThroughTheOpener)
{
    auto editor = openEditor();
    juce::URL opened;
    // Replacing the opener records the page instead of opening a browser.
    editor->openWebPage = [&] (const juce::URL& page) { opened = page; };

    dynamic_cast<juce::Button*> (findByText (*editor, "Donate"))->onClick();
    EXPECT_EQ (opened.toString (false), juce::String (KarvoAudioProcessorEditor::donationPage));
}

TEST_F (EditorTest, AReopenedEditorKeepsItsBoxes)
{
    {
        auto editor = openEditor();
        // Genre index 2 is picked with a synchronous notification and the preset is stepped once;
        // the second editor, built for the same processor, must show the same choices.
        editor->getPresetBar().getGenreBox().setSelectedItemIndex (2, juce::sendNotificationSync);
        editor->getPresetBar().stepPreset (1);
    }

    auto editor = openEditor();
    const auto& genre = processor.getGenreTable()[2].name;
    EXPECT_EQ (editor->getPresetBar().getGenreBox().getText(), genre);
    EXPECT_EQ (editor->getPresetBar().getPresetBox().getSelectedItemIndex(), 1);
}

TEST_F (EditorTest, BothLogosAreDrawnAtFullStrength)
{
    auto editor = openEditor();
    const auto image = ComponentImage::render (*editor);

    /** The brightest pixel of area, by the sum of its channels. */
    auto brightest = [&image] (juce::Rectangle<int> area)
    {
        // A default Colour has zero in every channel, so any brighter pixel replaces it; an area
        // with no pixel brighter than that yields it unchanged.
        juce::Colour best;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getRed() + c.getGreen() + c.getBlue() > best.getRed() + best.getGreen() + best.getBlue())
                    best = c;
            }
        return best;
    };

    // The wordmark left of the preset bar, tinted in the accent; the maker's
    // logo right of the Donate button, white.
    EXPECT_EQ (brightest ({ 16, 16, 150, 62 }).getARGB(), 0xFFFFD400u);
    EXPECT_EQ (brightest ({ 1050, 16, 254, 62 }).getARGB(), 0xFFFFFFFFu);
}

TEST_F (EditorTest, StepSwitchesSourceTabsAndPageButtonsSayWhatTheyDo)
{
    auto editor = openEditor();
    int switches = 0, tabs = 0, pages = 0;

    std::function<void (juce::Component&)> visit = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* tab = dynamic_cast<SourceTabButton*> (child))
            {
                ++tabs;
                EXPECT_TRUE (tab->getTooltip().contains ("drag onto a knob to modulate it")) << tab->getTooltip();
            }
            else if (auto* button = dynamic_cast<juce::Button*> (child);
                     button != nullptr && dynamic_cast<LedButtonLookAndFeel*> (&button->getLookAndFeel()) != nullptr)
            {
                // A tab is never counted as a switch too, since the checks are an else-if chain;
                // every component is searched into whatever it matched.
                ++switches;
                const std::map<juce::String, juce::String> names { { "G", "Gate" }, { "A", "Accent" }, { "S", "Slide" }, { "T", "Tie" } };
                ASSERT_EQ (names.count (button->getButtonText()), 1u) << button->getButtonText();
                EXPECT_TRUE (button->getTooltip().startsWith (names.at (button->getButtonText()))) << button->getTooltip();
            }
            else if (child->getComponentID().startsWith ("page"))
            {
                ++pages;
                // A page component that is not a button makes the reference cast throw
                // std::bad_cast.
                EXPECT_TRUE (dynamic_cast<juce::Button&> (*child).getTooltip().isNotEmpty());
            }
            visit (*child);
        }
    };
    visit (*editor);

    // 256 LED switches in all, each showing one of the four letters with a tooltip starting with
    // its name.
    EXPECT_EQ (switches, 4 * 64);
    EXPECT_EQ (tabs, 4);
    EXPECT_EQ (pages, 4);
}

TEST_F (EditorTest, CachedBackdropsGiveThePixelsOfPaintingThemAnewAndFollowWhatChangesAfter)
{
    auto differingPixels = [] (const juce::Image& a, const juce::Image& b)
    {
        // Images of different size give -1, which can never pass the check for 0.
        if (a.getBounds() != b.getBounds())
            return -1;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), (size_t) da.pixelStride) != 0)
                    ++count;
        return count;
    };

    // The picture with the cache made first, against the same picture with every backdrop painted anew.
    auto expectCacheChangesNoPixel = [&] (KarvoAudioProcessorEditor& editor, float scale)
    {
        SCOPED_TRACE (scale);
        // The reference is painted with the cache off; the first render with it on fills the cache
        // and the second is read from it.
        editor.setBackdropCaching (false);
        const auto anew = ComponentImage::render (editor, scale);
        editor.setBackdropCaching (true);
        ComponentImage::render (editor, scale);
        EXPECT_EQ (differingPixels (anew, ComponentImage::render (editor, scale)), 0);
    };

    // Knob tracks, screens and captions over panels of both looks, at a
    // fractional, the design and a double scale.
    const auto& presets = processor.getFactoryPresets();
    // The first and last factory presets, one for each look of the panels.
    for (const auto* preset : { &presets.front(), &presets.back() })
    {
        SCOPED_TRACE (preset->name);
        processor.applyPatch (*preset);
        auto editor = openEditor();
        ComponentImage::advanceTimers (*editor, 1);
        for (const auto scale : { 0.75f, 1.0f, 2.0f })
            expectCacheChangesNoPixel (*editor, scale);
    }

    // Changed after the cache was made: Osc 2 switched on lights its panel, an
    // envelope page brings its screen, knobs and captions, a caption is renamed.
    auto editor = openEditor();
    // This render fills the cache before the changes below, so the final comparison shows whether
    // each change reached it.
    ComponentImage::render (*editor, 1.0f);
    setPlain (processor, ParamId::osc2Enabled, 1.0f);
    // One round of timers lets the editor pick up Osc 2 being switched on.
    ComponentImage::advanceTimers (*editor, 1);
    findFirst<ModSourcePanel> (*editor)->selectTab (2);
    findFirst<CaptionLabel> (*editor)->setText ("Renamed", juce::dontSendNotification);
    const auto cached = ComponentImage::render (*editor, 1.0f);
    editor->setBackdropCaching (false);
    // The cached picture must match one painted with no cache at all.
    EXPECT_EQ (differingPixels (ComponentImage::render (*editor, 1.0f), cached), 0);
}
