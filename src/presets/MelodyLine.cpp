/*
 * Chooses each note by first trying a motif repeat from the line's history, otherwise picking from
 * the candidates, then possibly shifting it chromatically.
 */
#include "presets/MelodyLine.h"

#include "presets/PatternRules.h"

int MelodyLine::next (const std::vector<int>& candidates, float chromaticProbability, juce::Random& random)
{
    const auto motif = motifNote (history, random);
    auto note = motif.has_value() ? *motif : pickNote (candidates, previous, leading, random);
    note = neighbourNote (note, chromaticProbability, random);

    history.push_back (note);
    leading = true;
    previous = note;
    return note;
}
