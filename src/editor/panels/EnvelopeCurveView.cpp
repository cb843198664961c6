/*
 * Draws one envelope as a schematic outline and lets the mouse edit it through three handles.
 * Every position comes from outlineFor, which derives the corners from the component size and the
 * sustain level alone, so paint, hit-testing, dragging and the live dot all agree. mouseDown picks
 * a handle and records the normalised time and sustain at the grab, mouseDrag turns the total
 * offset since the press into new values with dragToValue and writes them through ParameterDrag,
 * and mouseUp ends the drag. A timer samples the published stage and level, latches the level at
 * which a release began, and repaints only when the shown snapshot differs from the last one.
 */
#include "editor/panels/EnvelopeCurveView.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/ModSources.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/UiFonts.h"
#include "params/ParamIds.h"

#include <cmath>

namespace
{
    constexpr float curveMargin = 6.0f;
    // The peak, decay end and sustain end sit at these fractions of the outline's width from the
    // left margin; the release end sits at the full width.
    constexpr float attackPeakFraction = 0.22f;
    constexpr float decayEndFraction = 0.44f;
    constexpr float sustainEndFraction = 0.72f;
    constexpr float handleDiameter = 10.0f;
    constexpr float curveLiveDotDiameter = 8.0f;
    constexpr float curveHintStripHeight = 16.0f; // below the outline, so no line runs through the hint
    constexpr float labelHeight = 16.0f;
    const char* const curveHint = "Drag points to adjust - vertical = level, horizontal = time";

    // Compared as plain ints with the published stage: anything at or below idle shows no dot, and
    // anything above sustainStage is treated as release.
    enum Stage { idle, attackStage, decayStage, sustainStage };

    /** start moved by distance's share of span, clamped into 0..1; nothing
        without a start or when the view is too small to divide by. */
    std::optional<float> movedBy (std::optional<float> start, float distance, float span) noexcept
    {
        // Written as a negated comparison so a NaN span is rejected as well as zero or a negative
        // one.
        if (! start.has_value() || ! (span > 0.0f))
            return std::nullopt;

        // For example, start 0.5, distance 30 px and span 120 px give 0.75.
        const auto moved = *start + distance / span;
        // A very small span can still blow the quotient up to infinity, which would otherwise
        // clamp to an edge.
        if (! std::isfinite (moved))
            return std::nullopt;

        // For example, start 0.9 moved by 0.3 ends at 1.
        return juce::jlimit (0.0f, 1.0f, moved);
    }
}

bool EnvelopeCurveView::Shown::operator== (const Shown& other) const noexcept
{
    // The floats are compared exactly, so any change in the published level triggers a repaint.
    return sustain == other.sustain && looping == other.looping && stage == other.stage && level == other.level
           && releaseFrom == other.releaseFrom && dragged == other.dragged;
}

// envIndex is clamped into the envelope range, and since it is declared before the parameter
// pointers, it is ready when their ids are built from it.
EnvelopeCurveView::EnvelopeCurveView (juce::AudioProcessorValueTreeState& state, const PublishedValues& publishedValues,
                                      int env)
    : published (publishedValues),
      envIndex (juce::jlimit (0, ParamId::numEnvelopes - 1, env)),
      attack (state.getParameter (ParamId::envAttack (envIndex))),
      decay (state.getParameter (ParamId::envDecay (envIndex))),
      sustain (state.getParameter (ParamId::envSustain (envIndex))),
      release (state.getParameter (ParamId::envRelease (envIndex))),
      loop (state.getParameter (ParamId::envLoop (envIndex)))
{
    // The timer drives the live dot and picks up parameter changes made elsewhere.
    startTimer (UiTiming::animationMs);
}

//==============================================================================
float EnvelopeCurveView::sustainLevel() const noexcept
{
    // Clamped so the outline stays inside the plot even if the parameter reads outside 0..1.
    return juce::jlimit (0.0f, 1.0f, readPlain (sustain));
}

EnvelopeCurveView::Outline EnvelopeCurveView::outlineFor (float sustainValue) const noexcept
{
    Outline o;
    // The 12 px are the left and right margins together, so the release end lands one curveMargin
    // from the right edge. For example, a 200 x 120 view gives width 188, height 120 - 12 - 16 =
    // 92 and bottom 98.
    o.width = (float) juce::jmax (getWidth() - 12, 0);
    o.height = juce::jmax ((float) getHeight() - 2 * curveMargin - curveHintStripHeight, 0.0f);
    o.bottom = curveMargin + o.height;
    // Sustain 1 puts the plateau at the top margin and 0 on the bottom line; with the numbers
    // above, sustain 0.5 gives sustainY 52.
    o.sustainY = o.bottom - o.height * juce::jlimit (0.0f, 1.0f, sustainValue);
    o.start = { curveMargin, o.bottom };
    o.peak = { curveMargin + attackPeakFraction * o.width, curveMargin };
    o.decayEnd = { curveMargin + decayEndFraction * o.width, o.sustainY };
    o.sustainEnd = { curveMargin + sustainEndFraction * o.width, o.sustainY };
    o.releaseEnd = { curveMargin + o.width, o.bottom };
    return o;
}

juce::Point<float> EnvelopeCurveView::valueToPoint (Handle handle, float sustainValue) const noexcept
{
    const auto o = outlineFor (sustainValue);

    // Handle::none has no corner and falls through to the origin.
    switch (handle)
    {
        case Handle::attack:       return o.peak;
        case Handle::decaySustain: return o.decayEnd;
        case Handle::release:      return o.releaseEnd;
        case Handle::none:         break;
    }

    return {};
}

EnvelopeCurveView::HandleValues EnvelopeCurveView::dragToValue (Handle handle, HandleValues grabbed,
                                                                juce::Point<float> offset) const noexcept
{
    // Each time spans its own stage's segment of the width: attack and decay 0.22 of it each,
    // release 0.28. At width 188, a 20 px drag on attack moves its normalised time by about 20 /
    // 41.4 = 0.48.
    const auto o = outlineFor (sustainLevel());

    switch (handle)
    {
        case Handle::attack:
            return { movedBy (grabbed.time, offset.x, o.peak.x - o.start.x), std::nullopt };
        case Handle::decaySustain:
            // The y offset is negated because screen y grows downward, so dragging up raises the
            // sustain.
            return { movedBy (grabbed.time, offset.x, o.decayEnd.x - o.peak.x), movedBy (grabbed.sustain, -offset.y, o.height) };
        case Handle::release:
            return { movedBy (grabbed.time, offset.x, o.releaseEnd.x - o.sustainEnd.x), std::nullopt };
        case Handle::none:
            break;
    }

    return {};
}

std::optional<juce::Point<float>> EnvelopeCurveView::liveDotPosition() const noexcept
{
    // A relaxed load is enough, because the value only picks what to draw.
    const auto stage = published.envStage[(size_t) envIndex].load (std::memory_order_relaxed);
    if (stage <= idle)
        return std::nullopt;

    const auto level = juce::jlimit (0.0f, 1.0f, published.envLevel[(size_t) envIndex].load (std::memory_order_relaxed));
    const auto s = sustainLevel();
    const auto o = outlineFor (s);
    auto along = [] (juce::Point<float> from, juce::Point<float> to, float fraction)
    { return from + (to - from) * juce::jlimit (0.0f, 1.0f, fraction); };

    switch (stage)
    {
        // During attack the level is the share of the rise, so level 0.5 puts the dot halfway from
        // start to peak.
        case attackStage:  return along (o.start, o.peak, level);
        // The share of the fall from 1 toward the sustain level: with sustain 0.5 and level 0.75,
        // the fraction is 1 - 0.25 / 0.5 = 0.5. The 0.001 floor avoids dividing by zero at full
        // sustain.
        case decayStage:   return along (o.peak, o.decayEnd, 1.0f - (level - s) / juce::jmax (0.001f, 1.0f - s));
        // Sustain has no progress to show, so the dot sits mid-plateau at the actual level.
        case sustainStage: return juce::Point<float> ((o.decayEnd.x + o.sustainEnd.x) * 0.5f, o.bottom - o.height * level);
        default: break;
    }

    // Release: the share of the fall from where the release began, which is the
    // sustain level unless the note ended before the envelope got there.
    const auto fallFrom = juce::jmax (s, releaseFrom, level, 0.001f);
    // For example, with sustain 0.5, release begun at 0.8 and level 0.4, fallFrom is 0.8 and the
    // dot is halfway down the release slope. While releaseFrom is -1, the sustain level and the
    // floor decide.
    return along (o.sustainEnd, o.releaseEnd, 1.0f - level / fallFrom);
}

// Returns nullptr for Handle::none; callers only ask for a real handle.
juce::RangedAudioParameter* EnvelopeCurveView::timeParameter (Handle handle) const noexcept
{
    switch (handle)
    {
        case Handle::attack:       return attack;
        case Handle::decaySustain: return decay;
        case Handle::release:      return release;
        case Handle::none:         break;
    }

    return nullptr;
}

//==============================================================================
void EnvelopeCurveView::mouseDown (const juce::MouseEvent& e)
{
    // Cleared first so a press away from every handle drags nothing.
    dragged = Handle::none;
    const auto s = sustainLevel();

    // When handles overlap, the first one within hitRadius in this order wins.
    for (auto handle : { Handle::attack, Handle::decaySustain, Handle::release })
        if (valueToPoint (handle, s).getDistanceFrom (e.position) < hitRadius)
        {
            dragged = handle;
            // Both are stored as normalised values, the units dragToValue and ParameterDrag work
            // in.
            grabbedValues = { timeParameter (handle)->getValue(), sustain->getValue() };
            break;
        }

    // Repaints so the grabbed handle turns cream.
    repaint();
}

void EnvelopeCurveView::mouseDrag (const juce::MouseEvent& e)
{
    if (dragged == Handle::none)
        return;

    // The offset is always measured from the press, so each event recomputes from the grabbed
    // values instead of piling up rounding from earlier events.
    const auto values = dragToValue (dragged, grabbedValues, e.position - e.mouseDownPosition);

    // A missing value leaves its parameter untouched.
    if (values.time.has_value())
        drag.setNormalised (timeParameter (dragged), *values.time);
    if (values.sustain.has_value())
        drag.setNormalised (sustain, *values.sustain);

    repaint();
}

void EnvelopeCurveView::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the repaint so the handle returns to its source colour.
    dragged = Handle::none;
    drag.end();
    repaint();
}

//==============================================================================
EnvelopeCurveView::Shown EnvelopeCurveView::currentlyShown() const noexcept
{
    // Loop counts as on above 0.5. releaseFrom is part of the snapshot so a newly latched release
    // start repaints too.
    return { sustainLevel(), readPlain (loop) > 0.5f,
             published.envStage[(size_t) envIndex].load (std::memory_order_relaxed),
             published.envLevel[(size_t) envIndex].load (std::memory_order_relaxed), releaseFrom, dragged };
}

void EnvelopeCurveView::timerCallback()
{
    // releaseFrom is latched at the first tick that sees release, so it holds the level sampled
    // then. It resets once the stage is back at sustain or earlier, ready for the next note.
    const auto stage = published.envStage[(size_t) envIndex].load (std::memory_order_relaxed);
    if (stage <= sustainStage)
        releaseFrom = -1.0f;
    else if (releaseFrom < 0.0f)
        releaseFrom = published.envLevel[(size_t) envIndex].load (std::memory_order_relaxed);

    const auto shown = currentlyShown();
    // Nothing visible changed, so the frame is skipped.
    if (shown == lastShown)
        return;

    lastShown = shown;
    repaint();
}

void EnvelopeCurveView::paintBackdrop (juce::Graphics& g)
{
    drawScreenBackdrop (g, getLocalBounds().toFloat(), 4.0f);
}

void EnvelopeCurveView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // The same colour index as the envelope's knobs on EnvelopePage.
    const auto colour = getModSourceColour (envIndex + 2);
    // The backdrop goes first so everything after it lies on top.
    paintBackdropUnlessCached (g);

    const auto o = outlineFor (sustainLevel());

    // Under the outline's bottom, clear of the handles that sit on it.
    const auto hintTop = o.bottom + handleDiameter / 2;
    g.setColour (Palette::captionText);
    g.setFont (getUiFont (textFloorHeight));
    // The sizes are floored at zero so a tiny view yields an empty box instead of a negative one.
    g.drawText (curveHint, juce::Rectangle<float> (curveMargin, hintTop, juce::jmax (width - 2 * curveMargin, 0.0f), juce::jmax (height - hintTop, 0.0f)),
                juce::Justification::centredRight, true);
    paintOutline (g, o);

    const std::pair<Handle, juce::Point<float>> handles[] = {
        { Handle::attack, o.peak }, { Handle::decaySustain, o.decayEnd }, { Handle::release, o.releaseEnd }
    };
    for (const auto& [handle, centre] : handles)
    {
        // The grabbed handle is drawn cream, the others in the source colour.
        g.setColour (handle == dragged ? Palette::cream : colour);
        g.fillEllipse (juce::Rectangle<float> (handleDiameter, handleDiameter).withCentre (centre));
    }

    if (readPlain (loop) > 0.5f)
    {
        g.setColour (Palette::captionText);
        g.setFont (getUiFontBold (textFloorHeight));
        // The label's height is capped by the outline height so it never reaches below the plot.
        g.drawText ("LOOPING", juce::Rectangle<float> (curveMargin, curveMargin, o.width, juce::jmin (o.height, labelHeight)),
                    juce::Justification::topRight, false);
    }

    // Drawn last so the dot lies over the outline and the handles.
    if (const auto dot = liveDotPosition())
    {
        drawLiveDot (g, *dot, curveLiveDotDiameter);
    }
}

void EnvelopeCurveView::paintOutline (juce::Graphics& g, const Outline& o)
{
    const auto colour = getModSourceColour (envIndex + 2);

    // The member paths are cleared and rebuilt each frame so they are not allocated anew.
    linePath.clear();
    linePath.startNewSubPath (o.start);
    for (auto corner : { o.peak, o.decayEnd, o.sustainEnd, o.releaseEnd })
        linePath.lineTo (corner);

    // Start and release end both lie on the bottom line, so closing the copy runs along the bottom
    // and encloses the area under the curve.
    fillPath = linePath;
    fillPath.closeSubPath();

    // A translucent fill, 56 of 255, under a solid 2 px stroke.
    g.setColour (colour.withAlpha ((juce::uint8) 56));
    g.fillPath (fillPath);
    g.setColour (colour);
    g.strokePath (linePath, juce::PathStrokeType (2.0f));
}
