#pragma once

#include "MidiFileReader.h"
#include "fuzz/MidiFileReference.h"

#include <cmath>
#include <optional>

// What any bytes read as the MIDI file of a render may lead to: a refusal
// with a reason, or tracks the renderer can place on its timeline, every
// event at a finite, non-negative time and in time order, whichever track
// and channel are chosen; and for small files, the same events at the same
// times as the framework's own reading gave. Shared by the fuzzer and the
// corpus test.
namespace MidiFileInvariants
{
    inline juce::String checkSelection (const MidiFileReader& reader, int track, int channel)
    {
        const auto sequence = reader.select (track, channel);
        const auto where = " (track " + juce::String (track) + ", channel " + juce::String (channel) + ")";

        double previous = 0.0;
        for (int i = 0; i < sequence.getNumEvents(); ++i)
        {
            const auto time = sequence.getEventTime (i);

            if (! std::isfinite (time) || time < 0.0)
                return "event " + juce::String (i) + " at " + juce::String (time) + " s" + where;

            if (time < previous)
                return "event " + juce::String (i) + " before the one ahead of it" + where;

            previous = time;
        }

        return {};
    }

    /** Files this small are compared with the framework's reading, whose cost grows with their square. */
    constexpr size_t largestCompared = 8192;

    inline juce::String checkSelection (const MidiFileReader& reader, const juce::MidiFile* reference, int track, int channel)
    {
        if (const auto failure = checkSelection (reader, track, channel); failure.isNotEmpty())
            return failure;
        return reference != nullptr ? MidiFileReference::compare (*reference, reader, track, channel) : juce::String();
    }

    /** Empty when every rule held, else what broke. */
    inline juce::String check (const void* data, size_t size)
    {
        juce::MemoryInputStream stream (data, size, false);
        MidiFileReader reader;

        if (! reader.read (stream))
            return reader.error().isEmpty() ? "refused without a reason" : juce::String();

        reader.describeTracks();

        // All of it, as a render without --track or --channel takes it, and
        // one track and channel chosen by the last byte.
        std::optional<juce::MidiFile> reference;
        if (size <= largestCompared)
            reference = MidiFileReference::read (data, size);
        const auto* compared = reference ? &*reference : nullptr;

        const auto last = size > 0 ? static_cast<const juce::uint8*> (data)[size - 1] : 0;
        if (const auto failure = checkSelection (reader, compared, 0, 0); failure.isNotEmpty())
            return failure;
        return checkSelection (reader, compared, last % (reader.getNumTracks() + 1), (last >> 4) + 1);
    }
}
