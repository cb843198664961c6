#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The colour of each modulation source (0 LFO 1, 1 LFO 2, 2 ENV 1, 3 ENV 2):
// its tab, its displays and the rings it draws on the knobs it modulates.

/** The source's colour; an index outside 0..3 is clamped into it. */
inline juce::Colour getModSourceColour (int source)
{
    static const std::array<juce::Colour, 4> colours { juce::Colour (0xFF5EC8F2), juce::Colour (0xFF62FFB8),
                                                       juce::Colour (0xFFFFB84D), juce::Colour (0xFFFF6EC7) };
    return colours[(size_t) juce::jlimit (0, 3, source)];
}
