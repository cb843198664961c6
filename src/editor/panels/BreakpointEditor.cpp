/*
 * Edits one LFO's breakpoint shape, drawn as a curve over a plot. Each slot's x, y, curve and
 * active flag live only in host parameters: every read rebuilds a BreakpointShape from them, and
 * the mouse handlers write back through the drag member, which carries the writes of one gesture.
 * A press picks, in order, a point to drag, a segment handle to bend, or a new point in the first
 * inactive slot; a right-click deactivates a point. A timer compares a snapshot of the slots, the
 * published phase and the dragged point with the last one and repaints only on a change.
 */
#include "editor/panels/BreakpointEditor.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/ModSources.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/UiFonts.h"
#include "params/ParamIds.h"

#include <cmath>

namespace
{
    constexpr float breakpointMargin = 12.0f;
    constexpr float breakpointHintStripHeight = 16.0f;
    // The curve is sampled at 201 x positions, from 0 to 1 inclusive.
    constexpr int breakpointCurveSteps = 200;
    constexpr float pointDiameter = 10.0f;
    constexpr float breakpointLiveDotDiameter = 8.0f;
    constexpr float diamondHalfSize = 4.0f;
    const char* const breakpointHint = "Click to add, drag to move, right-click to remove, drag mid-segment to curve";

    // Exact float comparison: any change of a stored value counts as a change worth a repaint.
    bool sameSlot (const BreakpointSlot& a, const BreakpointSlot& b) noexcept
    {
        return a.x == b.x && a.y == b.y && a.curve == b.curve && a.active == b.active;
    }
}

bool BreakpointEditor::Shown::operator== (const Shown& other) const noexcept
{
    // Inactive slots are compared too, so a change in a hidden slot also repaints.
    for (size_t p = 0; p < slots.size(); ++p)
        if (! sameSlot (slots[p], other.slots[p]))
            return false;

    return phase == other.phase && draggedPoint == other.draggedPoint;
}

BreakpointEditor::BreakpointEditor (juce::AudioProcessorValueTreeState& state, const PublishedValues& publishedValues,
                                    int lfo)
    : published (publishedValues), lfoIndex (juce::jlimit (0, ParamId::numLfos - 1, lfo))
{
    for (int p = 0; p < BreakpointShape::capacity; ++p)
        points[(size_t) p] = { state.getParameter (ParamId::breakpointX (lfoIndex, p)),
                               state.getParameter (ParamId::breakpointY (lfoIndex, p)),
                               state.getParameter (ParamId::breakpointCurve (lfoIndex, p)),
                               state.getParameter (ParamId::breakpointActive (lfoIndex, p)) };

    setSize (340, 170);
    startTimer (UiTiming::curveMs);
}

//==============================================================================
juce::Rectangle<float> BreakpointEditor::plotArea() const noexcept
{
    // The 24 is the margin on both sides. Example: 340 × 170 gives width 316 and inner 146, a 16
    // px hint strip, and a plot at (12, 28) of 316 × 130.
    const auto width = (float) juce::jmax (getWidth() - 24, 0);
    const auto inner = (float) juce::jmax (getHeight() - 24, 0);
    const auto hintStrip = juce::jmin (inner, breakpointHintStripHeight);
    return { breakpointMargin, breakpointMargin + hintStrip, width, inner - hintStrip };
}

juce::Point<float> BreakpointEditor::valueToPoint (float x, float y) const noexcept
{
    const auto plot = plotArea();
    // y runs from +1 at the plot's top to −1 at its bottom. Example with the plot above: (0.5,
    // 0.5) maps to (12 + 158, 28 + 0.25 × 130) = (170, 60.5).
    return { plot.getX() + x * plot.getWidth(), plot.getY() + (0.5f - 0.5f * y) * plot.getHeight() };
}

std::optional<juce::Point<float>> BreakpointEditor::pointToValue (juce::Point<float> position) const noexcept
{
    const auto plot = plotArea();

    // An empty plot would divide by zero below.
    if (! (plot.getWidth() > 0.0f && plot.getHeight() > 0.0f))
        return std::nullopt;

    const auto x = (position.x - plot.getX()) / plot.getWidth();
    const auto y = 1.0f - 2.0f * (position.y - plot.getY()) / plot.getHeight();

    if (! (std::isfinite (x) && std::isfinite (y)))
        return std::nullopt;

    // Clamping pins a drag that leaves the plot to its edge instead of dropping it.
    return juce::Point<float> (juce::jlimit (0.0f, 1.0f, x), juce::jlimit (-1.0f, 1.0f, y));
}

BreakpointShape BreakpointEditor::readShape() const
{
    std::array<BreakpointSlot, BreakpointShape::capacity> slots;

    // The slot is active when its plain value is above 0.5; rebuild is given all slots, inactive
    // ones included.
    for (size_t p = 0; p < slots.size(); ++p)
        slots[p] = { readPlain (points[p].x), readPlain (points[p].y), readPlain (points[p].curve),
                     readPlain (points[p].active) > 0.5f };

    BreakpointShape shape;
    shape.rebuild (slots);
    return shape;
}

juce::Point<float> BreakpointEditor::curvePoint (const BreakpointShape& shape, double x) const noexcept
{
    return valueToPoint ((float) x, shape.evaluate (x));
}

juce::Point<float> BreakpointEditor::segmentHandle (const BreakpointShape& shape, int segment) const noexcept
{
    // The last segment runs across the cycle boundary to the first point's next cycle.
    const auto& start = shape[segment];
    const bool wraps = segment + 1 == shape.size();
    const double endX = wraps ? shape[0].x + 1.0 : (double) shape[segment + 1].x;
    // Example: the last point at 0.9 and the first at 0.3 give endX 1.3 and a midpoint of 1.1,
    // which fmod places at 0.1, the start of the cycle.
    return curvePoint (shape, std::fmod ((start.x + endX) * 0.5, 1.0));
}

int BreakpointEditor::pointNear (const BreakpointShape& shape, juce::Point<float> position) const noexcept
{
    int nearest = -1;
    // Only points strictly closer than hitRadius count, and the closest of them wins.
    float nearestDistance = hitRadius;

    for (int i = 0; i < shape.size(); ++i)
    {
        const auto distance = valueToPoint (shape[i].x, shape[i].y).getDistanceFrom (position);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            // The slot number is kept, not the position in the shape, because it indexes points.
            nearest = shape[i].number;
        }
    }

    return nearest;
}

int BreakpointEditor::segmentNear (const BreakpointShape& shape, juce::Point<float> position) const noexcept
{
    int nearest = -1;
    float nearestDistance = hitRadius;

    for (int i = 0; i < shape.size(); ++i)
    {
        const auto distance = segmentHandle (shape, i).getDistanceFrom (position);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            // As with points, the start point's slot number names the segment; its curve parameter
            // holds the bend.
            nearest = shape[i].number;
        }
    }

    return nearest;
}

//==============================================================================
void BreakpointEditor::mouseDown (const juce::MouseEvent& e)
{
    // Without a plot the points have no place on screen: nothing can be hit or placed.
    const auto value = pointToValue (e.position);
    if (! value.has_value())
        return;

    const auto shape = readShape();
    const auto hitPoint = pointNear (shape, e.position);

    // A right-click away from any point does nothing, even over a segment handle.
    if (e.mods.isRightButtonDown())
    {
        if (hitPoint >= 0)
            removePoint (shape, hitPoint);
        return;
    }

    if (hitPoint >= 0)
    {
        // The drag then moves this slot in mouseDrag until mouseUp.
        draggedPoint = hitPoint;
    }
    else if (const auto segment = shape.size() >= minActivePoints ? segmentNear (shape, e.position) : -1; segment >= 0)
    {
        // The press position and curve are kept so the bend is relative to where the drag began.
        bentSegmentStart = segment;
        bendStartY = e.position.y;
        bendStartCurve = readPlain (points[(size_t) segment].curve);
    }
    else if (shape.size() < BreakpointShape::capacity)
    {
        // addPointAt marks the new point as dragged, so the same press goes on to move it.
        addPointAt (*value);
    }

    repaint();
}

void BreakpointEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedPoint >= 0)
    {
        if (const auto value = pointToValue (e.position))
        {
            const auto& point = points[(size_t) draggedPoint];
            drag.setPlain (point.x, value->x);
            drag.setPlain (point.y, value->y);
        }
    }
    else if (bentSegmentStart >= 0)
    {
        // Dragging upward raises the curve: bendPixelsPerUnit pixels of vertical travel change it
        // by 1, clamped to −1…1.
        const auto curve = (bendStartY - e.position.y) / bendPixelsPerUnit + bendStartCurve;
        if (std::isfinite (curve))
            drag.setPlain (points[(size_t) bentSegmentStart].curve, juce::jlimit (-1.0f, 1.0f, curve));
    }

    repaint();
}

void BreakpointEditor::mouseUp (const juce::MouseEvent&)
{
    // Clearing both modes before ending the drag keeps a later drag event from writing outside a
    // gesture.
    draggedPoint = -1;
    bentSegmentStart = -1;
    drag.end();
    repaint();
}

void BreakpointEditor::visibilityChanged()
{
    // Automation or a preset can switch the waveform away from Custom in the
    // middle of a drag; the host must still see the drag's gestures end.
    if (! isVisible())
    {
        draggedPoint = -1;
        bentSegmentStart = -1;
        drag.end();
    }
}

void BreakpointEditor::addPointAt (juce::Point<float> value)
{
    // Slots are searched in index order; when every slot is active, nothing is added.
    for (int p = 0; p < BreakpointShape::capacity; ++p)
    {
        const auto& point = points[(size_t) p];
        if (readPlain (point.active) > 0.5f)
            continue;

        // The new point is dragged from here on: its writes belong to the drag's gestures.
        drag.setPlain (point.x, value.x);
        drag.setPlain (point.y, value.y);
        // A new point starts with a straight segment.
        drag.setPlain (point.curve, 0.0f);
        drag.setNormalised (point.active, 1.0f);
        draggedPoint = p;
        return;
    }
}

void BreakpointEditor::removePoint (const BreakpointShape& shape, int number)
{
    // The shape is never left with fewer than minActivePoints points.
    if (shape.size() <= minActivePoints)
        return;

    // A local drag, separate from the member that mouse drags use, carries this single write.
    ParameterDrag click;
    click.setNormalised (points[(size_t) number].active, 0.0f);
}

//==============================================================================
BreakpointEditor::Shown BreakpointEditor::currentlyShown() const
{
    Shown shown;

    for (size_t p = 0; p < shown.slots.size(); ++p)
        shown.slots[p] = { readPlain (points[p].x), readPlain (points[p].y), readPlain (points[p].curve),
                           readPlain (points[p].active) > 0.5f };

    // Relaxed is enough: only the latest phase is shown, and no other data is read with it.
    shown.phase = published.lfoPhase[(size_t) lfoIndex].load (std::memory_order_relaxed);
    shown.draggedPoint = draggedPoint;
    return shown;
}

void BreakpointEditor::timerCallback()
{
    auto shown = currentlyShown();

    // Skipping the repaint when nothing changed keeps an idle editor from redrawing at the timer's
    // rate.
    if (shown == lastShown)
        return;

    lastShown = shown;
    repaint();
}

void BreakpointEditor::paintBackdrop (juce::Graphics& g)
{
    drawScreenBackdrop (g, getLocalBounds().toFloat(), 4.0f);
}

void BreakpointEditor::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // The backdrop goes first; everything below is drawn over it.
    paintBackdropUnlessCached (g);

    g.setColour (Palette::captionText);
    g.setFont (getUiFontBold (textFloorHeight));
    // The hint is inset by 4 px and kept no taller than its strip.
    g.drawText (breakpointHint, juce::Rectangle<float> (4.0f, 4.0f, juce::jmax (width - 8.0f, 0.0f),
                                              juce::jmin (juce::jmax (height - 8.0f, 0.0f), breakpointHintStripHeight)),
                juce::Justification::centred, true);

    const auto plot = plotArea();
    g.setColour (Palette::dimText.withAlpha ((juce::uint8) 76));
    // The line marks y = 0, floored onto a whole pixel row.
    g.fillRect (plot.getX(), std::floor (plot.getCentreY()), plot.getWidth(), 1.0f);

    const auto shape = readShape();
    // With too few points only the dots are drawn: no curve, no handles, no live dot.
    const bool hasCurve = shape.size() >= minActivePoints;

    if (hasCurve)
        paintCurve (g, shape);

    paintPoints (g, shape);

    if (hasCurve)
    {
        const auto phase = published.lfoPhase[(size_t) lfoIndex].load (std::memory_order_relaxed);
        // The phase is clamped, so a value outside 0…1 still puts the dot on the curve.
        drawLiveDot (g, curvePoint (shape, juce::jlimit (0.0, 1.0, (double) phase)), breakpointLiveDotDiameter);
    }
}

void BreakpointEditor::paintCurve (juce::Graphics& g, const BreakpointShape& shape)
{
    const auto colour = getModSourceColour (lfoIndex);

    // The member path is cleared and reused on every paint.
    curvePath.clear();
    curvePath.startNewSubPath (curvePoint (shape, 0.0));
    for (int i = 1; i <= breakpointCurveSteps; ++i)
        curvePath.lineTo (curvePoint (shape, (double) i / breakpointCurveSteps));

    g.setColour (colour);
    g.strokePath (curvePath, juce::PathStrokeType (2.0f));

    diamondPath.clear();
    for (int i = 0; i < shape.size(); ++i)
    {
        const auto centre = segmentHandle (shape, i);
        // Vertices run top, right, bottom, left, 4 px from the handle's centre.
        diamondPath.addQuadrilateral (centre.x, centre.y - diamondHalfSize, centre.x + diamondHalfSize, centre.y,
                                      centre.x, centre.y + diamondHalfSize, centre.x - diamondHalfSize, centre.y);
    }

    g.setColour (colour.withAlpha ((juce::uint8) 140));
    g.fillPath (diamondPath);
}

void BreakpointEditor::paintPoints (juce::Graphics& g, const BreakpointShape& shape)
{
    const auto colour = getModSourceColour (lfoIndex);

    for (int i = 0; i < shape.size(); ++i)
    {
        // The dragged point is drawn in cream; draggedPoint and number are both slot numbers.
        g.setColour (shape[i].number == draggedPoint ? Palette::cream : colour);
        g.fillEllipse (juce::Rectangle<float> (pointDiameter, pointDiameter)
                           .withCentre (valueToPoint (shape[i].x, shape[i].y)));
    }
}
