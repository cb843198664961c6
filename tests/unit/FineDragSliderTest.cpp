/*
 * Drives a filter cutoff knob and the step sequencer's tempo and swing sliders with synthetic
 * mouse events, then reads the normalised parameter values they write. Both controls sit on one
 * ParameterProcessor. The knob's route access reports no routes, so only the drag changes its
 * value.
 */
#include "editor/controls/ModulatableKnob.h"
#include "editor/panels/StepSequencerComponent.h"
#include "params/ParamIds.h"
#include "unit/support/ParameterProcessor.h"
#include "unit/support/SyntheticMouse.h"

#include <gtest/gtest.h>

// Knobs and the step panel's horizontal sliders under the mouse: a drag moves
// a value by the mouse's travel, 250 px for the whole range, never to where
// the mouse is; Shift or Ctrl held makes it ten times finer, also when pressed
// or let go in the middle of a drag.
namespace
{
    using juce::ModifierKeys;

    struct FineDragTest : ::testing::Test
    {
        FineDragTest()
        {
            knob.setSize (100, 100);
            steps.setSize (1288, 264);
        }

        juce::Slider& sliderFor (const juce::String& id)
        {
            // The cutoff maps to the knob's slider. Any other ID is looked up by component ID in
            // the step panel: "tempo" for seqBpm and "swing" for anything else.
            if (id == ParamId::filterACutoff)
                return knob.getSlider();
            return *dynamic_cast<juce::Slider*> (steps.findChildWithID (id == ParamId::seqBpm ? "tempo" : "swing"));
        }

        float normalised (const juce::String& id) { return processor.state.getParameter (id)->getValue(); }

        // Answers every route query with nothing, so the knob has no modulation to show or edit.
        struct NoRoutes : ModRouteAccess
        {
            std::vector<ModRoute> getRoutesForTarget (const juce::String&) const override { return {}; }
            bool toggleModRoute (int, const juce::String&) override { return false; }
            void setModRouteDepth (int, const juce::String&, float) override {}
            void removeModRoute (int, const juce::String&) override {}
            juce::uint32 getModRouteVersion() const noexcept override { return 0; }
        };

        ParameterProcessor processor;
        NoRoutes routes;
        ModulatableKnob knob { ControlContext { processor.state, routes, processor.published }, ParamId::filterACutoff, "Cutoff" };
        StepSequencerComponent steps { processor.state, processor.published };
    };
}

TEST_F (FineDragTest, ADragMovesByTheMouseTravelAndShiftOrCtrlTenTimesFiner)
{
    struct Case
    {
        const char* name;
        juce::String id;
        ModifierKeys keys;
        float travel;     // px, up for the knob, right for the sliders
        float expected;   // change of the normalised value
    };
    const auto none = ModifierKeys(), shift = ModifierKeys (ModifierKeys::shiftModifier);
    const auto ctrl = ModifierKeys (ModifierKeys::ctrlModifier);
    // 250 px spans the whole range, so 25 px moves 0.1, and 0.01 with Shift. For swing, 36 px
    // moves 36 / 250 = 0.144.
    const Case cases[] = {
        { "knob 25 px", ParamId::filterACutoff, none, 25.0f, 0.1f },
        { "knob 25 px with Shift", ParamId::filterACutoff, shift, 25.0f, 0.01f },
        { "knob 25 px down with Ctrl", ParamId::filterACutoff, ctrl, -25.0f, -0.01f },
        { "BPM 24 px, as far as a knob goes", ParamId::seqBpm, none, 24.0f, 0.096f },
        { "BPM 50 px with Shift", ParamId::seqBpm, shift, 50.0f, 0.02f },
        { "Swing 36 px", ParamId::swing, none, 36.0f, 0.144f },
        { "Swing 36 px left with Ctrl", ParamId::swing, ctrl, -36.0f, -0.0144f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from the middle, so moves either way stay inside the range.
        processor.state.getParameter (c.id)->setValueNotifyingHost (0.5f);
        auto& slider = sliderFor (c.id);
        SyntheticMouse mouse (slider);

        // Grabbed off the value's own position: only the travel counts.
        const juce::Point<float> grab (10.0f, (float) slider.getHeight() / 2.0f);
        // The knob is dragged upward, which is negative y, while the sliders take their travel
        // along x.
        const auto move = c.id == ParamId::filterACutoff ? juce::Point<float> (0.0f, -c.travel) : juce::Point<float> (c.travel, 0.0f);
        // The modifier is held from the press onward, combined with the left-button flag.
        mouse.down (grab, ModifierKeys (ModifierKeys::leftButtonModifier).withFlags (c.keys.getRawFlags()));
        EXPECT_NEAR (normalised (c.id), 0.5f, 0.001f) << "the press alone moved the value";
        // The travel arrives in five equal drags, so the change must build up step by step, not
        // come from one jump.
        for (int step = 1; step <= 5; ++step)
            mouse.drag (grab + move * ((float) step / 5.0f));
        mouse.up();

        EXPECT_NEAR (normalised (c.id) - 0.5f, c.expected, 0.002f);
    }
}

TEST_F (FineDragTest, PressingShiftMidDragSlowsTheRestWithoutAJump)
{
    processor.state.getParameter (ParamId::seqBpm)->setValueNotifyingHost (0.2f);
    auto& slider = sliderFor (ParamId::seqBpm);
    SyntheticMouse mouse (slider);

    mouse.down ({ 30.0f, 5.0f });
    mouse.drag ({ 55.0f, 5.0f });                 // 25 px: +0.1
    mouse.holdKeys (ModifierKeys::shiftModifier);
    // Pressing Shift alone must not move the value; it stays at the 0.3 reached after the first 25
    // px.
    EXPECT_NEAR (normalised (ParamId::seqBpm), 0.3f, 0.002f);
    mouse.drag ({ 80.0f, 5.0f });
    mouse.drag ({ 105.0f, 5.0f });                // 50 px fine: +0.02
    EXPECT_NEAR (normalised (ParamId::seqBpm), 0.32f, 0.002f);
    // Letting Shift go returns to full speed from the current value. The total is 0.2 + 0.1 + 0.02
    // + 0.1 = 0.42.
    mouse.holdKeys ({});
    mouse.drag ({ 130.0f, 5.0f });                // 25 px: +0.1
    mouse.up();

    EXPECT_NEAR (normalised (ParamId::seqBpm), 0.42f, 0.002f);
}
