#pragma once

#include "sequencer/StepSequencer.h"

#include <array>
#include <cstdint>

// The running pattern as MIDI notes for the plug-in's MIDI output: a note-on
// on the sample where the sequencer starts a step's note, its note-off where
// the next note or rest comes, or, when the next note glides, a little after
// it (the overlap of PatternNotes, so a receiver plays the glide as legato).
// A note is never left hanging: it ends when the option is switched off, when
// the sequencer stops and when the pattern's length changes. Events are kept
// in a fixed list, so the audio thread never allocates for them.
class PatternMidiOut
{
public:
    struct Event
    {
        int sample;
        std::array<std::uint8_t, 3> bytes;
    };

    static constexpr int capacity = 256;   // far more than a block holds at the fastest rate

    /** Before the block's ticks: ends the sounding note at the block's start if
        the output was switched off, the sequencer stopped or the length changed. */
    void beginBlock (bool enabled, bool running, int patternLength, double samplesPerQuarter) noexcept;

    /** A tick's step at a sample of the block, the note shifted by the tune's whole semitones. */
    void step (const StepEvent& event, int noteShift, int sample) noexcept;

    /** After the block's ticks: sends a glide's note-off due in it, counts down one due later. */
    void endBlock (int numSamples) noexcept;

    const Event* begin() const noexcept { return events.data(); }
    const Event* end() const noexcept { return events.data() + count; }

private:
    void add (int sample, std::uint8_t status, int note, int velocity) noexcept;
    void noteOff (int sample) noexcept;
    void sendDueOff (int beforeSample) noexcept;
    void endGlide (int sample) noexcept;

    static constexpr int none = -1;

    std::array<Event, capacity> events {};
    int count = 0;
    bool enabled = false;
    int sounding = none;          // the key down, if any
    int gliding = none;           // the key a glide leaves down until its note-off is due
    int glideOffSample = 0;       // in the present block's samples
    int overlapSamples = 0;
    int length = 0;
};
