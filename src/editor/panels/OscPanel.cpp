#include "editor/panels/OscPanel.h"

#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr float cornerSize = 6.0f, wellCornerSize = 5.0f;
    constexpr int traceInset = 4;

    float finiteOr (float value, float fallback)
    {
        return std::isfinite (value) ? value : fallback;
    }
}

OscPanel::OscPanel (juce::AudioProcessorValueTreeState& parameters, const juce::String& enableParamId, const juce::String& panelTitle)
    : enabledValue (parameters.getRawParameterValue (enableParamId)),
      title (panelTitle)
{
    jassert (enabledValue != nullptr);
    shownEnabled = isSourceEnabled();
    startTimer (timerIntervalMs);
}

OscPanel::~OscPanel()
{
    stopTimer();
}

void OscPanel::setLevelArea (juce::Rectangle<int> area)
{
    levelArea = area;
    repaint();
}

void OscPanel::setLevelProvider (std::function<float()> provider)
{
    levelProvider = std::move (provider);
    repaint (levelArea);
}

bool OscPanel::isSourceEnabled() const noexcept
{
    return enabledValue != nullptr && enabledValue->load (std::memory_order_relaxed) > 0.5f;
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
        repaint();
    }

    if (levelProvider == nullptr || levelArea.getWidth() <= 0 || levelArea.getHeight() <= 0)
        return;

    const auto level = finiteOr (levelProvider(), 0.0f);
    shownLevel += (level - shownLevel) * (level > shownLevel ? traceRise : traceFall);
    tracePhase += phasePerTick;
    if (tracePhase > phaseWrap)
        tracePhase = 0.0f;

    const auto look = LevelTraceLook::of (shownLevel, tracePhase, traceArea().getHeight());
    if (look != shownTrace)
    {
        shownTrace = look;
        repaint (levelArea);
    }
}

//==============================================================================
void OscPanel::paint (juce::Graphics& g)
{
    const bool enabled = isSourceEnabled();
    drawPanelBackdrop (g, getLocalBounds().toFloat(), cornerSize,
                       enabled ? Palette::panelFill : Palette::darkFill,
                       enabled ? 0.85f : 0.35f, enabled ? 2.0f : 1.5f);

    if (! levelArea.isEmpty())
    {
        drawInsetWell (g, levelArea.toFloat(), wellCornerSize);
        if (levelProvider != nullptr)
            drawLevelTrace (g, traceArea(), shownLevel, tracePhase);
    }

    g.setColour (enabled ? Palette::accent : Palette::dimText.withAlpha ((juce::uint8) 178));
    g.setFont (getUiFontBold (12.0f));
    g.drawText (title, 8, 4, juce::jmax (getWidth() - 16, 0), juce::jmin (juce::jmax (getHeight() - 8, 0), 14),
                juce::Justification::topLeft, true);
}
