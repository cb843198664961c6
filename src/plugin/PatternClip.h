#pragma once

#include "presets/PatternMidiFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The pattern of the parameters as a MIDI clip and back: what the command-line
// tool and the step panel's drag, export and drop share.
namespace PatternClip
{
    /** The pattern as a MIDI file: one pass through it, or so many 4/4 bars of it when
        bars is above 0; the tempo event at tempo, or at the free-running tempo when it is 0. */
    juce::MemoryBlock toMidiFile (juce::AudioProcessorValueTreeState& state, int bars, double tempo,
                                  const juce::String& trackName);

    /** The notes of a MIDI file; fails, saying why, for what cannot be read as one. */
    juce::Result readFile (const juce::File& file, PatternMidiFile::Clip& clip);

    /** Replaces the pattern's steps and length by the clip's on the pattern's own rate, swing and tune. */
    void importClip (juce::AudioProcessorValueTreeState& state, const PatternMidiFile::Clip& clip);
}
