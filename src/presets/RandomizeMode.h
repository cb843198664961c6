#pragma once

/** What the randomizer's pattern section writes: the notes, the rhythm, or both. */
enum class RandomizeMode
{
    melody,
    rhythm,
    both
};
