#pragma once

#include "dsp/LinearRamps.h"
#include "dsp/SynthVoice.h"
#include "params/ParameterHandles.h"

// The ten settings that ramp per sample instead of jumping at block
// boundaries: volume, the three pans and both filters' cutoff, resonance and
// drive. Each block sets new (modulated) targets; each sample steps towards
// them, as juce::SmoothedValue does. They ramp as the lanes the voice reads,
// each filter's value in two lanes (its left and right channel), so a sample's
// controls are ready without any shuffling.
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

    /** One sample's controls: the voice's, and the volume. */
    struct Sample
    {
        SynthVoice::ControlLanes voice;
        float volume;
    };

    Sample next() noexcept
    {
        Sample sample;
        sample.voice.cutoff = cutoffs.next();
        sample.voice.resonance = resonances.next();
        sample.voice.driveGain = Float4 (1.0f) + Float4 (maxExtraDriveGain) * drives.next();
        sample.voice.pans = pansAndVolume.next();
        sample.volume = sample.voice.pans.get<3>();
        return sample;
    }

private:
    // Lanes Filter A, A, B, B, and Osc 1 pan, Osc 2 pan, Sub pan, volume.
    LinearRamps cutoffs, resonances, drives, pansAndVolume;
};
