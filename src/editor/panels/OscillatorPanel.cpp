/*
 * Builds Osc 1 or Osc 2 on the shared oscillator backdrop. An index picks that oscillator's
 * parameter IDs, texts and published activity. The base panel, the source controls, five
 * modulatable knobs and the latency Sync, Triplet and rate controls are bound to those IDs.
 * resized lays them out on the shared grid and then places the level trace to the right of the
 * rate box.
 */
#include "editor/panels/OscillatorPanel.h"

#include "editor/panels/OscPanelLayout.h"
#include "editor/controls/PanelControls.h"
#include "params/ParamIds.h"

namespace
{
    // Per-oscillator strings, indexed by oscillator number.
    struct OscillatorTexts
    {
        const char* title;
        const char* enable;
        const char* enableTooltip;
        const char* waveTooltip;
    };

    constexpr OscillatorTexts oscillatorTexts[] = {
        { "OSC 1", "Osc 1 On", "Turns Oscillator 1 on or off.", "Osc 1's waveform shape." },
        { "OSC 2", "Osc 2 On", "", "" },
    };

    constexpr int oscEnableWidth = 62, oscEnableHeight = 20;
    constexpr int oscWaveWidth = 78; // "Triangle" whole at the font floor
    constexpr int knobsGap = 4;
    constexpr int latencyKnobWidth = 70;
    constexpr int latencyGap = 6;
    constexpr int syncWidth = 54, syncHeight = 20, tripletGap = 4, tripletHeight = 18;
    constexpr int rateWidth = 74, rateHeight = 22;
    constexpr int oscLevelAreaLeft = 10, oscLevelAreaTop = 30, oscLevelAreaShorter = 38; // from the rate box and the row

    // Asserts in debug builds and clamps otherwise, so -3 falls back to Osc 1 and 5 to Osc 2.
    int clampedOscillator (int oscillator)
    {
        jassert (oscillator == 0 || oscillator == 1);
        return juce::jlimit (0, 1, oscillator);
    }

    const ParamId::OscillatorIds& oscillatorIdsOf (int oscillator)
    {
        return ParamId::oscillators[(size_t) clampedOscillator (oscillator)];
    }

    const OscillatorTexts& textsOf (int oscillator)
    {
        return oscillatorTexts[clampedOscillator (oscillator)];
    }

    // The returned reference is captured by the level provider, so the PublishedValues must
    // outlive the panel.
    const std::atomic<float>& activityOf (const PublishedValues& published, int oscillator)
    {
        return clampedOscillator (oscillator) == 0 ? published.osc1Activity : published.osc2Activity;
    }
}

// The base panel gets the same enable ID as the toggle, so the lit backdrop follows that toggle.
OscillatorPanel::OscillatorPanel (const ControlContext& context, int oscillator)
    : OscPanel (context.parameters, oscillatorIdsOf (oscillator).enabled, textsOf (oscillator).title),
      source (*this, context.parameters, { oscillatorIdsOf (oscillator).enabled, oscillatorIdsOf (oscillator).locked, oscillatorIdsOf (oscillator).waveform },
              { textsOf (oscillator).enable, textsOf (oscillator).enableTooltip, textsOf (oscillator).waveTooltip }),
      phase (context, oscillatorIdsOf (oscillator).phase, "Phase"),
      level (context, oscillatorIdsOf (oscillator).level, "Level"),
      pan (context, oscillatorIdsOf (oscillator).pan, "Pan"),
      detune (context, oscillatorIdsOf (oscillator).detune, "Detune"),
      latency (context, oscillatorIdsOf (oscillator).latency, "Latency")
{
    const auto& ids = oscillatorIdsOf (oscillator);
    auto& parameters = context.parameters;

    for (auto* knob : { &phase, &level, &pan, &detune, &latency })
        addAndMakeVisible (knob);

    // The Sync toggle and the rate box get no tooltip argument here; only Triplet passes one.
    syncAttachment = PanelControls::addToggle (*this, latencySync, parameters, ids.latencySync);
    tripletAttachment = PanelControls::addToggle (*this, latencyTriplet, parameters, ids.latencyTriplet,
                                                  "Synced latency in triplets: two thirds of the chosen division.");
    rateAttachment = PanelControls::addChoiceBox (*this, latencyRate, parameters, ids.latencyRate);

    const auto& activity = activityOf (context.published, oscillator);
    // The lambda holds a reference to the published atomic and reads it on each timer tick.
    setLevelProvider ([&activity] { return activity.load (std::memory_order_relaxed); });
}

void OscillatorPanel::resized()
{
    auto rows = OscPanelLayout::cutRows (getLocalBounds());
    // place takes the enable and wave columns off the left of rows.main before the knobs are laid
    // out.
    source.place (rows, oscEnableWidth, oscEnableHeight, oscWaveWidth);

    auto& main = rows.main;
    main.removeFromLeft (knobsGap);
    // At design size, main is 407 - 62 - 78 - 4 = 263 wide, so each of the four columns is 65 and
    // 3 px are left over.
    const int column = main.getWidth() / 4;
    // The knobs are placed in getMainKnobs' order, which differs from their declaration order.
    for (auto* knob : getMainKnobs())
        knob->setBounds (main.removeFromLeft (column));

    auto& second = rows.second;
    // Row top and height are read before the row is cut.
    const auto rowTop = second.getY(), rowHeight = second.getHeight();
    latency.setBounds (second.removeFromLeft (latencyKnobWidth));
    second.removeFromLeft (latencyGap);
    auto syncColumn = second.removeFromLeft (syncWidth);
    latencySync.setBounds (syncColumn.removeFromTop (syncHeight));
    syncColumn.removeFromTop (tripletGap);
    latencyTriplet.setBounds (syncColumn.removeFromTop (tripletHeight));
    second.removeFromLeft (latencyGap);
    const auto rate = second.removeFromLeft (rateWidth).removeFromTop (rateHeight);
    latencyRate.setBounds (rate);

    // At design size the rate box starts at x 143 and the row at y 113, so the trace area runs
    // from (153, 143) to innerRight 414: 261 wide and 84 - 38 = 46 high.
    setLevelArea (OscPanelLayout::areaFromTo (rate.getX() + oscLevelAreaLeft, rowTop + oscLevelAreaTop,
                                              rows.innerRight, rowHeight - oscLevelAreaShorter));
}
