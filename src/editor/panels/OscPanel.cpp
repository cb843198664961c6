/*
 * Draws the backdrop shared by the oscillator panels and animates its level trace. A timer polls
 * the enable parameter and invalidates the cached backdrop only when it flips. The same timer
 * eases shownLevel toward the provider's value, advances the phase and repaints just the level
 * area when the trace's look changes. paintBackdrop draws the lit or unlit fill, the inset well
 * and the title; paint puts the trace on top of it.
 */
#include "editor/panels/OscPanel.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/FiniteOr.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr float wellCornerSize = 5.0f;
    constexpr int titleHeight = 16;
    constexpr int traceInset = 4;
}

// An empty ID leaves enabledValue null, which isSourceEnabled reads as always enabled.
OscPanel::OscPanel (juce::AudioProcessorValueTreeState& parameters, const juce::String& enableParamId, const juce::String& panelTitle)
    : enabledValue (enableParamId.isEmpty() ? nullptr : parameters.getRawParameterValue (enableParamId)),
      title (panelTitle)
{
    jassert (enableParamId.isEmpty() || enabledValue != nullptr);
    // Seeds shownEnabled with the current state so the first tick does not invalidate the backdrop
    // for nothing.
    shownEnabled = isSourceEnabled();
    startTimer (UiTiming::animationMs);
}

OscPanel::~OscPanel()
{
    stopTimer();
}

void OscPanel::setLevelArea (juce::Rectangle<int> area)
{
    // An unchanged area skips invalidating the backdrop, whose well is drawn at this area.
    if (area == levelArea)
        return;

    levelArea = area;
    backdropChanged (*this);
}

void OscPanel::setLevelProvider (std::function<float()> provider)
{
    levelProvider = std::move (provider);
    repaint (levelArea);
}

bool OscPanel::isSourceEnabled() const noexcept
{
    // Above 0.5 counts as on, so a toggle parameter's 0 and 1 read as off and on.
    return enabledValue == nullptr || enabledValue->load (std::memory_order_relaxed) > 0.5f;
}

juce::Rectangle<float> OscPanel::traceArea() const
{
    return levelArea.reduced (traceInset).toFloat();
}

//==============================================================================
void OscPanel::timerCallback()
{
    const bool enabled = isSourceEnabled();
    if (enabled != shownEnabled)
    {
        shownEnabled = enabled;
        backdropChanged (*this);
    }

    // Without a provider or with an empty area, the trace stops moving, but the enable check above
    // still runs.
    if (levelProvider == nullptr || levelArea.getWidth() <= 0 || levelArea.getHeight() <= 0)
        return;

    const auto level = finiteOr (levelProvider(), 0.0f);
    // Rises fast and falls slowly. From 0.2 toward 0.6 it moves half the distance, to 0.4; from
    // 0.4 toward 0 it moves 15 percent, to 0.34.
    shownLevel += (level - shownLevel) * (level > shownLevel ? traceRise : traceFall);
    tracePhase += phasePerTick;
    // At 0.35 per tick, the phase passes 200 pi on the 1796th tick and restarts from 0.
    if (tracePhase > phaseWrap)
        tracePhase = 0.0f;

    const auto look = LevelTraceLook::of (shownLevel, tracePhase, traceArea().getHeight());
    // The trace is repainted only when its look differs from the last painted one.
    if (look != shownTrace)
    {
        shownTrace = look;
        repaint (levelArea);
    }
}

//==============================================================================
void OscPanel::paintBackdrop (juce::Graphics& g)
{
    const bool enabled = isSourceEnabled();
    drawPanelBackdrop (g, getLocalBounds().toFloat(), enabled ? BackdropStyles::litSource : BackdropStyles::unlitSource);

    if (! levelArea.isEmpty())
        drawInsetWell (g, levelArea.toFloat(), wellCornerSize);

    g.setColour (enabled ? Palette::accent : Palette::dimText);
    g.setFont (getUiFontBold (textFloorHeight));
    // The title sits 8 px in and 4 px down, at most titleHeight high; jmax keeps width and height
    // at 0 or more in a tiny panel.
    g.drawText (title, 8, 4, juce::jmax (getWidth() - 16, 0), juce::jmin (juce::jmax (getHeight() - 8, 0), titleHeight),
                juce::Justification::topLeft, true);
}

void OscPanel::paint (juce::Graphics& g)
{
    paintBackdropUnlessCached (g);

    if (! levelArea.isEmpty() && levelProvider != nullptr)
        drawLevelTrace (g, traceArea(), shownLevel, tracePhase);
}
