#pragma once

#include "sequencer/StepSequencer.h"

#include <vector>

// The pattern as the notes it plays, in musical time: what a MIDI file of the
// pattern holds and what the MIDI output sends. It follows the sequencer's
// rules on its own clock: a gated step starts a note, a tie lets the sounding
// note continue through its step, a rest ends it; swing moves the odd steps as
// the sequencer does (by pattern step, so an odd length shifts every other pass).

/** One note: start and length in quarter notes from the pattern's start. */
struct PatternNote
{
    double start = 0.0;
    double length = 0.0;
    int note = 0;       // MIDI note, tune applied
    int velocity = 0;

    bool operator== (const PatternNote& other) const noexcept
    {
        return start == other.start && length == other.length && note == other.note && velocity == other.velocity;
    }
};

/** The sequencer's settings that decide the notes. */
struct PatternSettings
{
    StepSequencer::StepTable steps {};
    int length = StepSequencer::maxSteps;   // 1..64
    int stepsPerBeat = 4;                   // 2, 4 or 8
    float swing = 0.0f;                     // 0..1
    float tune = 0.0f;                      // semitones, rounded as the sequencer rounds it
    double tempo = 120.0;                   // BPM: what a file of the notes records
};

namespace PatternNotes
{
    // An accented note is sent at full velocity; the others at a velocity that
    // the instrument's own MIDI input reads as unaccented (it accents above
    // 0.78 × 127, so from 100 on), so that the notes played back into it sound
    // as the pattern did.
    constexpr int accentVelocity = 127;
    constexpr int plainVelocity = 90;

    /** Whether the instrument's MIDI input plays a note of this velocity accented. */
    constexpr bool isAccentVelocity (int velocity) noexcept { return (float) velocity / 127.0f > 0.78f; }

    // A note that slides into the next one overlaps it by this much: the
    // legato that this instrument and others play as a glide. A slide to the
    // same note cannot overlap (a key is either down or up): that note ends
    // where the next starts.
    constexpr double slideOverlapQuarterNotes = 1.0 / 32.0;

    /** Quarter notes from the start of a pass to the start of its step stepIndex (0..length). */
    double stepStart (const PatternSettings& pattern, int stepIndex);

    /** Quarter notes of one pass through the pattern. */
    double passLength (const PatternSettings& pattern);

    /** The notes the pattern plays from its first step on, repeated over span quarter notes;
        notes still sounding at the end are cut there. */
    std::vector<PatternNote> play (const PatternSettings& pattern, double span);
}
