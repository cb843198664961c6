#pragma once

#include "plugin/KarvoAudioProcessor.h"
#include "params/ModulationTargets.h"
#include "presets/ApplyPatch.h"

#include <gtest/gtest.h>

#include <cmath>

// Drives a processor the way a host does, for the processor-level tests.
namespace ProcessorHarness
{
    /** Sets a parameter's plain value as presets do: snapped, with host notification. */
    inline void setPlain (KarvoAudioProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.getParameterState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        setPlainValue (*parameter, value);
    }

    /** Changes the processor's editor selections as the bars do, through the setter. */
    template <typename Change>
    void changeSelections (KarvoAudioProcessor& processor, Change change)
    {
        auto selections = processor.getEditorSelections();
        change (selections);
        processor.setEditorSelections (selections);
    }

    inline float plain (KarvoAudioProcessor& processor, const juce::String& id)
    {
        return processor.getParameterState().getRawParameterValue (id)->load();
    }

    inline juce::AudioBuffer<float> render (KarvoAudioProcessor& processor, int numSamples,
                                            juce::MidiBuffer midi = {}, int channels = 2)
    {
        juce::AudioBuffer<float> buffer (channels, numSamples);
        buffer.clear();
        processor.processBlock (buffer, midi);
        return buffer;
    }

    inline juce::MidiBuffer noteOn (int note, int velocity, int position = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), position);
        return midi;
    }

    inline juce::MidiBuffer noteOff (int note, int position = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOff (1, note), position);
        return midi;
    }

    /** True when every sample is finite, not denormal and within the bound. */
    inline bool allSamplesSane (const juce::AudioBuffer<float>& buffer, float bound)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float x = buffer.getSample (channel, i);
                if (! std::isfinite (x) || std::abs (x) > bound || std::fpclassify (x) == FP_SUBNORMAL)
                    return false;
            }
        return true;
    }
}
