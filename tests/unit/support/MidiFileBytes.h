#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Standard MIDI files written byte by byte, for tests of the reader.
namespace MidiFileBytes
{
    using Track = std::vector<juce::uint8>; // event bytes, the end of track included

    inline void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.writeByte ((char) ((value >> shift) & 0xff));
    }

    /** A file with this division word: type 0 when it has one track, else type 1. */
    inline juce::MemoryBlock write (juce::uint16 division, const std::vector<Track>& tracks)
    {
        juce::MemoryOutputStream out;
        out.write ("MThd", 4);
        writeBigEndian (out, 6, 4);
        writeBigEndian (out, tracks.size() == 1 ? 0 : 1, 2);
        writeBigEndian (out, (juce::uint32) tracks.size(), 2);
        writeBigEndian (out, division, 2);
        for (const auto& track : tracks)
        {
            out.write ("MTrk", 4);
            writeBigEndian (out, (juce::uint32) track.size(), 4);
            out.write (track.data(), track.size());
        }
        return out.getMemoryBlock();
    }
}
