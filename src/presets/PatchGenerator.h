#pragma once

#include "presets/GenreProfile.h"
#include "presets/PatchMap.h"

#include <juce_core/juce_core.h>

/** Invents a complete patch and pattern in the style of a genre. The random
    generator is advanced in one fixed order, so a given seed always yields the
    same patch: the factory presets rely on it. Leaves out what belongs to the
    user's setup (oscillator enables, levels and pans, latencies, locks, key
    override, sequencer run and sync, LFO shapes). */
PatchMap generatePatch (const GenreProfile& genre, juce::Random& random, int patternLength);
