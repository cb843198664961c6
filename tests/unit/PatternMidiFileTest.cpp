/*
 * Round-trips sequencer patterns through MIDI files. exportPattern renders one pass of a pattern
 * as notes and writes them with its tempo. importInto reads a file back into a Clip and rebuilds
 * the steps with PatternImport, taking timing settings from a given pattern. The tests compare the
 * file's notes with the rendered ones in ticks, check that export, import and export again gives a
 * byte-identical file, pin the import rules on hand-built notes, and check that non-MIDI data and
 * frame-timed files are refused.
 */
#include "plugin/KarvoAudioProcessor.h"
#include "presets/PatternMidiFile.h"
#include "presets/PatternParameters.h"
#include "sequencer/PatternImport.h"
#include "unit/support/PatternText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    juce::MemoryBlock exportPattern (const PatternSettings& pattern)
    {
        // One pass of the pattern in quarter notes, used both to render the notes and as the
        // clip's length.
        const double pass = PatternNotes::passLength (pattern);
        return PatternMidiFile::write (PatternNotes::play (pattern, pass), pass, pattern.tempo, "pattern");
    }

    PatternSettings importInto (const juce::MemoryBlock& bytes, const PatternSettings& timing)
    {
        PatternMidiFile::Clip clip;
        // A failed read is only reported, and the steps are then rebuilt from whatever the clip
        // holds.
        EXPECT_TRUE (PatternMidiFile::read (bytes, clip).wasOk());
        return PatternImport::fromNotes (clip.notes, clip.length, timing);
    }

    std::vector<PatternSettings> factoryPatterns()
    {
        std::vector<PatternSettings> patterns;
        // One processor applies each factory preset in turn; its pattern is read back from the
        // parameter state after each one.
        KarvoAudioProcessor processor;
        for (const auto& preset : processor.getFactoryPresets())
        {
            processor.applyPatch (preset);
            patterns.push_back (PatternParameters::read (processor.getParameterState()));
        }
        return patterns;
    }

    // Notes as the file holds them: start and end on the ticks, note, velocity.
    std::vector<std::array<int, 4>> inTicks (const std::vector<PatternNote>& notes)
    {
        // Comparing in whole ticks makes notes that round to the same tick equal, whatever their
        // exact doubles.
        std::vector<std::array<int, 4>> ticks;
        for (const auto& note : notes)
            ticks.push_back ({ PatternMidiFile::toTicks (note.start), PatternMidiFile::toTicks (note.start + note.length),
                               note.note, note.velocity });
        return ticks;
    }
}

// What the framework's reader finds in the file is the pattern's notes, to the tick.
TEST (PatternMidiFile, TheFileHoldsThePatternsNotes)
{
    auto patterns = factoryPatterns();
    // A hand-written pattern adds rate 2, part swing and a negative tune to the factory set.
    patterns.push_back (PatternText::pattern ("0s 3 t 7a - 10s 0^", 2.0f, 0.61f, -5.0f));

    for (const auto& pattern : patterns)
    {
        const double pass = PatternNotes::passLength (pattern);
        PatternMidiFile::Clip clip;
        ASSERT_TRUE (PatternMidiFile::read (exportPattern (pattern), clip).wasOk());

        EXPECT_EQ (inTicks (clip.notes), inTicks (PatternNotes::play (pattern, pass)));
        // The clip's length is in quarter notes at 480 ticks each: e.g. a 4-quarter-note pass is
        // 1920 ticks, read back as 4.0.
        EXPECT_DOUBLE_EQ (clip.length, PatternMidiFile::toTicks (pass) / 480.0);
    }
}

TEST (PatternMidiFile, ExportImportExportGivesTheSameFile)
{
    auto patterns = factoryPatterns();
    // Cases cover rates 0, 1 and 2, swing from 0 to 1, tune from −12 to 3, ties, slides, octave
    // marks and an all-rest pattern.
    for (const auto& [steps, rate, swing, tune] : std::vector<std::tuple<std::string, float, float, float>> {
             { "0 t t - 5a t - - 7 t t t t - 3 -", 1.0f, 0.0f, 0.0f },
             { "0s 3 5s t 7 10s - 0 2s 2s 2 t", 1.0f, 0.5f, 0.0f },
             { "0 3 5s 7 t 10a - 0", 2.0f, 1.0f, 3.0f },
             { "t t 0v 11^ - 7as", 0.0f, 0.2f, -12.0f },
             { "0 7s 5 3 -", 1.0f, 0.37f, 0.0f },
             { "- - - -", 1.0f, 0.0f, 0.0f } })
        patterns.push_back (PatternText::pattern (steps, rate, swing, tune));

    for (size_t i = 0; i < patterns.size(); ++i)
    {
        SCOPED_TRACE ("pattern " + std::to_string (i));
        const auto first = exportPattern (patterns[i]);
        // Rate, swing and tune come from the original pattern, since the import takes its timing
        // from the pattern passed in.
        const auto imported = importInto (first, patterns[i]);
        EXPECT_EQ (imported.length, patterns[i].length);
        // MemoryBlock equality compares the bytes, so the second file must match the first
        // exactly.
        EXPECT_EQ (exportPattern (imported), first);
    }
}

TEST (PatternMidiFile, ImportFollowsTheClipsRules)
{
    struct Case
    {
        std::string name;
        std::vector<PatternNote> notes;
        double clipLength;
        float swing;
        float tune;
        std::string expected;   // as PatternText writes steps
        int length;
    };

    const double overlap = PatternNotes::slideOverlapQuarterNotes;
    // In the first case, each step is 0.25 quarter notes at rate 1. Starts 0.1 and 0.4 give 0.4
    // and 1.6 steps, which round to steps 0 and 2. Note 38 is 2 above 36, and the 1.0 clip gives
    // length 4. In the 64-step case, a 20-quarter-note clip would be 80 steps, so its length is
    // capped at 64 and the note at 16.0 is dropped.
    const std::vector<Case> cases {
        { "starts move to the nearest step", { { 0.1, 0.2, 36, 90 }, { 0.4, 0.1, 38, 90 } }, 1.0, 0.0f, 0.0f, "0 - 2 -", 4 },
        { "the highest of notes on one step", { { 0.0, 0.25, 43, 90 }, { 0.0, 0.25, 48, 90 }, { 0.0, 0.25, 36, 127 } }, 0.25, 0.0f, 0.0f, "0^", 1 },
        { "velocity 100 and up is an accent", { { 0.0, 0.25, 36, 100 }, { 0.25, 0.25, 36, 99 } }, 0.5, 0.0f, 0.0f, "0a 0", 2 },
        { "a note past the next one's start slides", { { 0.0, 0.25 + overlap, 36, 90 }, { 0.25, 0.25, 40, 90 } }, 0.5, 0.0f, 0.0f, "0s 4", 2 },
        { "a long note ties; a gap after it rests", { { 0.0, 0.7, 36, 90 }, { 1.0, 0.25, 36, 90 } }, 1.25, 0.0f, 0.0f, "0 t t - 0", 5 },
        { "notes beyond the steps fold in by octaves", { { 0.0, 0.25, 96, 90 }, { 0.25, 0.25, 0, 90 } }, 0.5, 0.0f, 0.0f, "0^^ 0vv", 2 },
        { "tune is taken off", { { 0.0, 0.25, 38, 90 } }, 0.25, 0.0f, 2.0f, "0", 1 },
        { "the length reaches the last note", { { 1.0, 0.25, 36, 90 } }, 0.5, 0.0f, 0.0f, "- - - - 0", 5 },
        { "at most 64 steps", { { 0.0, 0.25, 36, 90 }, { 16.0, 0.25, 36, 90 } }, 20.0, 0.0f, 0.0f, "0", 64 },
        { "the swung grid: step 1 starts early", { { 0.0, 0.17, 36, 90 }, { 0.175, 0.3, 38, 90 } }, 0.5, 1.0f, 0.0f, "0 2", 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // No steps, rate 1, and the case's swing and tune: only timing is taken from this pattern.
        auto timing = PatternText::pattern ("", 1.0f, c.swing, c.tune);
        const auto imported = PatternImport::fromNotes (c.notes, c.clipLength, timing);

        const auto expected = PatternText::steps (c.expected);
        EXPECT_EQ (imported.length, c.length);
        // Every step up to maxSteps is compared, so steps past the imported length must come out
        // as rests.
        for (int s = 0; s < StepSequencer::maxSteps; ++s)
        {
            SCOPED_TRACE ("step " + std::to_string (s + 1));
            EXPECT_EQ (imported.steps[(size_t) s], expected[(size_t) s]);
        }
    }
}

TEST (PatternMidiFile, RefusesWhatIsNoClip)
{
    PatternMidiFile::Clip clip;
    const char text[] = "not a MIDI file";
    // Plain text with its trailing nul is not read as a clip.
    EXPECT_FALSE (PatternMidiFile::read (juce::MemoryBlock (text, sizeof (text)), clip).wasOk());

    // Timing in frames per second rather than in beats.
    juce::MidiFile frames;
    // 25 frames per second and 40 ticks per frame: times in SMPTE frames instead of ticks per
    // quarter note.
    frames.setSmpteTimeFormat (25, 40);
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 90), 0.0);
    frames.addTrack (track);
    juce::MemoryOutputStream out;
    frames.writeTo (out);
    const auto result = PatternMidiFile::read (out.getMemoryBlock(), clip);
    EXPECT_FALSE (result.wasOk());
    // The refusal carries this exact message.
    EXPECT_EQ (result.getErrorMessage(), "its times are in frames, not in beats");
}
