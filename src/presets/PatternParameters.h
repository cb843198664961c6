#pragma once

#include "sequencer/PatternNotes.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The pattern as the parameters hold it, for what works on the whole pattern
// at once on the message thread: the MIDI file export and import and the
// pattern operations of the step panel.
namespace PatternParameters
{
    /** The step table and the timing of the pattern as the parameters set it now (tune unmodulated). */
    PatternSettings read (juce::AudioProcessorValueTreeState& state);

    /** Sets the pattern's 64 steps and its length (not its timing), telling the host of each
        value that changes, all within one gesture. */
    void write (juce::AudioProcessorValueTreeState& state, const PatternSettings& pattern);
}
