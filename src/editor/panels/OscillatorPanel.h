#pragma once

#include "editor/controls/ControlContext.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/panels/OscPanel.h"
#include "editor/panels/OscSourceControls.h"

// Osc 1 or Osc 2 as the editor shows it: the lit backdrop with the
// oscillator's own controls, laid out inside it. Besides the latency's Sync
// toggle sits a Triplet toggle, the only control for the triplet timing.
class OscillatorPanel : public OscPanel
{
public:
    /** oscillator 0 is Osc 1, 1 is Osc 2. The trace follows that oscillator's published activity. */
    OscillatorPanel (const ControlContext& context, int oscillator);

    static constexpr int designWidth = 421, designHeight = 204;

    juce::ToggleButton& getEnableButton() noexcept { return source.enable; }
    juce::ToggleButton& getLockButton() noexcept { return source.lock; }
    juce::ToggleButton& getLatencySyncButton() noexcept { return latencySync; }
    juce::ToggleButton& getLatencyTripletButton() noexcept { return latencyTriplet; }
    juce::Label& getWaveCaption() noexcept { return source.waveCaption; }
    juce::ComboBox& getWaveBox() noexcept { return source.wave; }
    juce::ComboBox& getLatencyRateBox() noexcept { return latencyRate; }

    /** Left to right in the main row: Level, Detune, Phase, Pan. */
    std::array<ModulatableKnob*, 4> getMainKnobs() noexcept { return { &level, &detune, &phase, &pan }; }
    ModulatableKnob& getLatencyKnob() noexcept { return latency; }

    void resized() override;

private:
    OscSourceControls source;
    juce::ToggleButton latencySync { "Sync" }, latencyTriplet { "Triplet" };
    juce::ComboBox latencyRate;
    ModulatableKnob phase, level, pan, detune, latency;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment, tripletAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rateAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorPanel)
};
