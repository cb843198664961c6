/*
 * Builds standard MIDI files byte by byte and checks MidiFileReader against MidiFileReference,
 * track by track and channel by channel. Each helper returns a Track byte vector: event puts a
 * variable-length delta before a message, and track joins events and appends an end-of-track meta
 * event. MidiFileBytes::write then wraps the tracks with a time division. Two further tests build
 * files with many tempo events or many re-struck notes, then check exact timestamps and the
 * inserted note-offs.
 */
#include "MidiFileReader.h"
#include "fuzz/MidiFileReference.h"
#include "unit/support/MidiFileBytes.h"

#include <gtest/gtest.h>

#include <cmath>

// The reader converts tick times and ends re-struck notes itself, in time
// that grows with the file, and must give renders exactly what the
// framework's own reading gave them.

namespace
{
    using MidiFileBytes::Track;

    // Writes a MIDI variable-length quantity, seven bits per byte, high group first, with bit 7
    // set on every byte but the last. For example, 200 becomes 0x81 0x48, and 0 becomes the single
    // byte 0x00.
    Track delta (juce::uint32 ticks)
    {
        Track bytes { (juce::uint8) (ticks & 0x7f) };
        for (ticks >>= 7; ticks > 0; ticks >>= 7)
            bytes.insert (bytes.begin(), (juce::uint8) (0x80 | (ticks & 0x7f)));
        return bytes;
    }

    Track event (juce::uint32 ticks, Track message)
    {
        auto bytes = delta (ticks);
        bytes.insert (bytes.end(), message.begin(), message.end());
        return bytes;
    }

    // A tempo meta event whose three data bytes hold microseconds per quarter, high byte first;
    // 500000 is 120 BPM.
    Track tempo (juce::uint32 ticks, juce::uint32 microsecondsPerQuarter)
    {
        return event (ticks, { 0xff, 0x51, 0x03, (juce::uint8) (microsecondsPerQuarter >> 16),
                               (juce::uint8) (microsecondsPerQuarter >> 8), (juce::uint8) microsecondsPerQuarter });
    }

    // A time signature of `beats` over a quarter (denominator exponent 2), with 24 clocks per
    // click and 8 thirty-seconds per quarter.
    Track timeSignature (juce::uint32 ticks, juce::uint8 beats) { return event (ticks, { 0xff, 0x58, 0x04, beats, 2, 24, 8 }); }
    Track on (juce::uint32 ticks, int channel, juce::uint8 note, juce::uint8 velocity = 100)
    {
        // Channels are numbered 1 to 16 here and become status nibbles 0 to 15.
        return event (ticks, { (juce::uint8) (0x90 + channel - 1), note, velocity });
    }
    Track off (juce::uint32 ticks, int channel, juce::uint8 note) { return event (ticks, { (juce::uint8) (0x80 + channel - 1), note, 0 }); }
    // Always controller number 7 on channel 1; only the value varies.
    Track controller (juce::uint32 ticks, juce::uint8 value) { return event (ticks, { 0xb0, 7, value }); }

    Track track (std::initializer_list<Track> events)
    {
        Track bytes;
        for (const auto& e : events)
            bytes.insert (bytes.end(), e.begin(), e.end());
        // Every track ends with an end-of-track meta event at delta 0, so callers never add one.
        const Track end = event (0, { 0xff, 0x2f, 0x00 });
        bytes.insert (bytes.end(), end.begin(), end.end());
        return bytes;
    }

    MidiFileReader readOrFail (const juce::MemoryBlock& bytes)
    {
        MidiFileReader reader;
        juce::MemoryInputStream stream (bytes, false);
        // EXPECT rather than ASSERT, so on failure the reader's error is printed and the caller
        // still goes on to compare whatever was read.
        EXPECT_TRUE (reader.read (stream)) << reader.error();
        return reader;
    }
}

TEST (MidiFileReader, GivesTheFrameworksTimesAndNoteOffs)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    // Divisions with a high byte of 0xe7 or 0xe2 select frame-based time, as the case names spell
    // out: 0xe728 is 25 frames of 40 ticks, and 0xe250 is 30 frames of 80 ticks.
    const Case cases[] = {
        { "type 0, tempo changes between notes and on their ticks, time signatures, a note-on of velocity 0",
          MidiFileBytes::write (96, { track ({ timeSignature (0, 4), tempo (0, 500000), on (0, 1, 36), off (96, 1, 36),
                                               tempo (0, 652174), on (0, 1, 38, 90), on (48, 1, 43), tempo (13, 333333),
                                               off (35, 1, 38), timeSignature (0, 3), off (96, 1, 43), on (200, 2, 40),
                                               on (0, 2, 40, 0), tempo (1000, 1500000), on (7, 2, 41), off (2000, 2, 41) }) }) },
        { "type 1, a tempo map in two tracks with tempos at one tick, notes of two tracks overlapping on one channel",
          MidiFileBytes::write (480, { track ({ tempo (0, 500000), tempo (0, 400000), timeSignature (0, 4),
                                                tempo (1920, 300000), tempo (777, 610000) }),
                                       track ({ on (0, 1, 60), off (480, 1, 60), on (0, 1, 62), off (960, 1, 62),
                                                tempo (480, 450000), on (0, 1, 64), off (3000, 1, 64) }),
                                       track ({ on (240, 1, 60), off (480, 1, 60), on (0, 10, 36), off (10, 10, 36),
                                                on (1190, 10, 38), on (1, 1, 64), off (5, 10, 38), off (99, 1, 64) }) }) },
        { "25 frames a second of 40 ticks, its tempo event without effect",
          MidiFileBytes::write (0xe728, { track ({ tempo (0, 300000), on (0, 1, 36), off (40, 1, 36), on (333, 1, 48), off (1001, 1, 48) }) }) },
        { "30 frames a second of 80 ticks",
          MidiFileBytes::write (0xe250, { track ({ on (7, 1, 36), off (2400, 1, 36), on (1, 1, 37), off (123457, 1, 37) }) }) },
        { "notes struck again before their note-off, within a track and on two channels",
          MidiFileBytes::write (96, { track ({ on (0, 1, 60), on (48, 1, 60), on (48, 1, 60), off (10, 1, 60), off (10, 1, 60),
                                               on (0, 2, 60), on (0, 1, 60), on (30, 2, 60), off (0, 1, 60), off (5, 2, 60),
                                               on (96, 1, 61), on (0, 1, 61, 0), on (0, 1, 61), off (9, 1, 61) }) }) },
        { "note bytes above 127, whose inserted note-off ends another note",
          MidiFileBytes::write (96, { track ({ on (0, 1, 60), on (1, 1, 188), on (1, 1, 188), on (1, 1, 60), off (1, 1, 60),
                                               on (10, 2, 188), on (1, 2, 60), on (1, 2, 188), on (1, 2, 60), off (1, 2, 60),
                                               off (1, 1, 188), off (0, 2, 188) }) }) },
    };

    juce::MemoryBlock demo;
    // ASSERT ends the test if the demo file named by the build-time macro cannot be loaded.
    ASSERT_TRUE (juce::File (ORVENQ_DEMO_MIDI).loadFileAsData (demo));

    std::vector<const Case*> all;
    for (const auto& c : cases)
        all.push_back (&c);
    const Case song { "the demo song", demo };
    // The demo song is added after the built cases so the same comparison loop covers it.
    all.push_back (&song);

    for (const auto* c : all)
    {
        SCOPED_TRACE (c->name);
        const auto reader = readOrFail (c->bytes);
        const auto reference = MidiFileReference::read (c->bytes.getData(), c->bytes.getSize());

        // Track indices run from 0 through getNumTracks inclusive, each compared on channel 0. The
        // next loop covers channels 1 to 16 on track 0.
        for (int track = 0; track <= reader.getNumTracks(); ++track)
            EXPECT_EQ (MidiFileReference::compare (reference, reader, track, 0), "");
        for (int channel = 1; channel <= 16; ++channel)
            EXPECT_EQ (MidiFileReference::compare (reference, reader, 0, channel), "");
    }
}

// 32,000 tempo events, alternately 120 and 240 BPM on every tick, each with
// a note: the framework's conversion walked every tempo event for every event.
TEST (MidiFileReader, ConvertsAFileOfManyTempoEvents)
{
    constexpr int tempos = 32000;
    Track events;
    // Each tick holds a tempo change, a note-on at delta 0 and a note-off one tick later, so
    // note-on number t sits at tick t.
    for (int tick = 0; tick < tempos; ++tick)
        for (const auto& e : { tempo (0, tick % 2 == 0 ? 500000 : 250000), on (0, 1, 60), off (1, 1, 60) })
            events.insert (events.end(), e.begin(), e.end());

    const auto reader = readOrFail (MidiFileBytes::write (96, { track ({ events }) }));
    const auto sequence = reader.select (0, 0);

    int notes = 0;
    for (const auto* e : sequence)
    {
        if (! e->message.isNoteOn())
            continue;

        // Up to a tick t, ceil (t / 2) ticks at 120 BPM and floor (t / 2) at 240.
        const int tick = notes++;
        // At 96 ticks per quarter a tick lasts 0.5 / 96 s at 120 BPM and 0.25 / 96 s at 240. For
        // tick 3, ticks 0 and 2 are at 120 and tick 1 at 240, giving (2 * 0.5 + 0.25) / 96 =
        // 0.01302 s. Integer division supplies the ceiling and the floor.
        const double expected = ((tick + 1) / 2 * 0.5 + tick / 2 * 0.25) / 96.0;
        ASSERT_NEAR (e->message.getTimeStamp(), expected, 1e-9) << "note " << tick;
        // Rounding to a 48 kHz sample must match as well, so even tiny drifts that change a sample
        // position fail.
        ASSERT_EQ (std::llround (e->message.getTimeStamp() * 48000.0), std::llround (expected * 48000.0)) << "note " << tick;
    }
    EXPECT_EQ (notes, tempos);
}

// Every note of every channel left sounding, 100,000 controller events, then
// every note struck again: the framework searched ahead from each note-on
// through all the controller events.
TEST (MidiFileReader, EndsManyOpenNotesStruckAgain)
{
    Track strikes;
    // 16 channels times 128 notes gives 2048 note-ons, all at delta 0.
    for (int channel = 1; channel <= 16; ++channel)
        for (int note = 0; note < 128; ++note)
            for (const auto& e : { on (0, channel, (juce::uint8) note) })
                strikes.insert (strikes.end(), e.begin(), e.end());

    Track controllers;
    for (int i = 0; i < 100000; ++i)
        for (const auto& e : { controller (0, (juce::uint8) (i % 128)) })
            controllers.insert (controllers.end(), e.begin(), e.end());

    auto again = strikes;
    // Replaces the first strike's one-byte delta of 0 with 96, which still fits in one byte, so
    // the whole second round starts one quarter later.
    again[0] = 96; // a quarter later, at 120 BPM: 0.5 s
    const auto reader = readOrFail (MidiFileBytes::write (96, { track ({ strikes, controllers, again }) }));
    const auto sequence = reader.select (0, 0);

    // The count is 2048 first strikes, 100000 controllers, 2048 inserted note-offs, 2048 second
    // strikes and one end-of-track.
    ASSERT_EQ (sequence.getNumEvents(), 2048 + 100000 + 2048 + 2048 + 1);
    int ended = 0;
    for (int i = 1; i < sequence.getNumEvents(); ++i)
    {
        const auto& message = sequence.getEventPointer (i)->message;
        // First strikes at time 0 and all events that are not note-ons are skipped.
        if (! message.isNoteOn() || message.getTimeStamp() == 0.0)
            continue;

        const auto& before = sequence.getEventPointer (i - 1)->message;
        // Each inserted note-off must sit directly before its re-strike, with the same channel,
        // note and time.
        ASSERT_TRUE (before.isNoteOff()) << "event " << i;
        EXPECT_EQ (before.getChannel(), message.getChannel());
        EXPECT_EQ (before.getNoteNumber(), message.getNoteNumber());
        EXPECT_EQ (before.getTimeStamp(), 0.5);
        EXPECT_EQ (message.getTimeStamp(), 0.5);
        ++ended;
    }
    EXPECT_EQ (ended, 2048);
}
