#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The memory a bass line is written with: every note chosen so far (for
    motifs), the last note and whether the line has begun to lead from note to
    note. A fresh line starts on C and chooses its first note freely. */
struct MelodyLine
{
    std::vector<int> history;
    int previous = 0;
    bool leading = false;

    /** The next note: a motif repeat or else a pick from candidates, then
        perhaps moved to a chromatic neighbour; the line remembers it. */
    int next (const std::vector<int>& candidates, float chromaticProbability, juce::Random& random);
};
