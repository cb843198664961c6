#pragma once

#include "sequencer/PatternNotes.h"

#include <vector>

// A pattern from a clip of notes, the reverse of PatternNotes::play, on the
// target pattern's rate, swing and tune:
// - each note's start is moved to the nearest step (swing applied), and a step
//   holds one note: of notes that start on the same step the highest wins;
// - a note at or above the velocity the instrument plays accented is an accent;
// - a note that lasts past the next note's start slides into it;
// - a note longer than its step ties through the steps it covers (its end moved
//   to the nearest step as well); the steps after its end are rests;
// - the pattern ends at the clip's end, to the nearest step, and has at most
//   64 steps: notes beyond them are left out;
// - a note outside the steps' two octaves up or down moves in by whole octaves.
// Steps that make no sound (rests, steps past the length) are left plain.
namespace PatternImport
{
    /** The timing's pattern with the clip's steps and length in place of its own. */
    PatternSettings fromNotes (const std::vector<PatternNote>& notes, double clipLength, const PatternSettings& timing);
}
