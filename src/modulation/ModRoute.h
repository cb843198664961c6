#pragma once

#include <juce_core/juce_core.h>

#include <array>

// A modulation route connects one source (0 LFO 1, 1 LFO 2, 2 ENV 1, 3 ENV 2)
// to one parameter, by ID, with a signed depth of -1..1.
struct ModRoute
{
    int source = 0;
    juce::String target;
    float depth = 0.0f;
};

/** A route whose target has already been matched: all the audio thread needs of it. */
struct ModAmount
{
    int source = 0;
    float depth = 0.0f;
};

/** The routes of one target, copied out for the audio thread without allocating.
    Routes past the capacity are ignored. */
struct ModAmounts
{
    static constexpr int capacity = 16;

    std::array<ModAmount, capacity> items {};
    int count = 0;
};
