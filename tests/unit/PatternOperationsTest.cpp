/*
 * Checks each pattern edit against a before and after pair written in PatternText notation, each
 * with an explicit length. Every case builds the pattern, sets its length and applies the
 * operation. It then compares the new length and every step up to the largest of the two lengths
 * and the two texts' word counts.
 */
#include "sequencer/PatternOperations.h"
#include "unit/support/PatternText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Each operation on a pattern written as text (see PatternText), against the
// pattern it should give. Steps past the given words are rests, so a case
// also shows what an operation does beyond the length.
TEST (PatternOperations, EditThePatternAsThePanelMenuSays)
{
    using Operation = std::function<PatternSettings (const PatternSettings&)>;
    // before and after are step texts; length and lengthAfter are the pattern lengths before and
    // after the operation.
    struct Case { std::string name; Operation operation; std::string before; int length; std::string after; int lengthAfter; };

    // Joins times copies of a word, each followed by a space.
    auto repeat = [] (const std::string& word, int times)
    {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += word + " ";
        return text;
    };

    // 32 rests then 16 notes, so copyPage with index 2 copies steps 33–48, the third page of 16.
    // Pasting it at page 0 replaces the first 16 steps and gives length 16.
    const auto thirdPage = PatternOperations::copyPage (PatternText::pattern (repeat ("-", 32) + "0 1 2 3 4 5 6 7 8 9 10 11 0^ 1^ 2^ 3^"), 2);
    // Returns an operation that transposes by the captured number of semitones.
    const auto transposeBy = [] (int semitones) { return [semitones] (const PatternSettings& p) { return PatternOperations::transpose (p, semitones); }; };

    const std::vector<Case> cases {
        { "shift left wraps within the length", PatternOperations::shiftLeft, "0 3a 5s t 9", 4, "3a 5s t 0 9", 4 },
        { "shift right wraps within the length", PatternOperations::shiftRight, "0 3a 5s t 9", 4, "t 0 3a 5s 9", 4 },
        { "up a semitone, rests and ties too", transposeBy (1), "0 11 5v t -2", 5, "1 0^ 6v t1 -3", 5 },
        { "down an octave, held at the lowest note", transposeBy (-12), "0 11v 5vv", 3, "0v 11vv 0vv", 3 },
        { "up an octave, held at the highest note", transposeBy (12), "0^ 3^^", 2, "0^^ 11^^", 2 },
        { "reverse keeps each note's length and moves its glide", PatternOperations::reverse, "0s t 5 - 7a t t 9", 8, "9 7a t t - 5s 0 t", 8 },
        { "reverse leaves the steps past the length", PatternOperations::reverse, "0 5 7", 2, "5 0 7", 2 },
        { "paste a copied page", [&] (const PatternSettings& p) { return PatternOperations::pastePage (p, 0, thirdPage); },
          "11 11 11", 16, "0 1 2 3 4 5 6 7 8 9 10 11 0^ 1^ 2^ 3^", 16 },
        { "clear keeps the length", PatternOperations::clear, "0 3 5", 3, "- - -", 3 },
        { "double repeats the steps after the length", PatternOperations::doubled, "0 t 5s -", 3, "0 t 5s 0 t 5s", 6 },
        { "double stops at 64 steps", PatternOperations::doubled, "7 " + repeat ("-", 39), 40, "7 " + repeat ("-", 39) + "7 " + repeat ("-", 23), 64 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto before = PatternText::pattern (c.before);
        before.length = c.length;
        const auto after = c.operation (before);

        EXPECT_EQ (after.length, c.lengthAfter);
        // Transposing moves the notes of every step, so only the steps written are compared.
        const auto expected = PatternText::steps (c.after);
        // E.g. doubling "0 t 5s -" at length 3 gives length 6, so steps 1–6 are compared,
        // including the three copied past the old length.
        const int written = std::max ({ c.length, c.lengthAfter, PatternText::length (c.before), PatternText::length (c.after) });
        for (int s = 0; s < written; ++s)
        {
            SCOPED_TRACE ("step " + std::to_string (s + 1));
            EXPECT_EQ (after.steps[(size_t) s], expected[(size_t) s]);
        }
    }
}
