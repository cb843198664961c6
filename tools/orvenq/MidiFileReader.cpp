#include "MidiFileReader.h"

#include <algorithm>
#include <cmath>

bool MidiFileReader::read (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (file.isDirectory())
        return refuse (path + " is a folder, not a MIDI file");
    if (! file.existsAsFile())
        return refuse ("there is no MIDI file " + path);

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return refuse ("cannot open MIDI file " + path);

    if (! read (stream))
        return refuse (path + ": " + errorText);
    return true;
}

bool MidiFileReader::read (juce::InputStream& stream)
{
    midiFile.clear();

    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, largestFileBytes + 1);
    if (bytes.isEmpty())
        return refuse ("the file is empty");
    if ((juce::int64) bytes.getSize() > largestFileBytes)
        return refuse ("larger than " + juce::String (largestFileBytes / (1024 * 1024)) + " MB, far beyond a song");

    // The framework's reader refuses truncated chunks and trailing bytes.
    juce::MemoryInputStream memory (bytes, false);
    if (! midiFile.readFrom (memory) || midiFile.getNumTracks() == 0)
        return refuse ("not a standard MIDI file, or cut short");

    if (! checkTiming())
        return false;

    midiFile.convertTimestampTicksToSeconds();
    return checkTimes();
}

bool MidiFileReader::refuse (const juce::String& reason)
{
    errorText = reason;
    midiFile.clear();
    return false;
}

// The framework divides by the header's tick count and trusts every tempo
// event to hold three bytes, so both are checked before it converts.
bool MidiFileReader::checkTiming()
{
    const int timeFormat = midiFile.getTimeFormat();
    if (timeFormat == 0)
        return refuse ("its header gives 0 ticks per quarter note");
    if (timeFormat < 0 && (timeFormat & 0xff) == 0)
        return refuse ("its header gives 0 ticks per frame");

    for (int track = 0; track < midiFile.getNumTracks(); ++track)
    {
        for (const auto* event : *midiFile.getTrack (track))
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

bool MidiFileReader::checkTimes()
{
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        for (const auto* event : *midiFile.getTrack (track))
            if (! std::isfinite (event->message.getTimeStamp()) || event->message.getTimeStamp() < 0.0)
                return refuse ("its event times cannot be converted to seconds");
    return true;
}

std::vector<MidiFileReader::TrackSummary> MidiFileReader::describeTracks() const
{
    std::vector<TrackSummary> summaries;

    for (int track = 0; track < midiFile.getNumTracks(); ++track)
    {
        TrackSummary summary;
        summary.number = track + 1;

        for (const auto* event : *midiFile.getTrack (track))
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
    std::vector<const juce::MidiMessage*> chosen;

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
    {
        if (track != 0 && t != track - 1)
            continue;

        for (const auto* event : *midiFile.getTrack (t))
            if (channel == 0 || event->message.isForChannel (channel))
                chosen.push_back (&event->message);
    }

    // One stable sort of all tracks, earlier tracks first at equal times:
    // merging track by track would sort the growing whole once per track.
    std::stable_sort (chosen.begin(), chosen.end(), [] (const auto* a, const auto* b)
                      { return a->getTimeStamp() < b->getTimeStamp(); });

    juce::MidiMessageSequence sequence;
    for (const auto* message : chosen)
        sequence.addEvent (*message);

    // A note struck again before its note-off gets one first, as the file reader does within a track.
    sequence.updateMatchedPairs();
    return sequence;
}
