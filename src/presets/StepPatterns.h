#pragma once

#include "presets/GenreProfile.h"
#include "presets/PatchMap.h"

#include <juce_core/juce_core.h>

// The two ways a factory patch gets its 64 steps. Both write all six values of
// every step; steps at or beyond the pattern length are left ungated so that
// lengthening the pattern later reveals rests, not stale notes.

/** One note at a time from the genre's note pool, with the genre's pulse. */
void writePerStepPattern (const GenreProfile& genre, juce::Random& random, int patternLength, PatchMap& patch);

/** Blocks of steps that each stay within one chord, for the genres that move
    by harmony rather than by riff. */
void writeChordBlockPattern (const GenreProfile& genre, juce::Random& random, int patternLength, PatchMap& patch);
