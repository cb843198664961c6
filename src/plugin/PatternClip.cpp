/*
 * Bridges the pattern parameters and MIDI clips. Export reads the pattern, renders its notes over
 * a span and writes a file; import reads a size-bounded file, parses it, converts the notes
 * against the current pattern and writes the steps back.
 */
#include "plugin/PatternClip.h"

#include "presets/PatternParameters.h"
#include "sequencer/PatternImport.h"
#include "state/RegularFile.h"

namespace
{
    constexpr double quarterNotesPerBar = 4.0;
}

juce::MemoryBlock PatternClip::toMidiFile (juce::AudioProcessorValueTreeState& state, int bars, double tempo,
                                           const juce::String& trackName)
{
    const auto pattern = PatternParameters::read (state);
    // Three bars give a span of 12 quarter notes; zero or negative bars fall back to one pass of
    // the pattern.
    const double span = bars > 0 ? bars * quarterNotesPerBar : PatternNotes::passLength (pattern);
    // A tempo of zero or below falls back to the pattern's own tempo.
    return PatternMidiFile::write (PatternNotes::play (pattern, span), span, tempo > 0.0 ? tempo : pattern.tempo, trackName);
}

juce::Result PatternClip::readFile (const juce::File& file, PatternMidiFile::Clip& clip)
{
    juce::MemoryBlock bytes;
    // A failed read is returned as is, before any parsing.
    if (const auto read = RegularFile::read (file, bytes, (juce::int64) PatternMidiFile::largestClipBytes); read.failed())
        return read;
    return PatternMidiFile::read (bytes, clip);
}

void PatternClip::importClip (juce::AudioProcessorValueTreeState& state, const PatternMidiFile::Clip& clip)
{
    PatternParameters::write (state, PatternImport::fromNotes (clip.notes, clip.length, PatternParameters::read (state)));
}
