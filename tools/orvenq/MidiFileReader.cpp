#include "MidiFileReader.h"

#include "TempoMap.h"

#include "state/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool MidiFileReader::read (const juce::File& file)
{
    const auto path = file.getFullPathName();

    // Only a regular file: a FIFO or a device named here would block or never end.
    juce::MemoryBlock bytes;
    if (const auto result = RegularFile::read (file, bytes, largestFileBytes); result.failed())
        return refuse ("cannot read MIDI file " + path + ": " + result.getErrorMessage());

    juce::MemoryInputStream stream (bytes, false);
    if (! read (stream))
        return refuse (path + ": " + errorText);
    return true;
}

bool MidiFileReader::read (juce::InputStream& stream)
{
    tracks.clear();

    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, largestFileBytes + 1);
    if (bytes.isEmpty())
        return refuse ("the file is empty");
    if ((juce::int64) bytes.getSize() > largestFileBytes)
        return refuse ("larger than " + juce::String (largestFileBytes / (1024 * 1024)) + " MB, far beyond a song");

    // The framework's reader refuses truncated chunks and trailing bytes.
    // Its own note-off matching is left out: it searches ahead from every
    // note-on, far too slow for a file of many open notes.
    juce::MidiFile file;
    const auto tracksOnly = withoutAlienChunks (bytes);
    juce::MemoryInputStream memory (tracksOnly, false);
    if (! file.readFrom (memory, false) || file.getNumTracks() == 0)
        return refuse ("not a standard MIDI file, or cut short");

    if (! checkTiming (file))
        return false;

    convertToSeconds (file);
    return checkTimes();
}

// The standard lets a file hold chunks of other types, which readers skip;
// the framework counts them as tracks and then misses the real tracks after
// them. Such chunks are left out here, and what is not a whole chunk is kept
// for the framework to refuse.
juce::MemoryBlock MidiFileReader::withoutAlienChunks (const juce::MemoryBlock& bytes)
{
    constexpr size_t chunkHeader = 8;
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size < chunkHeader || std::memcmp (data, "MThd", 4) != 0)
        return bytes;

    juce::MemoryBlock kept;
    size_t position = 0;
    while (position + chunkHeader <= size)
    {
        const auto length = (size_t) juce::ByteOrder::bigEndianInt (data + position + 4);
        const bool whole = length <= size - position - chunkHeader;
        const bool known = std::memcmp (data + position, "MThd", 4) == 0 || std::memcmp (data + position, "MTrk", 4) == 0;

        if (! whole)
            break;
        if (known)
            kept.append (data + position, chunkHeader + length);
        position += chunkHeader + length;
    }

    kept.append (data + position, size - position);
    return kept;
}

bool MidiFileReader::refuse (const juce::String& reason)
{
    errorText = reason;
    tracks.clear();
    return false;
}

// The conversion divides by the header's tick count and trusts every tempo
// event to hold three bytes, so both are checked before it.
bool MidiFileReader::checkTiming (const juce::MidiFile& file)
{
    const int timeFormat = file.getTimeFormat();
    if (timeFormat == 0)
        return refuse ("its header gives 0 ticks per quarter note");
    if (timeFormat < 0 && (timeFormat & 0xff) == 0)
        return refuse ("its header gives 0 ticks per frame");

    for (int track = 0; track < file.getNumTracks(); ++track)
    {
        for (const auto* event : *file.getTrack (track))
        {
            const auto& message = event->message;
            if (! message.isTempoMetaEvent())
                continue;

            if (message.getMetaEventLength() != 3)
                return refuse ("a tempo event holds " + juce::String (message.getMetaEventLength()) + " bytes instead of 3");

            const double secondsPerQuarter = message.getTempoSecondsPerQuarterNote();
            if (secondsPerQuarter <= 0.0)
                return refuse ("it sets a tempo of 0");
            if (60.0 / secondsPerQuarter > fastestTempoBpm)
                return refuse ("it sets a tempo of " + juce::String (60.0 / secondsPerQuarter, 0)
                               + " BPM; the fastest taken is " + juce::String (fastestTempoBpm, 0));
        }
    }
    return true;
}

void MidiFileReader::convertToSeconds (const juce::MidiFile& file)
{
    const TempoMap tempoMap (file);

    for (int track = 0; track < file.getNumTracks(); ++track)
    {
        std::vector<juce::MidiMessage> messages;
        for (const auto* event : *file.getTrack (track))
            messages.push_back (event->message.withTimeStamp (tempoMap.secondsAt (event->message.getTimeStamp())));

        // Within a track as the framework's reader would have done it.
        tracks.push_back (withRestruckNotesEnded (messages));
    }
}

bool MidiFileReader::checkTimes()
{
    for (const auto& track : tracks)
        for (const auto* event : track)
            if (! std::isfinite (event->message.getTimeStamp()) || event->message.getTimeStamp() < 0.0)
                return refuse ("its event times cannot be converted to seconds");
    return true;
}

std::vector<MidiFileReader::TrackSummary> MidiFileReader::describeTracks() const
{
    std::vector<TrackSummary> summaries;

    for (size_t track = 0; track < tracks.size(); ++track)
    {
        TrackSummary summary;
        summary.number = (int) track + 1;

        for (const auto* event : tracks[track])
        {
            const auto& message = event->message;
            // A name is outside text in any encoding: read it as UTF-8 only
            // when it is valid UTF-8 (the framework's own text reading runs
            // past the end of a broken sequence), else as Windows-1252.
            if (message.isTrackNameEvent() && summary.name.isEmpty())
                summary.name = juce::String::createStringFromData (message.getMetaEventData(),
                                                                   message.getMetaEventLength()).trim();
            if (message.getChannel() > 0)
                summary.channels.addIfNotAlreadyThere (message.getChannel());
            if (message.isNoteOn())
                ++summary.notes;
        }

        summary.channels.sort();
        summaries.push_back (summary);
    }
    return summaries;
}

juce::MidiMessageSequence MidiFileReader::select (int track, int channel) const
{
    std::vector<juce::MidiMessage> chosen;

    for (size_t t = 0; t < tracks.size(); ++t)
    {
        if (track != 0 && (int) t != track - 1)
            continue;

        for (const auto* event : tracks[t])
            if (channel == 0 || event->message.isForChannel (channel))
                chosen.push_back (event->message);
    }

    // One stable sort of all tracks, earlier tracks first at equal times:
    // merging track by track would sort the growing whole once per track.
    std::stable_sort (chosen.begin(), chosen.end(), [] (const auto& a, const auto& b)
                      { return a.getTimeStamp() < b.getTimeStamp(); });

    // Notes of different tracks may overlap on one channel.
    return withRestruckNotesEnded (chosen);
}

// A note struck again while it still sounds gets a note-off just before,
// at the same time: the rule of juce::MidiMessageSequence::updateMatchedPairs,
// which renders have always followed, in one pass instead of a search ahead
// from every note-on.
juce::MidiMessageSequence MidiFileReader::withRestruckNotesEnded (const std::vector<juce::MidiMessage>& messages)
{
    // By channel and note byte (a crafted file may give a note above 127):
    // the index of the note-on still sounding, or -1.
    std::vector<int> sounding (16 * 256, -1);
    const auto keyOf = [] (const juce::MidiMessage& m) { return (m.getChannel() - 1) * 256 + m.getNoteNumber(); };

    juce::MidiMessageSequence sequence;
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const auto& message = messages[i];

        if (message.isNoteOn())
        {
            if (const int struck = sounding[(size_t) keyOf (message)]; struck >= 0)
            {
                const auto noteOff = juce::MidiMessage::noteOff (message.getChannel(), message.getNoteNumber())
                                         .withTimeStamp (message.getTimeStamp());
                sequence.addEvent (noteOff);

                // The note-off keeps 7 bits of the note, so above 127 it is
                // another note's. The framework's search ahead meets it only
                // from note-ons it reaches after inserting it: those struck later.
                auto& other = sounding[(size_t) keyOf (noteOff)];
                if (other > struck)
                    other = -1;
            }
            sounding[(size_t) keyOf (message)] = (int) i;
        }
        else if (message.isNoteOff())
        {
            sounding[(size_t) keyOf (message)] = -1;
        }

        sequence.addEvent (message);
    }
    return sequence;
}
