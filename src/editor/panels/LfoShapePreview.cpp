/*
 * Draws one LFO's shape by sampling Lfo::phaseShapeValue across the plot, shades the area between
 * the curve and the centre line, and marks the published phase with a dot. A timer polls the
 * waveform parameter and the phase the engine publishes. It repaints everything only when the
 * waveform changes; otherwise it repaints just the dot's old and new areas. shownWaveform and
 * shownPhase start at -1, so the first tick always repaints everything.
 */
#include "editor/panels/LfoShapePreview.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/ModSources.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/UiFonts.h"
#include "modulation/Lfo.h"
#include "params/ParamIds.h"

#include <cmath>

namespace
{
    // The 12 px subtracted from the width and height elsewhere is this margin on both sides.
    constexpr float previewMargin = 6.0f;
    constexpr float amplitude = 0.48f;   // of the plot height, each side of the centre line
    // 128 segments, so the curve is built from 129 points, phase 0 to 1 inclusive.
    constexpr int previewCurveSteps = 128;
    constexpr float previewLiveDotDiameter = 8.0f;
}

// The index is clamped so lfoPhase and the colour lookup stay in range. waveformValue is declared
// after lfoIndex, so it is built from the clamped index; reordering the fields would break that.
LfoShapePreview::LfoShapePreview (juce::AudioProcessorValueTreeState& state, const PublishedValues& publishedValues,
                                  int lfo)
    : published (publishedValues),
      lfoIndex (juce::jlimit (0, ParamId::numLfos - 1, lfo)),
      waveformValue (state.getRawParameterValue (ParamId::lfoWaveform (lfoIndex)))
{
    startTimer (UiTiming::animationMs);
}

int LfoShapePreview::waveform() const noexcept
{
    // The float choice value is truncated to a shape number; with no parameter the preview shows a
    // sine.
    return waveformValue != nullptr ? (int) waveformValue->load() : Lfo::sine;
}

juce::Point<float> LfoShapePreview::shapePoint (int shape, double phase) const noexcept
{
    // Phase 0 to 1 maps to x from 6 to 6 + plotWidth; a value of 1 on a 100 px high preview gives
    // plotHeight 88, centreY 50 and y = 50 − 1 × 88 × 0.48 = 7.76, so positive values plot upward.
    const auto plotWidth = (float) juce::jmax (getWidth() - 12, 0);
    const auto plotHeight = (float) juce::jmax (getHeight() - 12, 0);
    const auto centreY = previewMargin + plotHeight * 0.5f;
    return { previewMargin + plotWidth * (float) phase, centreY - Lfo::phaseShapeValue (shape, phase) * plotHeight * amplitude };
}

void LfoShapePreview::timerCallback()
{
    const auto shape = waveform();
    const auto phase = published.lfoPhase[(size_t) lfoIndex].load (std::memory_order_relaxed);

    // The dot moves only on the drawn shapes; the named ones look the same at every phase.
    const bool moved = shape < Lfo::sampleAndHold && phase != shownPhase;
    // Nothing to do when the waveform is unchanged and the dot has not moved. Only shapes numbered
    // below Lfo::sampleAndHold count as drawn.
    if (shape == shownWaveform && ! moved)
        return;

    // Only the dot moved: the dot where it was and where it is now are repainted, not the screen.
    if (shape == shownWaveform)
    {
        // The old dot's area is taken from shownPhase before it is updated; swapping these steps
        // would repaint the new area twice and leave the old dot on screen.
        repaint (dotArea (shape, shownPhase));
        shownPhase = phase;
        repaint (dotArea (shape, phase));
        return;
    }

    // A new waveform, including the first tick, needs the whole curve redrawn.
    shownWaveform = shape;
    shownPhase = phase;
    repaint();
}

juce::Rectangle<int> LfoShapePreview::dotArea (int shape, float phase) const noexcept
{
    // The phase is clamped just as paint clamps it, so this area matches the drawn dot. The 8 px
    // dot's box is rounded outward and grown 2 px on each side, about 12 to 13 px square.
    const auto centre = shapePoint (shape, juce::jlimit (0.0, 1.0, (double) phase));
    return juce::Rectangle<float> (previewLiveDotDiameter, previewLiveDotDiameter).withCentre (centre).getSmallestIntegerContainer().expanded (2);
}

void LfoShapePreview::paintBackdrop (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto plotWidth = juce::jmax (bounds.getWidth() - 12.0f, 0.0f);
    const auto plotHeight = juce::jmax (bounds.getHeight() - 12.0f, 0.0f);
    const auto centreY = previewMargin + plotHeight * 0.5f;

    // The screen and a 1 px centre line at floor(centreY), using the same margins as paint, so the
    // cached backdrop lines up with the curve.
    drawScreenBackdrop (g, bounds, 4.0f);
    g.setColour (Palette::dimText.withAlpha ((juce::uint8) 89));
    g.fillRect (previewMargin, std::floor (centreY), plotWidth, 1.0f);
}

void LfoShapePreview::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto plotWidth = juce::jmax (bounds.getWidth() - 12.0f, 0.0f);
    const auto plotHeight = juce::jmax (bounds.getHeight() - 12.0f, 0.0f);
    const auto centreY = previewMargin + plotHeight * 0.5f;
    const auto colour = getModSourceColour (lfoIndex);

    // The screen and centre line come from the window's cache when there is one; otherwise they
    // are drawn here.
    paintBackdropUnlessCached (g);

    const auto shape = waveform();

    if (shape == Lfo::sampleAndHold || shape == Lfo::smoothRandom)
    {
        // On a plate of the screen's own black, so the grid lines stop short of the name.
        const juce::String name (shape == Lfo::sampleAndHold ? "SAMPLE & HOLD" : "SMOOTH RANDOM");
        const auto font = getUiFontBold (textFloorHeight);
        // The plate is the text's own size grown 8 px to each side and 3 px above and below.
        const auto plate = juce::Rectangle<float> (font.getStringWidthFloat (name), font.getHeight())
                               .withCentre (bounds.getCentre()).expanded (8.0f, 3.0f);
        g.setColour (Palette::background);
        g.fillRoundedRectangle (plate, 3.0f);
        g.setColour (Palette::captionText);
        g.setFont (font);
        g.drawText (name, plate, juce::Justification::centred, false);
        return;
    }

    // The custom shape draws only the backdrop here.
    if (shape == Lfo::custom)
        return;

    // The member paths are cleared and rebuilt on every paint. fillPath starts as a copy of the
    // curve and is closed back along the centre line, so the shaded area lies between the curve
    // and that line.
    curvePath.clear();
    curvePath.startNewSubPath (shapePoint (shape, 0.0));
    for (int i = 1; i <= previewCurveSteps; ++i)
        curvePath.lineTo (shapePoint (shape, (double) i / previewCurveSteps));

    fillPath = curvePath;
    fillPath.lineTo (previewMargin + plotWidth, centreY);
    fillPath.lineTo (previewMargin, centreY);
    fillPath.closeSubPath();

    g.setColour (colour.withAlpha ((juce::uint8) 51));
    g.fillPath (fillPath);
    g.setColour (colour);
    g.strokePath (curvePath, juce::PathStrokeType (2.0f));

    // Before the first tick shownPhase is -1; the clamp puts the dot at phase 0.
    const auto phase = juce::jlimit (0.0, 1.0, (double) shownPhase);
    drawLiveDot (g, shapePoint (shape, phase), previewLiveDotDiameter);
}
