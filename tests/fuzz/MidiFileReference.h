#pragma once

#include "MidiFileReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

// How renders read MIDI files while the framework converted the times and
// matched the note-offs, kept to compare the reader with: every event at the
// same time to the last bit, every note-off it inserts the same. Its cost
// grows with the square of the events, so only for small files.
namespace MidiFileReference
{
    /** The tracks as juce::MidiFile reads them, times in seconds. */
    inline juce::MidiFile read (const void* data, size_t size)
    {
        juce::MidiFile file;
        juce::MemoryInputStream stream (data, size, false);
        file.readFrom (stream);
        file.convertTimestampTicksToSeconds();
        return file;
    }

    /** What MidiFileReader::select gave, from a file read as above. */
    inline juce::MidiMessageSequence select (const juce::MidiFile& file, int track, int channel)
    {
        std::vector<const juce::MidiMessage*> chosen;
        for (int t = 0; t < file.getNumTracks(); ++t)
            if (track == 0 || t == track - 1)
                for (const auto* event : *file.getTrack (t))
                    if (channel == 0 || event->message.isForChannel (channel))
                        chosen.push_back (&event->message);

        std::stable_sort (chosen.begin(), chosen.end(), [] (const auto* a, const auto* b)
                          { return a->getTimeStamp() < b->getTimeStamp(); });

        juce::MidiMessageSequence sequence;
        for (const auto* message : chosen)
            sequence.addEvent (*message);
        sequence.updateMatchedPairs();
        return sequence;
    }

    /** Empty when both give the same events at the same times, else the first difference. */
    inline juce::String compare (const juce::MidiMessageSequence& expected, const juce::MidiMessageSequence& actual)
    {
        const int count = std::min (expected.getNumEvents(), actual.getNumEvents());
        for (int i = 0; i < count; ++i)
        {
            const auto& e = expected.getEventPointer (i)->message;
            const auto& a = actual.getEventPointer (i)->message;
            const auto where = "event " + juce::String (i) + ": ";

            if (e.getRawDataSize() != a.getRawDataSize()
                || std::memcmp (e.getRawData(), a.getRawData(), (size_t) e.getRawDataSize()) != 0)
                return where + e.getDescription() + " expected, " + a.getDescription() + " read";
            if (e.getTimeStamp() != a.getTimeStamp())
                return where + juce::String (e.getTimeStamp(), 17) + " s expected, "
                       + juce::String (a.getTimeStamp(), 17) + " s read";
        }

        if (expected.getNumEvents() != actual.getNumEvents())
            return juce::String (expected.getNumEvents()) + " events expected, " + juce::String (actual.getNumEvents()) + " read";
        return {};
    }

    /** Compares a selection of a file the reader accepted. */
    inline juce::String compare (const juce::MidiFile& reference, const MidiFileReader& reader, int track, int channel)
    {
        const auto difference = compare (select (reference, track, channel), reader.select (track, channel));
        if (difference.isEmpty())
            return {};
        return "track " + juce::String (track) + ", channel " + juce::String (channel) + ", " + difference;
    }
}
