#pragma once

#include "dsp/SynthVoice.h"
#include "params/ParameterHandles.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The ten settings that ramp per sample instead of jumping at block
// boundaries: volume, the three pans and both filters' cutoff, resonance and
// drive. Each block sets new (modulated) targets; each sample steps towards them.
class SmoothedControls
{
public:
    /** The drive knob's 0..1 becomes a gain of 1..12 into the filter. */
    static constexpr float maxExtraDriveGain = 11.0f;

    /** The block's targets, in the order the smoothed values are listed. */
    struct Targets
    {
        float filterACutoff, filterAResonance, filterADrive;
        float filterBCutoff, filterBResonance, filterBDrive;
        float subPan, volume, osc1Pan, osc2Pan;
    };

    /** Ramps of 20 ms, starting at the parameters' present (unmodulated) values. */
    void reset (const ParameterHandles& handles, double sampleRate) noexcept;

    void setTargets (const Targets& targets) noexcept;

    /** The next sample's filter and pan controls. */
    SynthVoice::SampleControls nextVoiceControls() noexcept
    {
        SynthVoice::SampleControls controls;
        controls.filterACutoff = filterACutoff.getNextValue();
        controls.filterAResonance = filterAResonance.getNextValue();
        controls.filterADriveGain = 1.0f + maxExtraDriveGain * filterADrive.getNextValue();
        controls.filterBCutoff = filterBCutoff.getNextValue();
        controls.filterBResonance = filterBResonance.getNextValue();
        controls.filterBDriveGain = 1.0f + maxExtraDriveGain * filterBDrive.getNextValue();
        controls.subPan = subPan.getNextValue();
        controls.osc1Pan = osc1Pan.getNextValue();
        controls.osc2Pan = osc2Pan.getNextValue();
        return controls;
    }

    float nextVolume() noexcept { return volume.getNextValue(); }

private:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    Smoothed volume, osc1Pan, osc2Pan, subPan;
    Smoothed filterACutoff, filterAResonance, filterADrive;
    Smoothed filterBCutoff, filterBResonance, filterBDrive;
};
