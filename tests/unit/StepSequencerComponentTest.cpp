/*
 * Tests the step sequencer panel against a real processor's parameters. It covers where the
 * controls sit, which page of sixteen steps is shown, how controls and parameters mirror each
 * other, how the playing step is highlighted and repainted, and how the pattern menu and MIDI drag
 * handle edit the pattern. The fixture sizes the panel to its design size and drives its timer by
 * hand with tick. It fakes playback by writing the published values the panel reads. Mouse input
 * goes straight to the component's handlers, and pixel checks render the panel to an image.
 */
#include "editor/ComponentImage.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/look/LedButtonLookAndFeel.h"
#include "editor/panels/StepSequencerComponent.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"
#include "presets/ApplyPatch.h"
#include "presets/PatternMidiFile.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

namespace
{
    // Builds a left-button event at position whose press happened at downPosition. One timestamp
    // serves for both the event and the press, the click count is one, and the event counts as
    // dragged only when the two points differ.
    juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position,
                 juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, now, downPosition, now, 1, position != downPosition };
    }

    /** The left button pressed at from, dragged to to and released there, as the mouse delivers it. */
    void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to)
    {
        // The handlers are called directly, bypassing the desktop's dispatch, so the component
        // receives exactly this down, drag and up sequence.
        component.mouseDown (mouseEvent (component, from, from));
        component.mouseDrag (mouseEvent (component, to, from));
        component.mouseUp (mouseEvent (component, to, from));
    }

    /** Down and up at the centre, without a drag in between, which a button would take as leaving it. */
    void click (juce::Component& component)
    {
        // Down and up share one point, so the event never reports a drag.
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        component.mouseDown (mouseEvent (component, centre, centre));
        component.mouseUp (mouseEvent (component, centre, centre));
    }

    /** Counts every parameter change the host would be told about. */
    struct ChangeCounter : juce::AudioProcessorListener
    {
        int changes = 0;
        // Every parameter change counts, whichever parameter it comes from; the degenerate-size
        // test expects zero.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    class StepPanelTest : public ::testing::Test
    {
    protected:
        StepPanelTest()
        {
            // The look is set before sizing, so the layout that setSize triggers and all later
            // drawing use it. The design size puts the controls where the layout test expects
            // them.
            panel.setLookAndFeel (&look);
            panel.setSize (StepSequencerComponent::designWidth, StepSequencerComponent::designHeight);
        }

        // The destructor body runs before any member is destroyed, so the panel's pointer to the
        // look is cleared while both still exist.
        ~StepPanelTest() override { panel.setLookAndFeel (nullptr); }

        void set (const juce::String& id, float plainValue)
        {
            // Takes plain units, such as an octave of -2 or a note class of 11, so the cases read
            // in the panel's own terms. Callers pass bools as 0 or 1.
            setPlainValue (*processor.getParameterState().getParameter (id), plainValue);
        }

        float plain (const juce::String& id)
        {
            // Reads the value the processor holds, not what a control shows, so a write made
            // through the panel is seen here.
            return processor.getParameterState().getRawParameterValue (id)->load();
        }

        // Runs one round of the panel's timers. The tests tick after changing a parameter or
        // playback from outside and before reading labels or the highlight.
        void tick() { ComponentImage::advanceTimers (panel, 1); }

        void play (int step)
        {
            // Marks playback as running at the given step through the values the panel reads.
            // Nothing changes on screen until the panel next follows playback.
            published.isRunning = true;
            published.currentStep = step;
        }

        juce::Component& child (const juce::String& id)
        {
            // A missing child fails the test but returns the panel itself, so the case runs on
            // against the wrong component instead of a null reference.
            auto* found = panel.findChildWithID (id);
            EXPECT_NE (found, nullptr) << id;
            return found != nullptr ? *found : panel;
        }

        /** Centre of the green dot that marks the playing page on page button p. */
        juce::Point<int> dotCentre (int p)
        {
            const auto button = panel.getPageButton (p).getBounds();
            // Horizontally centred on the button, 3 px above its bottom edge.
            return { button.getX() + button.getWidth() / 2, button.getBottom() - 3 };
        }

        /** A point inside cell e of the overview strip, in the gate bar or at the top. */
        juce::Point<int> stripPoint (int e, bool top)
        {
            // The strip is split into 64 equal cells, one per step. With the 1268 px strip from
            // the layout test each cell is about 19.8 px wide, so step 0's point lies at x =
            // floor(10 + 0.5 × 19.8) = 19. top picks the strip's first row; otherwise the point is
            // 3 px above its bottom, inside the gate bar.
            const auto strip = panel.getOverviewStripArea().toFloat();
            const auto pitch = strip.getWidth() / 64.0f;
            return { (int) std::floor (strip.getX() + ((float) e + 0.5f) * pitch),
                     top ? panel.getOverviewStripArea().getY() : panel.getOverviewStripArea().getBottom() - 3 };
        }

        // Declaration order is construction order, so the processor and published values exist
        // before the panel binds to them.
        KarvoAudioProcessor processor;
        PublishedValues published;
        SkeuomorphicLookAndFeel look;
        StepSequencerComponent panel { processor.getParameterState(), published };
    };

    bool isPlayingGreen (juce::Colour c)
    {
        // A tolerant match on the playing colour: red and blue within 12 of their target levels
        // and green above 0xF0, so small rendering differences still count as green.
        return std::abs (c.getRed() - 0x5C) < 12 && c.getGreen() > 0xF0 && std::abs (c.getBlue() - 0x8A) < 12;
    }
}

TEST_F (StepPanelTest, TopRowStripAndColumnsSitWhereTheDesignPutsThem)
{
    struct Case { const char* name; juce::Component& component; juce::Rectangle<int> expected; };
    auto& first = panel.getStepColumn (0);
    auto& last = panel.getStepColumn (15);
    auto& lastOfPage4 = panel.getStepColumn (63);
    const Case cases[] = {
        { "Run", child ("run"), { 10, 10, 50, 24 } },
        { "Sync", child ("sync"), { 60, 10, 50, 24 } },
        { "P1", child ("page1"), { 116, 10, 28, 24 } },
        { "P2", child ("page2"), { 144, 10, 28, 24 } },
        { "P3", child ("page3"), { 172, 10, 28, 24 } },
        { "P4", child ("page4"), { 200, 10, 28, 24 } },
        { "Rate caption", child ("rateCaption"), { 234, 10, 32, 24 } },
        { "rate", child ("rate"), { 266, 10, 58, 24 } },
        { "Swing caption", child ("swingCaption"), { 332, 10, 38, 24 } },
        { "swing", child ("swing"), { 370, 10, 120, 24 } },
        { "Steps caption", child ("lengthCaption"), { 498, 10, 38, 24 } },
        { "length", child ("length"), { 536, 10, 120, 24 } },
        { "BPM caption", child ("tempoCaption"), { 664, 10, 90, 24 } },
        { "tempo", child ("tempo"), { 754, 10, 150, 24 } },
        { "Lock", child ("lock"), { 912, 10, 46, 24 } },
        { "b/#", child ("flats"), { 964, 10, 40, 24 } },
        { "Pattern", child ("pattern"), { 1010, 10, 64, 24 } },
        { "MIDI", child ("midiDrag"), { 1080, 10, 58, 24 } },

        { "step 1 number", first.number, { 13, 57, 73, 12 } },
        { "step 1 tone", first.tone, { 13, 69, 73, 113 } },
        { "step 1 note name", first.noteLabel, { 13, 182, 73, 16 } },
        { "step 1 octave", first.octave, { 13, 200, 73, 18 } },
        { "step 1 G", first.gate, { 13, 218, 36, 18 } },
        { "step 1 A", first.accent, { 49, 218, 37, 18 } },
        { "step 1 S", first.slide, { 13, 236, 36, 18 } },
        { "step 1 T", first.tie, { 49, 236, 37, 18 } },
        { "step 16 number", last.number, { 1198, 57, 73, 12 } },
        { "step 16 tone", last.tone, { 1198, 69, 73, 113 } },
        { "step 16 T", last.tie, { 1234, 236, 37, 18 } },
        { "step 64 tone", lastOfPage4.tone, { 1198, 69, 73, 113 } },
        { "step 64 octave", lastOfPage4.octave, { 1198, 200, 73, 18 } },
        { "step 64 A", lastOfPage4.accent, { 1234, 218, 37, 18 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.component.getBounds(), c.expected);
    }
    EXPECT_EQ (panel.getOverviewStripArea(), juce::Rectangle<int> (10, 38, 1268, 14));
}

TEST_F (StepPanelTest, PageButtonsShowTheirSixteenStepsAndNothingElse)
{
    // Page buttons are zero-based here: index 3 is the one labelled P4.
    click (panel.getPageButton (3));
    EXPECT_EQ (panel.getCurrentPage(), 3);
    for (int s = 0; s < 64; ++s)
    {
        auto& column = panel.getStepColumn (s);
        // Page 3 holds steps 48 to 63; every other column's controls must be hidden.
        const bool shown = s >= 48;
        for (juce::Component* control : std::initializer_list<juce::Component*> { &column.number, &column.tone, &column.noteLabel,
                                                                                 &column.octave, &column.gate, &column.tie })
            EXPECT_EQ (control->isVisible(), shown) << "step " << s + 1;
    }
    // Number labels are one-based, so step index 48 shows "49".
    EXPECT_EQ (panel.getStepColumn (48).number.getText(), "49");
    EXPECT_EQ (panel.getStepColumn (63).number.getText(), "64");
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ (panel.getPageButton (p).getToggleState(), p == 3) << "P" << p + 1;

    click (panel.getPageButton (1));
    EXPECT_EQ (panel.getCurrentPage(), 1);
    EXPECT_TRUE (panel.getStepColumn (16).tone.isVisible());
    EXPECT_FALSE (panel.getStepColumn (48).tone.isVisible());

    // Out-of-range pages are clamped: 9 goes to the last page, 3, and -2 to the first page, 0.
    panel.showPage (9);
    EXPECT_EQ (panel.getCurrentPage(), 3);
    panel.showPage (-2);
    EXPECT_EQ (panel.getCurrentPage(), 0);
}

// A control bound to a neighbouring step or to the wrong field edits a note the user cannot see.
TEST_F (StepPanelTest, EveryControlShowsItsOwnParameterAndWritesIt)
{
    struct StepCase { int step; float tone, octave; bool gate, accent, slide, tie; };
    // Steps 0, 37 and 63 lie on pages 0, 2 and 3, and page 0 is shown while they are read, so
    // hidden columns must also follow their parameters.
    const StepCase steps[] = {
        { 0, 11.0f, -2.0f, false, false, false, true },
        { 37, 5.0f, 1.0f, true, true, false, false },
        { 63, 1.0f, 2.0f, false, false, true, false },
    };
    for (const auto& c : steps)
    {
        set (ParamId::stepNoteClass (c.step), c.tone);
        set (ParamId::stepOctave (c.step), c.octave);
        set (ParamId::stepGate (c.step), c.gate);
        set (ParamId::stepAccent (c.step), c.accent);
        set (ParamId::stepSlide (c.step), c.slide);
        set (ParamId::stepTie (c.step), c.tie);
    }
    for (const auto& c : steps)
    {
        SCOPED_TRACE ("step " + std::to_string (c.step + 1));
        auto& column = panel.getStepColumn (c.step);
        EXPECT_EQ (column.tone.getValue(), c.tone);
        EXPECT_EQ (column.octave.getValue(), c.octave);
        EXPECT_EQ (column.gate.getToggleState(), c.gate);
        EXPECT_EQ (column.accent.getToggleState(), c.accent);
        EXPECT_EQ (column.slide.getToggleState(), c.slide);
        EXPECT_EQ (column.tie.getToggleState(), c.tie);
    }

    set (ParamId::seqRun, 1.0f);
    set (ParamId::seqSync, 0.0f);
    set (ParamId::seqLocked, 1.0f);
    set (ParamId::seqRate, 2.0f);
    set (ParamId::seqBpm, 133.3f);
    set (ParamId::swing, 0.25f);
    set (ParamId::patternLength, 12.0f);
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child ("run")).getToggleState());
    EXPECT_FALSE (dynamic_cast<juce::Button&> (child ("sync")).getToggleState());
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child ("lock")).getToggleState());
    // Rate index 2 must show as "1/32" in the combo box.
    EXPECT_EQ (dynamic_cast<juce::ComboBox&> (child ("rate")).getText(), "1/32");
    EXPECT_NEAR (dynamic_cast<juce::Slider&> (child ("tempo")).getValue(), 133.3, 1e-4);
    EXPECT_NEAR (dynamic_cast<juce::Slider&> (child ("swing")).getValue(), 0.25, 1e-6);
    EXPECT_EQ (dynamic_cast<juce::Slider&> (child ("length")).getValue(), 12.0);

    // And back: a click on a shown step's switch or on Run sets the parameter.
    panel.showPage (2);
    click (panel.getStepColumn (37).slide);
    EXPECT_EQ (plain (ParamId::stepSlide (37)), 1.0f);
    EXPECT_EQ (plain (ParamId::stepSlide (36)), 0.0f);
    click (child ("run"));
    // Run was set to 1 above, so the click switches it off.
    EXPECT_EQ (plain (ParamId::seqRun), 0.0f);
}

TEST_F (StepPanelTest, NoteNamesFollowTheToneAndTheSpellingSwitch)
{
    set (ParamId::stepNoteClass (0), 1.0f);
    set (ParamId::stepNoteClass (17), 10.0f);
    set (ParamId::stepNoteClass (63), 6.0f);
    set (ParamId::stepNoteClass (5), 0.0f);
    auto names = [this]
    {
        return juce::StringArray { panel.getStepColumn (0).noteLabel.getText(), panel.getStepColumn (17).noteLabel.getText(),
                                   panel.getStepColumn (63).noteLabel.getText(), panel.getStepColumn (5).noteLabel.getText() };
    };

    // The parameters were set from outside the panel, so the labels update only when the timer
    // runs.
    tick();
    EXPECT_EQ (names(), juce::StringArray ({ "C#", "A#", "F#", "C" }));

    set (ParamId::useFlats, 1.0f); // as a host or a preset would
    tick();
    EXPECT_EQ (names(), juce::StringArray ({ "Db", "Bb", "Gb", "C" }));

    // The switch itself changes every label at once, without waiting for the timer.
    click (child ("flats"));
    EXPECT_EQ (plain (ParamId::useFlats), 0.0f);
    EXPECT_EQ (names(), juce::StringArray ({ "C#", "A#", "F#", "C" }));

    // Step 5 goes from note class 0 to 11, checking the last name, B.
    set (ParamId::stepNoteClass (0), 4.0f);
    set (ParamId::stepNoteClass (5), 11.0f);
    tick();
    EXPECT_EQ (names(), juce::StringArray ({ "E", "A#", "F#", "B" }));
}

TEST_F (StepPanelTest, PlayingStepIsHighlightedOnItsPageAndMarkedOnItsPageButtonAndInTheStrip)
{
    // column is the highlighted column on the shown page or -1; dotPage is the page button whose
    // dot is green, or -1. For example, step 32 while page 1 is shown: 32 / 16 = 2, so no column
    // is lit and P3's dot is green.
    struct Case { const char* name; int page; bool running; int step; int column; int dotPage; };
    const Case cases[] = {
        { "page 2 shown, step 20 plays", 1, true, 20, 4, 1 },
        { "step 32 plays, on page 3", 1, true, 32, -1, 2 },
        { "stopped", 1, false, 32, -1, -1 },
        { "running, before the first step", 0, true, -1, -1, -1 },
        { "last step, page 4 shown", 3, true, 63, 15, 3 },
        { "a step beyond the pattern", 3, true, 64, -1, -1 },
    };

    // The highlight reaches 4 px left of its column, where nothing else is drawn but the backdrop.
    auto highlighted = [this] (const juce::Image& image, int column)
    {
        // Sampled 2 px left of the tone control at y 120, inside the band the highlight reaches.
        // Red exceeding blue by more than 40 counts as lit.
        const auto c = image.getPixelAt (panel.getStepColumn (column).tone.getX() - 2, 120);
        return c.getRed() - c.getBlue() > 40;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        panel.showPage (c.page);
        published.isRunning = c.running;
        published.currentStep = c.step;
        tick();
        EXPECT_EQ (panel.getHighlightedColumn(), c.column);

        const auto image = ComponentImage::render (panel);
        for (int column = 0; column < 16; ++column)
            EXPECT_EQ (highlighted (image, column), column == c.column) << "column " << column;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ (isPlayingGreen (image.getPixelAt (dotCentre (p).x, dotCentre (p).y)), p == c.dotPage) << "P" << p + 1;

        // The strip is marked only while running and for steps 0 to 63, so -1 and 64 leave it
        // without green.
        const bool marked = c.running && c.step >= 0 && c.step < 64;
        const auto strip = panel.getOverviewStripArea();
        int greenInStrip = 0;
        for (int x = strip.getX(); x < strip.getRight(); ++x)
            greenInStrip += isPlayingGreen (image.getPixelAt (x, strip.getY())) ? 1 : 0;
        EXPECT_EQ (greenInStrip > 0, marked);
        if (marked)
        {
            // The green must fall in the playing step's own cell, not just somewhere in the strip.
            EXPECT_TRUE (isPlayingGreen (image.getPixelAt (stripPoint (c.step, true).x, strip.getY())));
        }
    }
}

// The timer repaints only what changed. The page dot lies outside the strip: while
// another page is shown, playback moving to the next page or stopping must still
// repaint the page buttons, or the old dot stays on screen.
TEST_F (StepPanelTest, RepaintsOnlyWhatMovedAndAlwaysThePageButtonsWhenThePlayingPageChanges)
{
    auto covers = [] (const juce::RectangleList<int>& areas, juce::Rectangle<int> area) { return areas.containsRectangle (area); };
    const auto strip = panel.getOverviewStripArea();
    // The union of P1 and P4 spans all four page buttons.
    const auto pageButtons = panel.getPageButton (0).getBounds().getUnion (panel.getPageButton (3).getBounds());
    const auto column = [this] (int step) { return panel.getStepColumn (step).tone.getBounds(); };

    panel.showPage (3);
    play (15);
    // The first call takes in the current state; the second, with nothing changed, must report an
    // empty area.
    panel.followPlayback();
    EXPECT_TRUE (panel.followPlayback().isEmpty()) << "nothing moved";

    // Step 15 to 16 moves playback from page 0 to page 1 while page 3 is shown, so only the dot
    // and the strip change.
    play (16);
    auto changed = panel.followPlayback();
    EXPECT_TRUE (covers (changed, pageButtons));
    EXPECT_TRUE (covers (changed, strip));
    EXPECT_FALSE (changed.intersects (column (48))) << "no highlight on the shown page either way";

    published.isRunning = false;
    changed = panel.followPlayback();
    EXPECT_TRUE (covers (changed, pageButtons));
    EXPECT_TRUE (covers (changed, strip));

    // Flipping a gate changes only the strip's content, so neither the page buttons nor a column
    // may be repainted.
    set (ParamId::stepGate (3), 1.0f - plain (ParamId::stepGate (3)));
    changed = panel.followPlayback();
    EXPECT_TRUE (covers (changed, strip));
    EXPECT_FALSE (changed.intersects (pageButtons));
    EXPECT_FALSE (changed.intersects (column (48)));

    // Playback reaching the shown page: the new column's highlight and the strip, not the whole panel.
    play (50);
    panel.followPlayback();
    play (51);
    changed = panel.followPlayback();
    EXPECT_TRUE (covers (changed, column (50)));
    EXPECT_TRUE (covers (changed, column (51)));
    EXPECT_FALSE (changed.intersects (column (55)));
    EXPECT_FALSE (changed.intersects (pageButtons));
}

TEST_F (StepPanelTest, OverviewStripShowsGatesAndAccentsBrightOnTheShownPageAndDimElsewhere)
{
    struct Step { int step; bool gate, accent; };
    for (const Step& s : { Step { 5, true, true }, Step { 6, false, false }, Step { 7, true, false },
                           Step { 20, true, false }, Step { 40, true, true }, Step { 41, false, true } })
    {
        set (ParamId::stepGate (s.step), s.gate);
        set (ParamId::stepAccent (s.step), s.accent);
    }
    tick();
    const auto image = ComponentImage::render (panel);

    // Off the shown page a bar is drawn at 55 percent alpha over the background, so the expected
    // colour is that blend.
    const auto dim = [] (juce::Colour bar) { return Palette::background.overlaidWith (bar.withAlpha (0.55f)); };
    struct Case { const char* name; int step; juce::Colour expected; };
    const Case cases[] = {
        { "gated and accented, shown page", 5, Palette::orange },
        { "not gated, shown page", 6, Palette::panelFill },
        { "gated, shown page", 7, Palette::accent },
        { "gated, another page", 20, dim (Palette::accent) },
        { "gated and accented, another page", 40, dim (Palette::orange) },
        { "accented but not gated, another page", 41, Palette::background },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bar = stripPoint (c.step, false);
        ImageChecks::expectColour (image.getPixelAt (bar.x, bar.y), c.expected, 2);
        const auto top = stripPoint (c.step, true);
        // The top of each cell, above its bar, is panel fill for steps on the shown page 0 and
        // background for all others.
        ImageChecks::expectColour (image.getPixelAt (top.x, top.y + 2), c.step / 16 == 0 ? Palette::panelFill : Palette::background, 2);
    }
}

// At the sizes a host may squeeze the window to, the panel must neither draw
// outside what it has nor offer a control the mouse could change.
TEST_F (StepPanelTest, DegenerateSizesDrawNothingButTheBackgroundAndWriteNoParameter)
{
    ChangeCounter counter;
    processor.addListener (&counter);
    play (20);
    panel.showPage (1);

    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (10, 10) })
    {
        SCOPED_TRACE (size.toString());
        panel.setSize (size.x, size.y);
        tick();
        // The highlight still follows playback even though nothing is drawn: step 20 is column 4
        // of page 1.
        EXPECT_EQ (panel.getHighlightedColumn(), 4);
        EXPECT_TRUE (panel.getOverviewStripArea().isEmpty());

        const auto image = ComponentImage::render (panel);
        // Only the 10 px size is checked for an image made entirely of background.
        if (size.x > 0)
        {
            EXPECT_EQ (ImageChecks::pixelsNear (image, image.getBounds(), Palette::background, 0), size.x * size.y);
        }

        // Every other pixel, out to and including the edge at the size itself, is pressed and
        // dragged 30 px up on whatever child lies there, or on the panel. Such a drag would move a
        // slider or press a button, so any parameter change shows that a control was still
        // reachable.
        for (int y = 0; y <= size.y; y += 2)
            for (int x = 0; x <= size.x; x += 2)
            {
                auto* target = panel.getComponentAt (x, y);
                auto& component = target != nullptr ? *target : panel;
                const auto local = component.getLocalPoint (&panel, juce::Point<int> (x, y)).toFloat();
                drag (component, local, local + juce::Point<float> (0.0f, -30.0f));
            }
    }
    processor.removeListener (&counter);
    EXPECT_EQ (counter.changes, 0);
}

TEST (LedButtonLook, LitWithAGlowWhenOnAndAFaintOutlinedLensWhenOff)
{
    LedButtonLookAndFeel look;
    const auto tick = Palette::orange;
    auto draw = [&] (bool on)
    {
        juce::ToggleButton button ("A");
        button.setSize (37, 18);
        button.setColour (juce::ToggleButton::tickColourId, tick);
        button.setToggleState (on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 37, 18, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        look.drawToggleButton (g, button, false, false);
        return image;
    };

    const auto on = draw (true);
    ImageChecks::expectColour (on.getPixelAt (5, 9), tick);                               // the lens
    ImageChecks::expectColour (on.getPixelAt (0, 9), tick.withAlpha ((juce::uint8) 89), 3); // the glow around it
    EXPECT_GT (ImageChecks::pixelsNear (on, { 12, 2, 13, 14 }, Palette::background, 8), 5) << "dark letter on the lit lens";

    const auto off = draw (false);
    EXPECT_EQ (off.getPixelAt (0, 9).getAlpha(), 0) << "no glow";
    // Off, the lens is faint, with an alpha of exactly 36 at its centre, while the outline one
    // pixel in from the edge is far more opaque.
    EXPECT_EQ (off.getPixelAt (5, 9).getAlpha(), 36);
    EXPECT_GT (off.getPixelAt (1, 9).getAlpha(), 110) << "outline";
    EXPECT_EQ (ImageChecks::pixelsNear (off, off.getBounds(), Palette::background, 8), 0) << "the letter is in the tick colour";
}

// The framework's default 80-px text box would leave the swing slider a 6-px track.
TEST_F (StepPanelTest, SlidersShowTheirWidestValueAndKeepATrackToDrag)
{
    struct Case { const char* name; juce::Slider& slider; int minimumTravel; };
    const Case cases[] = {
        { "swing", dynamic_cast<juce::Slider&> (child ("swing")), 30 },
        { "steps", dynamic_cast<juce::Slider&> (child ("length")), 40 },
        { "tempo", dynamic_cast<juce::Slider&> (child ("tempo")), 50 },
        { "octave", panel.getStepColumn (0).octave, 24 }, // five positions
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Travel is the width the look gives the slider's track.
        EXPECT_GE (look.getSliderLayout (c.slider).sliderBounds.getWidth(), c.minimumTravel);

        juce::Label* box = nullptr;
        // The text box is taken as the slider's Label child; if there were several, the last would
        // be used.
        for (auto* child : c.slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                box = label;
        ASSERT_NE (box, nullptr);
        for (const auto value : { c.slider.getMinimum(), c.slider.getMaximum() })
        {
            const auto text = c.slider.getTextFromValue (value);
            // The widest texts are those of the minimum and the maximum, and each must fit in the
            // box together with the label's left and right borders.
            const auto needed = look.getLabelFont (*box).getStringWidthFloat (text) + (float) box->getBorderSize().getLeftAndRight();
            EXPECT_LE (needed, (float) box->getWidth()) << text;
        }
    }
}

// The pattern menu: each entry one edit of the step parameters, paste offered
// once a page was copied, and the MIDI switch where the editor offers it.
TEST_F (StepPanelTest, PatternMenuEditsThePatternAndSwitchesTheMidiOutput)
{
    using Edit = StepSequencerComponent::PatternEdit;
    // Rebuilds the menu on each call, so it reflects the panel's current state. An item that is
    // not in the menu counts as disabled.
    auto itemEnabled = [&] (Edit edit)
    {
        const auto menu = panel.buildPatternMenu();
        for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
            if (item.getItem().itemID == (int) edit)
                return item.getItem().isEnabled;
        return false;
    };
    EXPECT_FALSE (itemEnabled (Edit::pastePage));
    EXPECT_FALSE (itemEnabled (Edit::midiOutput));   // not offered without an editor to switch it

    // Length 4, with step 0 gated at note class 5; shifting right moves both the gate and the note
    // to step 1, leaving step 0 ungated.
    set (ParamId::patternLength, 4);
    set (ParamId::stepGate (0), 1);
    set (ParamId::stepNoteClass (0), 5);
    panel.applyPatternEdit (Edit::shiftRight);
    EXPECT_EQ (plain (ParamId::stepGate (0)), 0.0f);
    EXPECT_EQ (plain (ParamId::stepGate (1)), 1.0f);
    EXPECT_EQ (plain (ParamId::stepNoteClass (1)), 5.0f);

    panel.applyPatternEdit (Edit::octaveUp);
    EXPECT_EQ (plain (ParamId::stepOctave (1)), 1.0f);

    // Copying page 0 enables paste. Pasting onto page 2 puts step 1's content at step 33, the same
    // position on that page.
    panel.applyPatternEdit (Edit::copyPage);
    EXPECT_TRUE (itemEnabled (Edit::pastePage));
    panel.showPage (2);
    panel.applyPatternEdit (Edit::pastePage);
    EXPECT_EQ (plain (ParamId::stepGate (33)), 1.0f);
    EXPECT_EQ (plain (ParamId::stepNoteClass (33)), 5.0f);

    bool midiOut = false;
    // Once the panel has a getter and a setter, the MIDI item is enabled; applying it calls the
    // setter with true, since the getter reports off.
    panel.offerMidiOutput ([&] { return midiOut; }, [&] (bool on) { midiOut = on; });
    EXPECT_TRUE (itemEnabled (Edit::midiOutput));
    panel.applyPatternEdit (Edit::midiOutput);
    EXPECT_TRUE (midiOut);
}

// The handle drags a file of the pattern; the same clip dropped on the panel brings the pattern back.
TEST_F (StepPanelTest, MidiHandleCarriesThePatternAndADroppedClipBecomesThePattern)
{
    set (ParamId::patternLength, 2);
    set (ParamId::stepGate (0), 1);
    set (ParamId::stepAccent (0), 1);
    set (ParamId::stepNoteClass (0), 7);

    // The handle writes the file into its own drag folder. The file must parse as a clip holding a
    // single note, from the one gated step, at velocity 127.
    const auto file = panel.getMidiDragHandle().writeDragFile();
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.isAChildOf (MidiDragHandle::dragFolder()));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    PatternMidiFile::Clip clip;
    ASSERT_TRUE (PatternMidiFile::read (bytes, clip).wasOk());
    ASSERT_EQ (clip.notes.size(), 1u);
    EXPECT_EQ (clip.notes[0].note, 43);
    EXPECT_EQ (clip.notes[0].velocity, 127);

    // The pattern is cleared and lengthened first, so the drop itself must bring back the gate,
    // the accent, the note class and the length of 2.
    set (ParamId::stepGate (0), 0);
    set (ParamId::stepAccent (0), 0);
    set (ParamId::patternLength, 16);
    // The written file interests the panel as a drop; a .wav path does not.
    EXPECT_TRUE (panel.isInterestedInFileDrag ({ file.getFullPathName() }));
    EXPECT_FALSE (panel.isInterestedInFileDrag ({ "loop.wav" }));
    panel.filesDropped ({ file.getFullPathName() }, 100, 100);
    EXPECT_EQ (plain (ParamId::stepGate (0)), 1.0f);
    EXPECT_EQ (plain (ParamId::stepAccent (0)), 1.0f);
    EXPECT_EQ (plain (ParamId::stepNoteClass (0)), 7.0f);
    EXPECT_EQ (plain (ParamId::patternLength), 2.0f);
    file.deleteFile();

    // Once the file is deleted, importing the same path reports a failure.
    EXPECT_TRUE (panel.importClip (file).failed());
}
