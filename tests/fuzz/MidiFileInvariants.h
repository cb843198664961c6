#pragma once

#include "fuzz/RenderMidiReading.h"

#include <cmath>

// What any bytes read as a MIDI file for a render may lead to: a refusal
// with a reason, or a sequence the renderer can place on its timeline,
// every event at a finite, non-negative time, in time order. Shared by the
// fuzzer and the corpus test.
namespace MidiFileInvariants
{
    /** Empty when every rule held, else what broke. */
    inline juce::String check (const void* data, size_t size)
    {
        juce::MidiMessageSequence sequence;
        juce::String error;

        if (! RenderMidiReading::read (data, size, sequence, error))
            return error.isEmpty() ? "refused without a reason" : juce::String();

        double previous = 0.0;
        for (int i = 0; i < sequence.getNumEvents(); ++i)
        {
            const auto time = sequence.getEventTime (i);

            if (! std::isfinite (time) || time < 0.0)
                return "event " + juce::String (i) + " at " + juce::String (time) + " s";

            if (time < previous)
                return "event " + juce::String (i) + " before the one ahead of it";

            previous = time;
        }

        return {};
    }
}
