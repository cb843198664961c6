/*
 * Whole-pattern edits, each working on its own copy of the pattern and returning it. Shifts,
 * reverse and doubling touch only the steps within the length, which is clamped to 1..64.
 * transpose and clear touch all 64 steps. The page functions address 16-step blocks through
 * pageStart.
 */
#include "sequencer/PatternOperations.h"

#include <algorithm>
#include <vector>

namespace
{
    constexpr int maxPatternSteps = StepSequencer::maxSteps;
    // Notes are counted as noteClass + 12 × octave, so the steps hold -24..35.
    constexpr int lowestNote = 12 * -2;        // octave -2, C, from the pattern's lowest octave 0 note
    constexpr int highestNote = 12 * 2 + 11;   // octave 2, B

    int lengthOf (const PatternSettings& pattern)
    {
        return std::clamp (pattern.length, 1, maxPatternSteps);
    }

    auto stepsWithin (PatternSettings& pattern)
    {
        return std::make_pair (pattern.steps.begin(), pattern.steps.begin() + lengthOf (pattern));
    }

    int pageStart (int page)
    {
        // A page outside 0..3 is taken as the nearest one.
        return std::clamp (page, 0, maxPatternSteps / PatternOperations::stepsPerPage - 1) * PatternOperations::stepsPerPage;
    }
}

PatternSettings PatternOperations::shiftLeft (PatternSettings pattern)
{
    auto [first, last] = stepsWithin (pattern);
    // With a length of 1 the range holds one step and the rotate changes nothing.
    std::rotate (first, first + 1, last);
    return pattern;
}

PatternSettings PatternOperations::shiftRight (PatternSettings pattern)
{
    auto [first, last] = stepsWithin (pattern);
    std::rotate (first, last - 1, last);
    return pattern;
}

PatternSettings PatternOperations::transpose (PatternSettings pattern, int semitones)
{
    for (auto& step : pattern.steps)
    {
        const int note = std::clamp (step.noteClass + 12 * step.octave + semitones, lowestNote, highestNote);
        // Offsetting by lowestNote, a multiple of 12, keeps the remainder non-negative. For
        // example, -5 gives noteClass (19 % 12) = 7 and octave (-5 - 7) / 12 = -1, and 34 + 3 is
        // clamped to 35, giving noteClass 11 and octave 2.
        step.noteClass = (note - lowestNote) % 12;
        step.octave = (note - step.noteClass) / 12;
    }
    return pattern;
}

// The steps fall into runs that each sound as one: a gated step with the ties
// after it, or a rest (with any ties after it, which hold nothing). The runs
// are put in reverse order; a run that was glided into now glides out into
// the run that glided into it.
PatternSettings PatternOperations::reverse (PatternSettings pattern)
{
    struct Run
    {
        int first;
        int count;
    };

    const int length = lengthOf (pattern);
    std::vector<Run> runs;
    // A tie on step 0 still opens a run, because no run exists yet.
    for (int s = 0; s < length; ++s)
        if (runs.empty() || ! pattern.steps[(size_t) s].tie)
            runs.push_back ({ s, 1 });
        else
            ++runs.back().count;

    // The runs are read from this copy because writing in reverse order overwrites steps that have
    // not yet been read.
    const auto original = pattern.steps;
    int to = 0;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    {
        // Seen through the reverse iterator, before is the run that came just before this one in
        // the original order.
        const auto before = run + 1;
        for (int i = 0; i < run->count; ++i)
            pattern.steps[(size_t) (to + i)] = original[(size_t) (run->first + i)];

        auto& head = pattern.steps[(size_t) to];
        // The head takes the slide of the run that glided into it, so in the new order it glides
        // into that run. A tie or rest head never slides.
        head.slide = head.gate && ! head.tie && before != runs.rend() && original[(size_t) before->first].gate
                     && ! original[(size_t) before->first].tie && original[(size_t) before->first].slide;
        to += run->count;
    }
    return pattern;
}

PatternOperations::Page PatternOperations::copyPage (const PatternSettings& pattern, int page)
{
    Page steps;
    std::copy_n (pattern.steps.begin() + pageStart (page), stepsPerPage, steps.begin());
    return steps;
}

PatternSettings PatternOperations::pastePage (PatternSettings pattern, int page, const Page& steps)
{
    std::copy (steps.begin(), steps.end(), pattern.steps.begin() + pageStart (page));
    return pattern;
}

PatternSettings PatternOperations::clear (PatternSettings pattern)
{
    // Value-initialised steps all have gate, accent, slide and tie false, and note 0 in octave 0.
    pattern.steps = {};
    return pattern;
}

PatternSettings PatternOperations::doubled (PatternSettings pattern)
{
    const int length = lengthOf (pattern);
    // Only as many steps are copied as fit in 64. For example, a length of 40 copies 24 steps and
    // the length becomes 64.
    const int copied = std::min (length, maxPatternSteps - length);
    std::copy_n (pattern.steps.begin(), copied, pattern.steps.begin() + length);
    pattern.length = length + copied;
    return pattern;
}
