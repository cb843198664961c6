#include "sequencer/PatternNotes.h"
#include "unit/support/PatternText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    constexpr double patternRate = 48000.0;
    constexpr double patternTempo = 120.0;
    constexpr double patternSamplesPerQuarter = patternRate * 60.0 / patternTempo;

    struct Heard
    {
        int sample;
        StepEvent event;
    };

    // The sequencer run on its own clock for a number of samples, block by
    // block as the audio callback drives it, keeping every tick that did something.
    std::vector<Heard> runSequencer (const PatternSettings& pattern, float seqRate, int numSamples)
    {
        StepSequencer sequencer;
        sequencer.prepare (patternRate);

        StepSequencer::BlockSettings block;
        block.seqRate = seqRate;
        block.swing = pattern.swing;
        block.patternLength = (float) pattern.length;
        block.tempo = patternTempo;
        block.tune = pattern.tune;
        block.runNow = true;

        std::vector<Heard> heard;
        constexpr int blockSize = 512;
        for (int start = 0; start < numSamples; start += blockSize)
        {
            block.numSamples = std::min (blockSize, numSamples - start);
            sequencer.updateFromParameters (pattern.steps, block);
            for (int i = start; i < start + block.numSamples; ++i)
                if (const auto event = sequencer.tick(); event.kind != StepEvent::Kind::none)
                    heard.push_back ({ i, event });
        }
        return heard;
    }
}

// The notes of a pattern against what the sequencer itself plays: every note
// starts on the sample where the sequencer starts it, with its pitch, its
// accent as the velocity and a glide exactly where the notes overlap (but
// for a glide to the same note, which cannot overlap), and
// ends where the sequencer's next note or rest comes. On its own clock each
// step lasts whole samples, so with swing the sequencer may fall behind
// musical time by under a sample per step; without it the steps here are
// whole samples and the two agree exactly.
TEST (PatternNotes, AgreeWithTheSequencersOwnSteps)
{
    struct Case { std::string name; std::string steps; float seqRate; float swing; float tune; };
    const std::vector<Case> cases {
        { "gated steps at 1/16", "0 3 7a 10 0^ 5 7 3v", 1.0f, 0.0f, 0.0f },
        { "ties hold the note, rests end it", "0 t t - 5a t - - 7 t t t t - 3 -", 1.0f, 0.0f, 0.0f },
        { "slides overlap; a tie keeps the glide, a rest cancels it", "0s 3 5s t 7 10s - 0 2s 2s 2", 1.0f, 0.0f, 0.0f },
        { "1/8 with accents", "0a 0 0a - 7a 7", 0.0f, 0.0f, 0.0f },
        { "1/32 at full swing", "0 3 5s 7 t 10a - 0", 2.0f, 1.0f, 0.0f },
        { "1/16 at half swing", "0 - 7s 5 t 3a 0s 0", 1.0f, 0.5f, 0.0f },
        { "an odd length swings by pattern step", "0 7s 5 3 -", 1.0f, 0.37f, 0.0f },
        { "one step retriggers itself", "4a", 1.0f, 0.0f, 0.0f },
        { "a slide on the last step glides into the next pass", "0 t 3 7s", 1.0f, 0.0f, 0.0f },
        { "a leading tie holds nothing", "t t 0 -", 1.0f, 0.0f, 0.0f },
        { "tune is rounded to semitones", "0 5 7 -", 1.0f, 0.0f, 2.6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto pattern = PatternText::pattern (c.steps, c.seqRate, c.swing, c.tune);
        const double span = 2.0 * PatternNotes::passLength (pattern);
        const auto notes = PatternNotes::play (pattern, span);
        const auto heard = runSequencer (pattern, c.seqRate, (int) std::lround (span * patternSamplesPerQuarter));

        // Under a sample per step begun.
        auto tolerance = [&] (double quarterNotes)
        {
            return c.swing == 0.0f ? 0.0 : quarterNotes * pattern.stepsPerBeat / 0.7 + 1.0;
        };

        std::vector<Heard> started;
        for (const auto& h : heard)
            if (h.event.kind == StepEvent::Kind::note)
                started.push_back (h);

        ASSERT_EQ (notes.size(), started.size());
        for (size_t i = 0; i < notes.size(); ++i)
        {
            SCOPED_TRACE ("note " + std::to_string (i));
            const auto& note = notes[i];
            const auto& event = started[i].event;
            const bool glides = i > 0 && notes[i - 1].start + notes[i - 1].length > note.start;

            EXPECT_NEAR (started[i].sample, note.start * patternSamplesPerQuarter, tolerance (note.start));
            EXPECT_EQ (event.note + (int) std::round (c.tune), note.note);
            EXPECT_EQ (event.accent ? 127 : 90, note.velocity);
            // A slide to the same key cannot overlap it.
            EXPECT_EQ (event.slideAllowed && notes[i - 1].note != note.note, glides);

            // The note ends where the sequencer does something next; a glide overlaps that by a fixed amount.
            const bool slidesOn = i + 1 < notes.size() && note.start + note.length > notes[i + 1].start;
            const double end = note.start + note.length - (slidesOn ? PatternNotes::slideOverlapQuarterNotes : 0.0);
            double heardEnd = span * patternSamplesPerQuarter;
            for (const auto& h : heard)
                if (h.sample > started[i].sample)
                {
                    heardEnd = h.sample;
                    break;
                }
            EXPECT_NEAR (heardEnd, end * patternSamplesPerQuarter, tolerance (end));
        }
    }
}

TEST (PatternNotes, VelocitiesReadBackAsThePatternsAccents)
{
    EXPECT_TRUE (PatternNotes::isAccentVelocity (PatternNotes::accentVelocity));
    EXPECT_FALSE (PatternNotes::isAccentVelocity (PatternNotes::plainVelocity));
    // The instrument's MIDI input accents from 0.78 × 127 on: 99 is plain, 100 accented.
    EXPECT_FALSE (PatternNotes::isAccentVelocity (99));
    EXPECT_TRUE (PatternNotes::isAccentVelocity (100));
}

TEST (PatternNotes, ASpanCutsTheNotesAndRepeatsThePattern)
{
    const auto pattern = PatternText::pattern ("0 t t 5s");
    // Two and a half passes: the slide into each next pass overlaps, the last note is cut at the end.
    const auto notes = PatternNotes::play (pattern, 2.5);
    const double overlap = PatternNotes::slideOverlapQuarterNotes;
    const std::vector<PatternNote> expected {
        { 0.0, 0.75, 36, 90 }, { 0.75, 0.25 + overlap, 41, 90 },
        { 1.0, 0.75, 36, 90 }, { 1.75, 0.25 + overlap, 41, 90 },
        { 2.0, 0.5, 36, 90 },
    };
    EXPECT_EQ (notes, expected);
}
