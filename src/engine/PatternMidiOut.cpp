/*
 * Builds the pattern's MIDI output on channel 1 as a fixed-size event list per block. beginBlock
 * must come first: it empties the list and silences every note when output is off, the sequencer
 * is stopped or the pattern length changed. step ends the sounding note and starts the new one. On
 * a slide the old note keeps playing as the gliding note, whose note-off may land in a later
 * block.
 */
#include "engine/PatternMidiOut.h"

#include "sequencer/PatternNotes.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr std::uint8_t noteOnStatus = 0x90;    // channel 1
    constexpr std::uint8_t noteOffStatus = 0x80;
}

void PatternMidiOut::beginBlock (bool isEnabled, bool running, int patternLength, double samplesPerQuarter) noexcept
{
    count = 0;
    overlapSamples = (int) std::lround (PatternNotes::slideOverlapQuarterNotes * samplesPerQuarter);

    if (! isEnabled || ! running || patternLength != length)
    {
        endGlide (0);
        noteOff (0);
    }

    enabled = isEnabled;
    length = patternLength;
}

void PatternMidiOut::step (const StepEvent& event, int noteShift, int sample) noexcept
{
    if (! enabled || event.kind == StepEvent::Kind::none)
        return;

    // Sends any glide off due at or before this sample first, so the events stay in time order.
    sendDueOff (sample + 1);
    const int note = std::clamp (event.note + noteShift, 0, 127);
    // Retriggering the gliding note ends the glide now, so its later note-off cannot cut the new
    // note short.
    if (gliding == note)
        endGlide (sample);

    if (event.kind == StepEvent::Kind::rest)
    {
        noteOff (sample);
        return;
    }

    // The old note runs on for overlapSamples as the glide; an earlier glide is ended first, so at
    // most one is held.
    if (event.slideAllowed && sounding != none && sounding != note)
    {
        endGlide (sample);
        gliding = sounding;
        glideOffSample = sample + overlapSamples;
        sounding = none;
    }

    noteOff (sample);
    add (sample, noteOnStatus, note, event.accent ? PatternNotes::accentVelocity : PatternNotes::plainVelocity);
    sounding = note;
}

void PatternMidiOut::endBlock (int numSamples) noexcept
{
    if (gliding == none)
        return;

    // A glide off due within the block is sent now; otherwise its offset counts down, so an off at
    // 700 after a 512-sample block becomes 188.
    if (glideOffSample < numSamples)
        sendDueOff (numSamples);
    else
        glideOffSample -= numSamples;
}

void PatternMidiOut::noteOff (int sample) noexcept
{
    if (sounding == none)
        return;
    add (sample, noteOffStatus, sounding, 0);
    sounding = none;
}

// A glide's note-off that is due before beforeSample, at its sample.
void PatternMidiOut::sendDueOff (int beforeSample) noexcept
{
    if (gliding != none && glideOffSample < beforeSample)
        endGlide (std::max (0, glideOffSample));
}

void PatternMidiOut::endGlide (int sample) noexcept
{
    if (gliding == none)
        return;
    add (sample, noteOffStatus, gliding, 0);
    gliding = none;
}

void PatternMidiOut::add (int sample, std::uint8_t status, int note, int velocity) noexcept
{
    // Events past capacity are dropped.
    if (count < capacity)
        events[(size_t) count++] = { sample, { status, (std::uint8_t) note, (std::uint8_t) velocity } };
}
