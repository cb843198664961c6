#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Standard MIDI files as orvenq render reads them. The file comes from the
// user, so everything that would make the render meaningless or unbounded is
// refused with a reason: no usable timing, a tempo of 0 or one far beyond
// music, times that are not finite, a file far larger than any song.
// After a successful read every timestamp is in seconds, tempo map applied.
class MidiFileReader
{
public:
    static constexpr juce::int64 largestFileBytes = 16 * 1024 * 1024;
    static constexpr double fastestTempoBpm = 999.0;

    /** What --list shows of one track. */
    struct TrackSummary
    {
        int number = 0;             // 1-based, as --track takes it
        juce::String name;          // from the track's name event, empty if none
        juce::Array<int> channels;  // 1..16, ascending, of the channel messages in the track
        int notes = 0;              // note-ons with a velocity above 0
    };

    /** Reads the file; false, with error() saying why, when it is refused. */
    bool read (const juce::File& file);

    /** Reads a file's bytes from a stream; false, with error() saying why, when they are refused. */
    bool read (juce::InputStream& stream);

    const juce::String& error() const noexcept { return errorText; }

    int getNumTracks() const noexcept { return (int) tracks.size(); }

    std::vector<TrackSummary> describeTracks() const;

    /** The events of one track (1-based; 0 for all) on one channel (1..16; 0 for all),
        merged in time order. Messages without a channel stay only when no channel is chosen. */
    juce::MidiMessageSequence select (int track, int channel) const;

private:
    bool refuse (const juce::String& reason);
    bool checkTiming (const juce::MidiFile& file);
    bool checkTimes();
    void convertToSeconds (const juce::MidiFile& file);

    static juce::MemoryBlock withoutAlienChunks (const juce::MemoryBlock& bytes);
    static juce::MidiMessageSequence withRestruckNotesEnded (const std::vector<juce::MidiMessage>& messages);

    std::vector<juce::MidiMessageSequence> tracks; // times in seconds
    juce::String errorText;
};
