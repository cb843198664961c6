#include "fuzz/MidiFileInvariants.h"

#include <gtest/gtest.h>

// The MIDI file fuzzer's rules over a fixed corpus of small files, so every
// build checks them, among them each file that once broke them.

namespace
{
    void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.writeByte ((char) ((value >> shift) & 0xff));
    }

    /** A type-0 file: the header with this division word, then one track of these event bytes. */
    juce::MemoryBlock midiFile (juce::uint16 division, std::initializer_list<juce::uint8> events)
    {
        juce::MemoryOutputStream out;
        out.write ("MThd", 4);
        writeBigEndian (out, 6, 4);
        writeBigEndian (out, 0, 2);
        writeBigEndian (out, 1, 2);
        writeBigEndian (out, division, 2);
        out.write ("MTrk", 4);
        writeBigEndian (out, (juce::uint32) events.size(), 4);
        for (auto byte : events)
            out.writeByte ((char) byte);
        return out.getMemoryBlock();
    }
}

TEST (MidiFileCorpus, EveryFileKeepsTheRules)
{
    // A note of a quarter, with a tempo change before it.
    const std::initializer_list<juce::uint8> note { 0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,
                                                    0x00, 0x90, 0x24, 0x64, 0x60, 0x80, 0x24, 0x00,
                                                    0x00, 0xff, 0x2f, 0x00 };
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    const Case cases[] = {
        { "96 ticks per quarter note", midiFile (96, note) },
        { "25 frames of 40 ticks a second", midiFile (0xe728, note) },
        { "frames with 0 ticks each, which made every time not a number", midiFile (0xe700, note) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (MidiFileInvariants::check (c.bytes.getData(), c.bytes.getSize()), "");
    }
}
