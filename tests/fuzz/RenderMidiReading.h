#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// How orvenq render reads a standard MIDI file, step for step: the
// framework's reader, ticks converted to seconds, every track merged into
// one sequence, note-ons paired with their note-offs. The fuzzer and the
// corpus test call this; once the tool's reader is a file of its own they
// call that instead.
namespace RenderMidiReading
{
    /** False, with a reason, for bytes that are refused. */
    inline bool read (const void* data, size_t size, juce::MidiMessageSequence& sequence, juce::String& error)
    {
        juce::MemoryInputStream stream (data, size, false);
        juce::MidiFile midiFile;

        if (! midiFile.readFrom (stream) || midiFile.getNumTracks() == 0)
        {
            error = "not a standard MIDI file";
            return false;
        }

        midiFile.convertTimestampTicksToSeconds();
        for (int track = 0; track < midiFile.getNumTracks(); ++track)
            sequence.addSequence (*midiFile.getTrack (track), 0.0);
        sequence.updateMatchedPairs();
        return true;
    }
}
