#pragma once

#include "sequencer/PatternNotes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// The pattern's notes as a Standard MIDI File, and notes read back from one.
// Written: type 0, 480 ticks per quarter note, the track's name, the tempo, a
// 4/4 time signature, the notes on channel 1 and the end of the track where
// the pattern ends. Read: any type and any number of tracks, every channel,
// times in quarter notes (the tempo plays no part in a pattern's steps).
namespace PatternMidiFile
{
    constexpr int ticksPerQuarterNote = 480;

    // A pattern's file is a few kilobytes; a clip far beyond this is no bass line.
    constexpr size_t largestClipBytes = 4 * 1024 * 1024;

    juce::MemoryBlock write (const std::vector<PatternNote>& notes, double spanQuarterNotes,
                             double tempo, const juce::String& trackName);

    struct Clip
    {
        std::vector<PatternNote> notes;   // ordered by start, then by note
        double length = 0.0;              // quarter notes to the last note's end or the end of the track, whichever is later
    };

    /** The notes of a file; fails, saying why, for what is not a readable file with timing in ticks. */
    juce::Result read (const juce::MemoryBlock& bytes, Clip& clip);

    /** Quarter notes rounded to the file's ticks. */
    inline int toTicks (double quarterNotes) { return juce::roundToInt (quarterNotes * ticksPerQuarterNote); }
}
