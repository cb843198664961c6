/*
 * Checks the processor's EditHistory against real editor components (a knob, a step column, the
 * breakpoint editor, the envelope view, the step panel's pattern menu) and direct processor calls.
 * FullState captures the serialized state plus a string for each live route, so an undo has to
 * restore both. The fixture loads a factory preset, adds an extra route and clears the history, so
 * each test starts with nothing to undo. The tests check that each edit is one step, that steps
 * undo in reverse order, that a new edit drops the redo, that changes the editor did not make are
 * no steps, and that a later editor window's keys and buttons drive the same history.
 */
#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/panels/BreakpointEditor.h"
#include "editor/panels/EnvelopeCurveView.h"
#include "editor/panels/StepSequencerComponent.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

// Undo and redo as a producer uses them: every kind of edit the editor makes
// is one step, undone and redone to exactly the state before and after it,
// while the host's automation and its own restores are no steps at all.
namespace
{
    /** The state as the processor writes it, and every live route. */
    struct FullState
    {
        // The processor's own serialized state.
        juce::MemoryBlock state;
        // One "source target depth" string per route, gathered parameter by parameter.
        juce::StringArray routes;

        // Two states are equal only if both the state bytes and the route list match.
        bool operator== (const FullState& other) const { return state == other.state && routes == other.routes; }
        bool operator!= (const FullState& other) const { return ! (*this == other); }
    };

    FullState fullStateOf (KarvoAudioProcessor& processor)
    {
        FullState full;
        processor.getStateInformation (full.state);
        // The reference cast throws std::bad_cast for any parameter not derived from
        // AudioProcessorParameterWithID.
        for (auto* parameter : processor.getParameters())
        {
            const auto id = dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID;
            for (const auto& route : processor.getRoutesForTarget (id))
                full.routes.add (juce::String (route.source) + " " + route.target + " " + juce::String (route.depth));
        }
        return full;
    }

    // Builds a temporary knob bound to id and drags up in four equal moves; 60 px gives moves to
    // 15, 30, 45 and 60 px above the centre. A pixelsUp of 0 presses and releases without moving.
    void dragKnob (KarvoAudioProcessor& processor, const juce::String& id, float pixelsUp)
    {
        ModulatableKnob knob (ControlContext::of (processor), id, "Knob");
        knob.setSize (100, 100);
        SyntheticMouse mouse (knob.getSlider());
        const auto centre = knob.getSlider().getLocalBounds().getCentre().toFloat();
        mouse.down (centre);
        for (int step = 1; step <= 4; ++step)
            mouse.drag (centre.translated (0.0f, -pixelsUp * (float) step / 4.0f));
        mouse.up();
    }

    struct EditHistoryTest : ::testing::Test
    {
        EditHistoryTest()
        {
            processor.applyPatch (processor.getFactoryPresets()[4]);
            processor.toggleModRoute (0, ParamId::volume);  // a second route of LFO 1, beside its slot's
            // Cleared so that loading the preset and adding the route are not themselves undoable.
            history().clear();
        }

        EditHistory& history() { return processor.getEditHistory(); }

        KarvoAudioProcessor processor;
    };
}

TEST_F (EditHistoryTest, EveryKindOfEditIsOneStepUndoneAndRedoneExactly)
{
    struct Case
    {
        const char* name;
        std::function<void (KarvoAudioProcessor&)> edit;
    };
    const Case cases[] = {
        { "knob drag", [] (KarvoAudioProcessor& p) { dragKnob (p, ParamId::filterAResonance, 60.0f); } },
        { "step click", [] (KarvoAudioProcessor& p)
          {
              // The column's toggle is flipped with a synchronous notification, so the change
              // reaches the parameters before the lambda returns.
              StepSequencerComponent steps (p.getParameterState(), p.getPublishedValues());
              auto& gate = steps.getStepColumn (3).gate;
              gate.setToggleState (! gate.getToggleState(), juce::sendNotificationSync);
          } },
        { "breakpoint drag", [] (KarvoAudioProcessor& p)
          {
              BreakpointEditor editor (p.getParameterState(), p.getPublishedValues(), 0);
              editor.setSize (340, 170);
              const auto shape = editor.readShape();
              // An ASSERT inside the lambda returns only from the lambda, but the failure still
              // marks the test.
              ASSERT_GT (shape.size(), 0);
              // The first point's own value is mapped to a pixel, and it is dragged to the pixel
              // of value (0.4, -0.6).
              SyntheticMouse (editor).dragFromTo (editor.valueToPoint ((float) shape[0].x, (float) shape[0].y),
                                                  editor.valueToPoint (0.4f, -0.6f));
          } },
        { "envelope handle drag", [] (KarvoAudioProcessor& p)
          {
              EnvelopeCurveView view (p.getParameterState(), p.getPublishedValues(), 1);
              view.setSize (300, 100);
              const auto sustain = p.getParameterState().getParameter (ParamId::envSustain (1))->getValue();
              // The handle is found from the current sustain value, then dragged 20 px left and 15
              // px down.
              const auto handle = view.valueToPoint (EnvelopeCurveView::Handle::decaySustain, sustain);
              SyntheticMouse (view).dragFromTo (handle, handle.translated (-20.0f, 15.0f));
          } },
        { "pattern shifted from the step panel's menu", [] (KarvoAudioProcessor& p)
          {
              StepSequencerComponent steps (p.getParameterState(), p.getPublishedValues());
              steps.applyPatternEdit (StepSequencerComponent::PatternEdit::shiftLeft);
          } },
        { "route added", [] (KarvoAudioProcessor& p) { p.toggleModRoute (2, ParamId::filterACutoff); } },
        { "route depth", [] (KarvoAudioProcessor& p) { p.setModRouteDepth (0, ParamId::volume, -0.6f); } },
        { "route removed", [] (KarvoAudioProcessor& p) { p.toggleModRoute (0, ParamId::volume); } },
        { "preset applied", [] (KarvoAudioProcessor& p) { p.applyPatch (p.getFactoryPresets()[17]); } },
        { "Randomize", [] (KarvoAudioProcessor& p) { p.seedRandomizer (7); p.randomize (RandomizeMode::both, 1.0f, 2); } },
        { "New", [] (KarvoAudioProcessor& p) { p.resetToBlankPatch(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Cleared per case, so "nothing left to undo" after one undo proves the edit was a single
        // step.
        history().clear();
        const auto before = fullStateOf (processor);
        c.edit (processor);
        const auto after = fullStateOf (processor);
        // An edit that changed nothing would pass the undo and redo checks trivially.
        ASSERT_NE (after, before) << "the edit changed nothing";

        ASSERT_TRUE (history().canUndo());
        history().undo();
        EXPECT_TRUE (fullStateOf (processor) == before);
        EXPECT_FALSE (history().canUndo()) << "the edit was more than one step";

        ASSERT_TRUE (history().canRedo());
        history().redo();
        EXPECT_TRUE (fullStateOf (processor) == after);
        EXPECT_FALSE (history().canRedo());
    }
}

TEST_F (EditHistoryTest, StepsUndoInTheOrderTheyWereMadeAndAnEditDropsTheRedo)
{
    const auto start = fullStateOf (processor);
    dragKnob (processor, ParamId::filterACutoff, 40.0f);
    const auto afterKnob = fullStateOf (processor);
    // A second step, so the history now holds the knob drag and then the blank patch.
    processor.resetToBlankPatch();

    history().undo();
    EXPECT_TRUE (fullStateOf (processor) == afterKnob);
    history().undo();
    EXPECT_TRUE (fullStateOf (processor) == start);

    // The redo brings the knob step back and leaves the blank patch step still undone; the new
    // edit below must drop it.
    history().redo();
    processor.toggleModRoute (1, ParamId::filterAResonance);
    EXPECT_FALSE (history().canRedo()) << "a new edit replaces what was undone";
}

TEST_F (EditHistoryTest, WhatTheEditorDidNotDoIsNoStep)
{
    struct Case
    {
        const char* name;
        std::function<void (KarvoAudioProcessor&)> change;
    };
    const Case cases[] = {
        { "host automation", [] (KarvoAudioProcessor& p)
          { p.getParameterState().getParameter (ParamId::filterACutoff)->setValueNotifyingHost (0.1f); } },
        { "a knob touched without moving", [] (KarvoAudioProcessor& p) { dragKnob (p, ParamId::filterACutoff, 0.0f); } },
        { "a restore by the host", [] (KarvoAudioProcessor& p)
          {
              juce::MemoryBlock state;
              p.getStateInformation (state);
              // The drag is a step of its own, so this case expects the host's restore to leave
              // nothing to undo, the drag's step included.
              dragKnob (p, ParamId::filterACutoff, 30.0f);
              p.setStateInformation (state.getData(), (int) state.getSize());
          } },
        { "a gesture on another thread", [] (KarvoAudioProcessor& p)
          {
              auto* parameter = p.getParameterState().getParameter (ParamId::volume);
              // The gesture runs on its own thread and is joined before the history is checked.
              std::thread ([parameter]
                           {
                               parameter->beginChangeGesture();
                               parameter->setValueNotifyingHost (0.2f);
                               parameter->endChangeGesture();
                           }).join();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        history().clear();
        c.change (processor);
        EXPECT_FALSE (history().canUndo());
    }
}

// The history lives in the processor: a window closed and opened again, or the
// keys pressed in a new one, still undo what the old one did.
TEST_F (EditHistoryTest, KeysUndoAndRedoInAnEditorOpenedLater)
{
    const auto start = fullStateOf (processor);
    dragKnob (processor, ParamId::filterACutoff, 50.0f);
    const auto edited = fullStateOf (processor);

    // Preferences takes three callables, given here as fixed values.
    KarvoAudioProcessorEditor::Preferences preferences { [] { return false; }, [] { return 100; }, [] (int) {} };
    KarvoAudioProcessorEditor editor (processor, processor.getPublishedValues(), preferences);
    auto& buttons = editor.getUndoButtons();
    EXPECT_TRUE (buttons.getUndoButton().isEnabled());
    EXPECT_FALSE (buttons.getRedoButton().isEnabled());

    using juce::ModifierKeys;
    // Command+Z undoes, and both Command+Shift+Z and Command+Y redo.
    const auto command = ModifierKeys::commandModifier, shift = ModifierKeys::shiftModifier;
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('z', command, 0)));
    EXPECT_TRUE (fullStateOf (processor) == start);
    EXPECT_FALSE (buttons.getUndoButton().isEnabled());
    EXPECT_TRUE (buttons.getRedoButton().isEnabled());

    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('z', command | shift, 0)));
    EXPECT_TRUE (fullStateOf (processor) == edited);
    // Undoes again first, so the Command+Y redo below has a step to redo.
    editor.keyPressed (juce::KeyPress ('z', command, 0));
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('y', command, 0)));
    EXPECT_TRUE (fullStateOf (processor) == edited);

    // Returning false leaves an unmodified key free for other handlers.
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('z', 0, 0))) << "a plain z is not a shortcut";
    // The button's click handler is called directly, without a mouse.
    buttons.getUndoButton().onClick();
    EXPECT_TRUE (fullStateOf (processor) == start);
}
