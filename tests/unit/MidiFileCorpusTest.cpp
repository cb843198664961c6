#include "fuzz/MidiFileInvariants.h"
#include "unit/support/MidiFileBytes.h"

#include <gtest/gtest.h>

// The MIDI file fuzzer's rules over a fixed corpus of small files, so every
// build checks them, among them each file that once broke them.

TEST (MidiFileCorpus, EveryFileKeepsTheRules)
{
    // A note of a quarter, with a tempo change before it.
    const MidiFileBytes::Track note { 0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,
                                      0x00, 0x90, 0x24, 0x64, 0x60, 0x80, 0x24, 0x00,
                                      0x00, 0xff, 0x2f, 0x00 };
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    const Case cases[] = {
        { "96 ticks per quarter note", MidiFileBytes::write (96, { note }) },
        { "25 frames of 40 ticks a second", MidiFileBytes::write (0xe728, { note }) },
        { "frames with 0 ticks each, which made every time not a number", MidiFileBytes::write (0xe700, { note }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (MidiFileInvariants::check (c.bytes.getData(), c.bytes.getSize()), "");
    }
}
