/*
 * Melodic helpers that draw from a caller's juce::Random in a fixed order: pitch-class reduction,
 * pulse detection, weighted note choice, one-bar motif repeats and chromatic neighbours. Callers
 * depend on how many draws each makes, so adding or removing a draw shifts every later value.
 */
#include "presets/PatternRules.h"

#include <algorithm>
#include <cstdlib>

namespace
{
    // Probability that a leading line jumps to any candidate instead of stepping.
    constexpr float freeChoiceChance = 0.12f;
    constexpr float repeatWeight = 0.35f;
    constexpr float motifChance = 0.18f;
    constexpr int motifDistance = 4;

    // The distance is folded around the octave. From 0, candidate 10 is 2 apart and weighs 1/1.9 ≈
    // 0.53, a neighbour 1 apart weighs 1, and a repeat weighs 0.35.
    float stepWeight (int previous, int candidate)
    {
        auto distance = std::abs (previous - candidate);
        distance = std::min (distance, 12 - distance);

        if (distance == 0)
            return repeatWeight;

        return 1.0f / ((float) (distance - 1) * 0.9f + 1.0f);
    }
}

int pitchClassOf (int offset)
{
    return ((offset % 12) + 12) % 12;
}

bool isPulseStep (int pulseInterval, int step)
{
    return pulseInterval != 4 && pulseInterval > 0 && step % pulseInterval == 0;
}

std::vector<int> distinctPitchClasses (const std::vector<int>& offsets)
{
    std::vector<int> classes;

    for (auto offset : offsets)
    {
        const auto pitchClass = pitchClassOf (offset);

        if (std::find (classes.begin(), classes.end(), pitchClass) == classes.end())
            classes.push_back (pitchClass);
    }

    return classes;
}

int pickNote (const std::vector<int>& candidates, int previous, bool leading, juce::Random& random)
{
    if (candidates.empty())
        return previous;

    // Because of short-circuiting, a non-leading line makes no draw here, only the uniform pick
    // below.
    if (leading && random.nextFloat() >= freeChoiceChance)
    {
        float total = 0.0f;
        for (auto candidate : candidates)
            total += stepWeight (previous, candidate);

        auto remaining = random.nextFloat() * total;
        for (auto candidate : candidates)
        {
            remaining -= stepWeight (previous, candidate);
            if (remaining <= 0.0f)
                return candidate;
        }

        // Reached only when float rounding leaves remaining just above zero after the last
        // subtraction.
        return candidates.back();
    }

    return candidates[(size_t) random.nextInt ((int) candidates.size())];
}

std::optional<int> motifNote (const std::vector<int>& history, juce::Random& random)
{
    if (history.size() < (size_t) motifDistance)
        return std::nullopt;

    const auto earlier = history[history.size() - (size_t) motifDistance];

    // The chance is drawn even when the earlier note is negative.
    if (random.nextFloat() < motifChance && earlier >= 0)
        return earlier;

    return std::nullopt;
}

int neighbourNote (int note, float chromaticProbability, juce::Random& random)
{
    // For a note in 0..11 this gives note−1 or note+1, wrapped, so 0 becomes 11 or 1.
    if (chromaticProbability > random.nextFloat())
        return (note + 11 + 2 * (random.nextBool() ? 1 : 0)) % 12;

    return note;
}
