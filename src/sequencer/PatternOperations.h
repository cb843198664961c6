#pragma once

#include "sequencer/PatternNotes.h"

// Edits of the whole pattern, as the step panel's pattern menu offers them.
// Each takes a pattern and returns the edited one, so that the editor sets
// the result in one go; the timing is never changed.
namespace PatternOperations
{
    constexpr int stepsPerPage = 16;
    using Page = std::array<SequencerStep, stepsPerPage>;

    /** Every step within the length one step earlier; the first becomes the last. */
    PatternSettings shiftLeft (PatternSettings pattern);

    /** Every step within the length one step later; the last becomes the first. */
    PatternSettings shiftRight (PatternSettings pattern);

    /** Every step's note moved by semitones, held at the lowest and highest note the steps can hold. */
    PatternSettings transpose (PatternSettings pattern, int semitones);

    /** The notes within the length in reverse order, each keeping its length and
        accent; a glide between two notes stays between them. */
    PatternSettings reverse (PatternSettings pattern);

    /** The 16 steps of a page (0..3). */
    Page copyPage (const PatternSettings& pattern, int page);

    /** The page (0..3) replaced by copied steps. */
    PatternSettings pastePage (PatternSettings pattern, int page, const Page& steps);

    /** Every step a plain rest; the length stays. */
    PatternSettings clear (PatternSettings pattern);

    /** The steps within the length repeated after it, and the length doubled, up to 64 steps. */
    PatternSettings doubled (PatternSettings pattern);
}
