/*
 * Checks the melodic note-picking rules by reading ahead in a copy of the random generator. A
 * second juce::Random with the same seed shows which draws pickNote, motifNote and neighbourNote
 * will see, and each expected note is worked out from those draws. The order of draws is part of
 * what is tested. A leading pickNote reads a float that chooses free choice below 0.12, then reads
 * either an index or a weighted float. motifNote draws only when the history is long enough, and
 * neighbourNote always reads a float for its chance and then a bool for the direction.
 */
#include "presets/MelodyLine.h"
#include "presets/PatternRules.h"

#include <gtest/gtest.h>

#include <cmath>

// The melodic rules are judged against draws peeked from a copy of the
// generator, with the thresholds worked out by hand from the weights.

namespace
{
    // Draws closer than this to a threshold are skipped, so that a rounding
    // difference cannot decide a case.
    constexpr float margin = 1.0e-4f;

    // Small seeds start the generator with tiny draws; spread them out.
    juce::int64 patternSeedFor (juce::int64 i)
    {
        // Multiplying by two large factors spreads neighbouring test indices across the 64-bit
        // seed range; index 1 becomes 7919 × 1000003 = 7919023757, and 400 indices stay far below
        // overflow.
        return i * 7919 * 1000003;
    }
}

TEST (PatternRules, DistinctPitchClassesWrapAndKeepFirstOccurrences)
{
    // Classes are taken modulo 12 into 0..11, negatives included: -1 gives 11, 13 gives 1 and -13
    // gives 11. 12 and 15 repeat the 0 and 3 already seen, so only first occurrences survive, in
    // order.
    EXPECT_EQ (distinctPitchClasses ({ 0, 0, -1, 13, 12, 3, 15, -13 }), (std::vector<int> { 0, 11, 1, 3 }));
    // 19 wraps to 7, which is already present, so it is dropped.
    EXPECT_EQ (distinctPitchClasses ({ 7, 5, 7, 19 }), (std::vector<int> { 7, 5 }));
    EXPECT_TRUE (distinctPitchClasses ({}).empty());
}

TEST (PatternRules, PickNoteWithoutCandidatesKeepsPreviousAndDrawsNothing)
{
    // Both generators share a seed, so equal next values prove pickNote consumed no draw.
    juce::Random random (42), untouched (42);
    EXPECT_EQ (pickNote ({}, 7, true, random), 7);
    EXPECT_EQ (random.nextInt(), untouched.nextInt());
}

TEST (PatternRules, PickNoteWithOneCandidateAlwaysReturnsIt)
{
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        juce::Random random (patternSeedFor (seed));
        // Seed parity alternates between the leading and non-leading paths.
        EXPECT_EQ (pickNote ({ 5 }, 0, seed % 2 == 0, random), 5);
    }
}

TEST (PatternRules, LeadingPickWeighsCandidatesByDistance)
{
    // share = weight of the first candidate / total weight; weights are 0.35
    // for a repeat and 1 / ((d - 1) * 0.9 + 1) for a distance of d semitones
    // around the octave.
    struct Case { const char* name; int previous; std::vector<int> candidates; float firstShare; };
    // In the first case a repeat weighs 0.35 and a one-semitone step weighs 1 / (0 × 0.9 + 1) = 1,
    // so the repeat's share is 0.35 / 1.35 ≈ 0.259. In the third case 11 to 0 is one semitone
    // across the octave and 11 to 6 is five, which weighs 1 / 4.6. In the fourth, 1 to 11 is two
    // semitones the short way.
    const std::vector<Case> cases {
        { "repeat against a semitone", 0, { 0, 1 }, 0.35f / 1.35f },
        { "repeat against a tone", 0, { 0, 2 }, 0.35f / (0.35f + 1.0f / 1.9f) },
        { "semitone across the octave against a tritone-ish leap", 11, { 0, 6 }, 1.0f / (1.0f + 1.0f / 4.6f) },
        { "distance measured the short way round", 1, { 11, 5 }, (1.0f / 1.9f) / (1.0f / 1.9f + 1.0f / 3.7f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int weighted = 0, firstChosen = 0, secondChosen = 0;

        for (juce::int64 seed = 1; seed <= 400; ++seed)
        {
            juce::Random peek (patternSeedFor (seed));
            const auto freeChoiceDraw = peek.nextFloat();
            const auto weightDraw = peek.nextFloat();

            // Free-choice seeds are skipped, and so are weighted draws within margin of the
            // boundary, so each remaining seed has exactly one expected note.
            if (freeChoiceDraw < 0.12f || std::abs (weightDraw - c.firstShare) < margin)
                continue;

            juce::Random random (patternSeedFor (seed));
            // With two candidates, a weighted draw below the first candidate's share picks the
            // first candidate.
            const auto expected = weightDraw < c.firstShare ? c.candidates[0] : c.candidates[1];
            EXPECT_EQ (pickNote (c.candidates, c.previous, true, random), expected) << "seed " << seed;

            ++weighted;
            (expected == c.candidates[0] ? firstChosen : secondChosen)++;
        }

        // About 88% of 400 seeds should take the weighted path. Both counts above zero show that
        // each branch of every case was reached.
        EXPECT_GT (weighted, 300);
        EXPECT_GT (firstChosen, 0);
        EXPECT_GT (secondChosen, 0);
    }
}

TEST (PatternRules, FreeChoiceIsUniformOverCandidates)
{
    const std::vector<int> candidates { 0, 3, 5, 7, 10 };

    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        SCOPED_TRACE (seed);

        // Not leading: the first draw picks the index.
        {
            juce::Random peek (patternSeedFor (seed)), random (patternSeedFor (seed));
            // Without leading, the first draw is nextInt over the candidate count and is used
            // directly as the index.
            EXPECT_EQ (pickNote (candidates, 3, false, random), candidates[(size_t) peek.nextInt (5)]);
        }

        // Leading, but the first draw fell below 0.12: the second draw picks the index.
        juce::Random peek (patternSeedFor (seed));
        // peek has now consumed the free-choice float, so its next nextInt matches the index draw
        // that pickNote makes second.
        if (peek.nextFloat() < 0.12f)
        {
            juce::Random random (patternSeedFor (seed));
            EXPECT_EQ (pickNote (candidates, 3, true, random), candidates[(size_t) peek.nextInt (5)]);
        }
    }
}

TEST (PatternRules, MotifRepeatsTheNoteFourPlacesBack)
{
    int repeats = 0;
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        juce::Random peek (patternSeedFor (seed)), random (patternSeedFor (seed));
        const auto draw = peek.nextFloat();
        // A five-note history gets one draw; below 0.18 it returns the note four places back from
        // the next position, here 2.
        const auto note = motifNote ({ 1, 2, 3, 4, 5 }, random);

        EXPECT_EQ (note.has_value(), draw < 0.18f) << seed;
        if (note.has_value())
        {
            EXPECT_EQ (*note, 2);
            ++repeats;
        }
    }
    EXPECT_GT (repeats, 0);
}

TEST (PatternRules, ShortHistoryMakesNoMotifDraw)
{
    juce::Random random (9), untouched (9);
    // Three notes are too few for a motif, and no random value may be consumed.
    motifNote ({ 4, 4, 4 }, random);
    EXPECT_EQ (random.nextInt(), untouched.nextInt());
}

TEST (PatternRules, NeighbourMovesOneSemitoneAroundTheOctave)
{
    for (juce::int64 seed = 1; seed <= 100; ++seed)
    {
        juce::Random never (patternSeedFor (seed)), untouched (patternSeedFor (seed));
        // A chance of 0 never moves the note, yet one float is still drawn, so later draws do not
        // depend on the chance value.
        EXPECT_EQ (neighbourNote (4, 0.0f, never), 4);
        untouched.nextFloat();
        EXPECT_EQ (never.nextInt(), untouched.nextInt()) << "the chance is drawn even when it is 0";

        juce::Random peek (patternSeedFor (seed)), always (patternSeedFor (seed));
        peek.nextFloat();
        const auto up = peek.nextBool();
        // At chance 1 the move always happens and a bool picks the direction: from 11, up wraps to
        // 0 and down gives 10.
        EXPECT_EQ (neighbourNote (11, 1.0f, always), up ? 0 : 10);
    }
}

TEST (PatternRules, MelodyLineRemembersItsNotesAndStartsLeading)
{
    juce::Random random (3);
    MelodyLine line;
    const std::vector<int> candidates { 2, 9 };

    std::vector<int> notes;
    for (int i = 0; i < 12; ++i)
        notes.push_back (line.next (candidates, 0.0f, random));

    // Each returned note is appended to history in order, previous tracks the last one, and
    // leading is still set after twelve notes.
    EXPECT_EQ (line.history, notes);
    EXPECT_TRUE (line.leading);
    EXPECT_EQ (line.previous, notes.back());
    for (auto note : notes)
        EXPECT_TRUE (note == 2 || note == 9);
}
