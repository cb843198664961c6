/*
 * Tests BreakpointEditor against a ParameterProcessor that records the parameter events the editor
 * sends. setPoints writes a breakpoint layout directly and then clears the recorded events, so
 * later checks see only the editor's own writes. The drawn shape is compared with the Lfo's own
 * output for the same parameters, and mouse input comes from SyntheticMouse. One LFO index is used
 * throughout for parameters and colour.
 */
#include "editor/ComponentImage.h"
#include "editor/look/ModSources.h"
#include "editor/panels/BreakpointEditor.h"
#include "modulation/Lfo.h"
#include "params/ParamIds.h"
#include "unit/support/ImageChecks.h"
#include "unit/support/ParameterProcessor.h"
#include "unit/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // number is the breakpoint slot; x is a phase from 0 to 1 and y a level from -1 to 1. curve
    // defaults to 0, a straight segment.
    struct Point { int number; float x, y, curve = 0.0f; };

    class BreakpointEditorTest : public ::testing::Test
    {
    protected:
        static constexpr int lfo = 1;

        void SetUp() override { editor.setSize (340, 170); }

        /** Exactly these breakpoints active, every other one inactive. */
        void setPoints (const std::vector<Point>& active)
        {
            // Every slot is made inactive first, so points left over from an earlier layout cannot
            // remain active.
            for (int p = 0; p < ParamId::numBreakpoints; ++p)
                processor.setPlain (ParamId::breakpointActive (lfo, p), 0.0f);

            for (const auto& point : active)
            {
                processor.setPlain (ParamId::breakpointX (lfo, point.number), point.x);
                processor.setPlain (ParamId::breakpointY (lfo, point.number), point.y);
                processor.setPlain (ParamId::breakpointCurve (lfo, point.number), point.curve);
                // Activeness is written after the point's x, y and curve.
                processor.setPlain (ParamId::breakpointActive (lfo, point.number), 1.0f);
            }

            // Clears the events from the writes above, so the events recorded afterwards are the
            // editor's own.
            processor.events.clear();
        }

        float x (int p) const { return processor.plain (ParamId::breakpointX (lfo, p)); }
        float y (int p) const { return processor.plain (ParamId::breakpointY (lfo, p)); }
        float curve (int p) const { return processor.plain (ParamId::breakpointCurve (lfo, p)); }
        bool active (int p) const { return processor.plain (ParamId::breakpointActive (lfo, p)) > 0.5f; }

        std::vector<int> numbersInOrder() const
        {
            // readShape gives the points in curve order, so this lists slot numbers as the curve
            // meets them.
            const auto shape = editor.readShape();
            std::vector<int> numbers;
            for (int i = 0; i < shape.size(); ++i)
                numbers.push_back (shape[i].number);
            return numbers;
        }

        juce::Point<float> at (float valueX, float valueY) const { return editor.valueToPoint (valueX, valueY); }

        ParameterProcessor processor;
        BreakpointEditor editor { processor.state, processor.published, lfo };
        SyntheticMouse mouse { editor };
    };

    /** The LFO's own output at a phase, for the same parameters, rendered as the audio thread does. */
    float lfoPlays (const ParameterProcessor& processor, int lfoIndex, double phase)
    {
        std::array<BreakpointSlot, BreakpointShape::capacity> slots;
        for (int p = 0; p < ParamId::numBreakpoints; ++p)
            slots[(size_t) p] = { processor.plain (ParamId::breakpointX (lfoIndex, p)),
                                  processor.plain (ParamId::breakpointY (lfoIndex, p)),
                                  processor.plain (ParamId::breakpointCurve (lfoIndex, p)),
                                  processor.plain (ParamId::breakpointActive (lfoIndex, p)) > 0.5f };
        Lfo lfo;
        // Prepared at 1000 Hz with a free-running rate of 1 Hz, one cycle is 1000 samples.
        // Advancing phase x 1000 samples reaches the phase: 0.3 gives 300 samples.
        lfo.prepare (1000.0);
        LfoSettings settings;
        settings.shape = Lfo::custom;
        settings.sync = false;
        settings.rateHz = 1.0f;
        lfo.setSettings (settings);
        lfo.rebuildBreakpoints (slots);
        return lfo.advanceBlock (false, std::nullopt, juce::roundToInt (phase * 1000.0));
    }
}

TEST_F (BreakpointEditorTest, MapsValuesToThePlotBelowTheHintAndBackClamped)
{
    // 340 x 170: plot x from 12, 316 wide; a 16 px hint strip; plot from y 28, 130 high.
    struct Case { float vx, vy; float px, py; };
    // x = 12 + vx x 316 and y = 28 + (1 - vy) / 2 x 130, so vy = 0 gives 28 + 65 = 93.
    const Case cases[] = { { 0.0f, 1.0f, 12.0f, 28.0f }, { 1.0f, -1.0f, 328.0f, 158.0f }, { 0.5f, 0.0f, 170.0f, 93.0f } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (editor.valueToPoint (c.vx, c.vy), juce::Point<float> (c.px, c.py));
        EXPECT_EQ (editor.pointToValue ({ c.px, c.py }), std::optional<juce::Point<float>> ({ c.vx, c.vy }));
    }

    // Points outside the plot clamp to its edges: left of it gives x 0, above it gives y 1, and
    // below and right of it give the opposite corner.
    EXPECT_EQ (editor.pointToValue ({ -40.0f, 0.0f }), std::optional<juce::Point<float>> ({ 0.0f, 1.0f }));
    EXPECT_EQ (editor.pointToValue ({ 400.0f, 300.0f }), std::optional<juce::Point<float>> ({ 1.0f, -1.0f }));
}

TEST_F (BreakpointEditorTest, DrawnCurveIsTheCurveTheLfoPlaysEvenForEqualX)
{
    // Points 3 and 9 share x = 0.5: the LFO takes them in number order, so the
    // zero-length segment between them starts at point 3's level.
    setPoints ({ { 9, 0.5f, -0.8f, 0.4f }, { 3, 0.5f, 0.8f, -0.7f }, { 6, 0.1f, 0.2f, 1.0f }, { 12, 0.85f, -0.3f } });

    // Sorted by x, with ties taken by slot number: 3 before 9 at 0.5.
    EXPECT_EQ (numbersInOrder(), (std::vector<int> { 6, 3, 9, 12 }));

    const auto shape = editor.readShape();
    for (double phase : { 0.0, 0.05, 0.1, 0.3, 0.5, 0.6, 0.85, 0.95 })
    {
        SCOPED_TRACE (phase);
        EXPECT_NEAR (shape.evaluate (phase), lfoPlays (processor, lfo, phase), 1.0e-6f);
    }
    // At phase 0.5 the value is point 3's level, not point 9's.
    EXPECT_NEAR (shape.evaluate (0.5), 0.8f, 1.0e-6f);
}

TEST_F (BreakpointEditorTest, PaintsTheCurveThroughItsWorkedValues)
{
    const auto colour = getModSourceColour (lfo);
    auto curveNear = [&] (juce::Point<float> p)
    {
        const auto image = ComponentImage::render (editor);
        // Looks for the curve's colour, within a tolerance of 40, in a 3 x 3 box around the pixel.
        return ImageChecks::pixelsNear (image, juce::Rectangle<int> (3, 3).withCentre (p.roundToInt()), colour, 40) > 0;
    };

    // 0.2 / +1 and 0.8 / -1, straight: f(0.5) = 0 midway; on the wrap segment 0.8 -> 1.2,
    // f(0.9) = -0.5 and f(0.05) = 0.25.
    setPoints ({ { 0, 0.2f, 1.0f }, { 1, 0.8f, -1.0f } });
    EXPECT_TRUE (curveNear (at (0.5f, 0.0f)));
    EXPECT_TRUE (curveNear (at (0.9f, -0.5f)));
    EXPECT_TRUE (curveNear (at (0.05f, 0.25f)));
    // A point off the curve must not be painted, so the positive checks cannot pass on a filled
    // plot.
    EXPECT_FALSE (curveNear (at (0.5f, 0.5f)));

    // A segment bent by +1 reaches three quarters of its rise at its middle.
    setPoints ({ { 0, 0.0f, -1.0f, 1.0f }, { 1, 0.5f, 1.0f } });
    EXPECT_TRUE (curveNear (at (0.25f, 0.5f)));
    // With the bend, the straight line's midpoint value of 0 must not be drawn at x 0.25.
    EXPECT_FALSE (curveNear (at (0.25f, 0.0f)));
}

TEST_F (BreakpointEditorTest, MouseAddsMovesRemovesAndBends)
{
    // A spot away from every point and every segment diamond used in this test.
    const juce::Point<float> empty = at (0.35f, -0.8f);

    {
        SCOPED_TRACE ("a click adds the lowest inactive point at the mouse, curve 0");
        setPoints ({ { 0, 0.1f, 0.5f }, { 2, 0.6f, -0.5f, 0.3f }, { 5, 0.9f, 0.0f } });
        // Slot 1 is the lowest inactive slot and has a stale curve of 0.7, which the click must
        // reset to 0.
        processor.setPlain (ParamId::breakpointCurve (lfo, 1), 0.7f);
        mouse.click (empty);
        EXPECT_TRUE (active (1));
        EXPECT_NEAR (x (1), 0.35f, 0.002f);
        EXPECT_NEAR (y (1), -0.8f, 0.002f);
        EXPECT_EQ (curve (1), 0.0f);
        // Only one point is added: slot 3 stays inactive.
        EXPECT_FALSE (active (3));
    }
    {
        SCOPED_TRACE ("dragging a point past its neighbour reorders the curve, numbers stay");
        setPoints ({ { 0, 0.2f, 0.5f }, { 1, 0.5f, -0.5f }, { 2, 0.8f, 0.0f } });
        mouse.dragFromTo (at (0.2f, 0.5f), at (0.65f, 0.9f));
        EXPECT_NEAR (x (0), 0.65f, 0.002f);
        EXPECT_NEAR (y (0), 0.9f, 0.002f);
        // Point 0 is now past point 1 at x 0.5; it keeps its slot number and only the curve order
        // changes.
        EXPECT_EQ (numbersInOrder(), (std::vector<int> { 1, 0, 2 }));
    }
    {
        SCOPED_TRACE ("right-click removes one of three points, not one of two");
        setPoints ({ { 0, 0.2f, 0.5f }, { 1, 0.5f, -0.5f }, { 2, 0.8f, 0.0f } });
        mouse.click (at (0.5f, -0.5f), juce::ModifierKeys::rightButtonModifier);
        EXPECT_FALSE (active (1));
        // After the first removal two points are left, so this removal is refused.
        mouse.click (at (0.2f, 0.5f), juce::ModifierKeys::rightButtonModifier);
        EXPECT_TRUE (active (0));
        EXPECT_TRUE (active (2));
        mouse.click (empty, juce::ModifierKeys::rightButtonModifier);
        EXPECT_FALSE (active (1)) << "a right-click beside the points adds nothing";
    }
    {
        SCOPED_TRACE ("a 17th point is refused");
        std::vector<Point> sixteen;
        for (int p = 0; p < 16; ++p)
            sixteen.push_back ({ p, (float) p / 16.0f, p % 2 == 0 ? 0.9f : 0.7f });
        setPoints (sixteen);
        mouse.click (empty);
        // Sixteen active points fill every slot, so the click writes no parameter at all.
        EXPECT_TRUE (processor.changedIds().empty());
    }
    {
        SCOPED_TRACE ("dragging a segment's diamond up 100 px adds 1 to its curve, clamped");
        setPoints ({ { 4, 0.2f, -0.5f, -0.25f }, { 7, 0.6f, 0.5f } });
        const auto diamond = at (0.4f, editor.readShape().evaluate (0.4));
        mouse.down (diamond);
        mouse.drag (diamond.translated (0.0f, -100.0f));
        // Bending is measured from where the drag began: 100 px up gives -0.25 + 1 = 0.75, 400 px
        // up clamps at 1, and 50 px down gives -0.25 - 0.5 = -0.75.
        EXPECT_NEAR (curve (4), 0.75f, 0.002f);
        mouse.drag (diamond.translated (0.0f, -400.0f));
        EXPECT_EQ (curve (4), 1.0f);
        mouse.drag (diamond.translated (0.0f, 50.0f));
        EXPECT_NEAR (curve (4), -0.75f, 0.002f);
        mouse.up();
        // Only the dragged segment's starting point is bent; point 7's curve stays 0.
        EXPECT_EQ (curve (7), 0.0f);
        EXPECT_NEAR (x (4), 0.2f, 0.002f) << "a bend moves no point";
    }
}

TEST_F (BreakpointEditorTest, EveryDragIsOneGesturePerParameterItWrites)
{
    // Made visible so that hiding it later is a real change during the open drag.
    editor.setVisible (true);
    setPoints ({ { 0, 0.2f, 0.5f }, { 1, 0.5f, -0.5f }, { 2, 0.8f, 0.0f } });

    mouse.down (at (0.2f, 0.5f));
    mouse.drag (at (0.3f, 0.2f));
    mouse.drag (at (0.4f, 0.1f));
    mouse.up();
    mouse.click (at (0.35f, -0.9f));                                                      // adds point 3
    mouse.click (at (0.8f, 0.0f), juce::ModifierKeys::rightButtonModifier);               // removes point 2
    mouse.down (at (0.1f, -0.5f));                                                        // adds point 2 again ...
    mouse.drag (at (0.15f, -0.6f));
    editor.setVisible (false);                                                            // ... hidden mid-drag

    EXPECT_TRUE (processor.changesInsideGestures());
    // Slot 2's activeness is written twice, once removed and once added again, but the set lists
    // it once.
    EXPECT_EQ (processor.changedIds(), (std::set<juce::String> { ParamId::breakpointX (lfo, 0), ParamId::breakpointY (lfo, 0),
                                                                 ParamId::breakpointX (lfo, 3), ParamId::breakpointY (lfo, 3),
                                                                 ParamId::breakpointCurve (lfo, 3),
                                                                 ParamId::breakpointActive (lfo, 3),
                                                                 ParamId::breakpointActive (lfo, 2),
                                                                 ParamId::breakpointX (lfo, 2), ParamId::breakpointY (lfo, 2),
                                                                 ParamId::breakpointCurve (lfo, 2) }));
    const auto begins = std::count_if (processor.events.begin(), processor.events.end(),
                                       [] (const auto& e) { return e.kind == ParameterProcessor::Event::begin; });
    // Eleven gestures: x and y for the first drag, four for the added point 3, one for removing
    // point 2, and four for adding it again.
    EXPECT_EQ (begins, 11) << "one gesture per parameter and drag, not one per move";
}

TEST_F (BreakpointEditorTest, ViewWithoutAPlotWritesNothingWhateverTheMouseDoes)
{
    setPoints ({ { 0, 0.2f, 0.5f }, { 1, 0.5f, -0.5f }, { 2, 0.8f, 0.0f } });

    // None of these sizes leaves room for a plot below the hint strip; 340 x 24 is the full width
    // but too short.
    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (10, 10), juce::Point<int> (340, 24) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);

        for (const auto position : { juce::Point<float> (0, 0), juce::Point<float> (5, 5), juce::Point<float> (12, 12),
                                     juce::Point<float> (200, 12), juce::Point<float> (-30, 40) })
        {
            mouse.down (position);
            mouse.drag (position + juce::Point<float> (7.0f, -120.0f));
            mouse.drag (position + juce::Point<float> (300.0f, 90.0f));
            mouse.up();
            mouse.click (position, juce::ModifierKeys::rightButtonModifier);
        }

        EXPECT_TRUE (processor.changedIds().empty());
        // Painting a view with no plot must also work.
        EXPECT_NO_THROW (ComponentImage::render (editor));
    }
}
