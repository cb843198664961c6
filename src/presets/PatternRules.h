#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

// The melodic rules shared by the factory pattern generators and the
// randomizer. Each takes the generator it draws from, because the order of
// draws is what makes the factory presets the same on every machine.

/** Lengths a chord block is drawn from, in steps. */
inline constexpr std::array<int, 6> chordBlockLengths { 4, 8, 12, 16, 20, 24 };

/** A semitone offset as a pitch class 0..11; negative offsets wrap upwards. */
int pitchClassOf (int offset);

/** Whether a step falls on a genre's pulse, which is always played. A pulse
    interval of 4 stands for the plain four-to-the-floor grid and forces nothing. */
bool isPulseStep (int pulseInterval, int step);

/** Offsets reduced to pitch classes 0..11 (negative ones wrap upwards),
    keeping the first occurrence of each in input order. */
std::vector<int> distinctPitchClasses (const std::vector<int>& offsets);

/** Chooses the next note from candidates. A leading line mostly moves by small
    steps (weighted towards near neighbours, repeats discouraged); otherwise, or
    now and then, any candidate is equally likely. Empty candidates keep previous. */
int pickNote (const std::vector<int>& candidates, int previous, bool leading, juce::Random& random);

/** With at least four notes in the history, sometimes repeats the note four
    places back so that lines fall into one-bar figures; draws only then. */
std::optional<int> motifNote (const std::vector<int>& history, juce::Random& random);

/** Sometimes moves a note one semitone down or up, for the chromatic colour of
    a genre; always draws once, and once more when it moves. */
int neighbourNote (int note, float chromaticProbability, juce::Random& random);
