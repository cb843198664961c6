/*
 * Converts pattern notes to and from a Standard MIDI File. write turns each note into on and off
 * events in ticks, clipped to the pattern span and sorted so that offs come before ons at the same
 * tick. It places them after name, tempo and time-signature events in a single track. read accepts
 * any file with tick timing, pairs each note-on with the next event for the same channel and key
 * within its track, and converts ticks back to quarter notes.
 */
#include "presets/PatternMidiFile.h"

#include <algorithm>
#include <map>

namespace
{
    struct NoteEvent
    {
        int tick;
        bool on;
        int note;
        int velocity;
    };

    // At the same tick a note ends before the next one starts: the note that
    // ends there and one that starts there do not overlap, so nothing glides.
    std::vector<NoteEvent> noteEvents (const std::vector<PatternNote>& notes, int spanTicks)
    {
        std::vector<NoteEvent> events;
        for (const auto& note : notes)
        {
            const int start = PatternMidiFile::toTicks (note.start);
            // Ends are clipped to the span. A note at 3.5 with length 1 in a span of 4 runs from
            // tick 1680 to 1920 instead of 2160.
            const int end = std::min (spanTicks, PatternMidiFile::toTicks (note.start + note.length));
            // Notes of zero length, or starting at or after the span's end, produce no events.
            if (start >= end)
                continue;
            events.push_back ({ start, true, note.note, note.velocity });
            events.push_back ({ end, false, note.note, 0 });
        }

        std::stable_sort (events.begin(), events.end(), [] (const NoteEvent& a, const NoteEvent& b)
        {
            // Orders by tick; at equal ticks an off comes before an on. stable_sort keeps ties of
            // the same kind in the order they were pushed.
            return a.tick != b.tick ? a.tick < b.tick : (! a.on && b.on);
        });
        return events;
    }
}

juce::MemoryBlock PatternMidiFile::write (const std::vector<PatternNote>& notes, double spanQuarterNotes,
                                          double tempo, const juce::String& trackName)
{
    constexpr int channel = 1;
    const int spanTicks = toTicks (spanQuarterNotes);

    juce::MidiMessageSequence track;
    // Meta event type 3 carries the track name.
    track.addEvent (juce::MidiMessage::textMetaEvent (3, trackName), 0.0);
    // The tempo is written as microseconds per quarter note, so 120 BPM gives 500000. The max()
    // stops a zero or negative tempo from dividing by zero.
    track.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60000000.0 / std::max (1.0, tempo))), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    for (const auto& event : noteEvents (notes, spanTicks))
        track.addEvent (event.on ? juce::MidiMessage::noteOn (channel, event.note, (juce::uint8) event.velocity)
                                 : juce::MidiMessage::noteOff (channel, event.note),
                        (double) event.tick);

    // The end of track falls at the span even when the last note ends earlier, so a pattern with
    // trailing rests keeps its length.
    track.addEvent (juce::MidiMessage::endOfTrack(), (double) spanTicks);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);
    file.addTrack (track);

    juce::MemoryOutputStream out;
    // Passing 0 asks JUCE for a type 0 file.
    file.writeTo (out, 0);
    return out.getMemoryBlock();
}

juce::Result PatternMidiFile::read (const juce::MemoryBlock& bytes, Clip& clip)
{
    // Cleared first, so a failed read leaves an empty clip.
    clip = {};
    if (bytes.getSize() > largestClipBytes)
        return juce::Result::fail ("it is far larger than a MIDI clip");

    juce::MidiFile file;
    juce::MemoryInputStream stream (bytes, false);
    if (! file.readFrom (stream, false) || file.getNumTracks() == 0)
        return juce::Result::fail ("it is not a standard MIDI file, or it is cut short");

    // A positive time format is ticks per quarter note; a negative one is SMPTE frame timing,
    // which is refused.
    const int ticksPerQuarter = file.getTimeFormat();
    if (ticksPerQuarter <= 0)
        return juce::Result::fail ("its times are in frames, not in beats");

    // Notes are matched to their ends by channel and key; a key struck again
    // while it sounds ends the note before, as a mono line would.
    double lastTick = 0.0;
    for (int t = 0; t < file.getNumTracks(); ++t)
    {
        // Open notes are tracked per track, so a note still sounding at its track's end keeps
        // length -1 until the fill below.
        std::map<int, size_t> sounding;
        const auto& sequence = *file.getTrack (t);
        for (const auto* holder : sequence)
        {
            const auto& message = holder->message;
            const double tick = message.getTimeStamp();
            // Every message counts, including meta events such as the end of track, so the clip
            // spans trailing silence.
            lastTick = std::max (lastTick, tick);

            if (! message.isNoteOnOrOff())
                continue;

            // Channels run from 1 to 16, so each channel and key pair maps to its own integer.
            const int key = message.getChannel() * 128 + message.getNoteNumber();
            // A note-off, or a fresh note-on for the same key, closes the open note. A note-on
            // with velocity 0 counts as an off here, so it closes a note without opening one.
            if (const auto open = sounding.find (key); open != sounding.end())
            {
                auto& note = clip.notes[open->second];
                // In quarter notes: at 480 ticks per quarter, an on at 480 and an off at 960 give
                // a start of 1 and a length of 1.
                note.length = tick / ticksPerQuarter - note.start;
                sounding.erase (open);
            }

            if (message.isNoteOn())
            {
                sounding[key] = clip.notes.size();
                // A length of -1 marks a note that is still open.
                clip.notes.push_back ({ tick / ticksPerQuarter, -1.0, message.getNoteNumber(), message.getVelocity() });
            }
        }
    }

    // Notes never ended last to the end of the file.
    clip.length = lastTick / ticksPerQuarter;
    for (auto& note : clip.notes)
        if (note.length < 0.0)
            note.length = clip.length - note.start;

    std::stable_sort (clip.notes.begin(), clip.notes.end(), [] (const PatternNote& a, const PatternNote& b)
    {
        return a.start != b.start ? a.start < b.start : a.note < b.note;
    });
    return juce::Result::ok();
}
