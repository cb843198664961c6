#pragma once

#include <juce_graphics/juce_graphics.h>

// The grid the Osc 1, Osc 2 and Sub panels share: a margin, a header strip
// with the lock at its right, and two rows of knob height. Every piece is
// clipped to what is left, so a small panel gets smaller pieces, never
// negative ones.
namespace OscPanelLayout
{
    constexpr int margin = 7;
    constexpr int headerHeight = 15, lockWidth = 26;
    constexpr int headerGap = 3, rowGap = 4, rowHeight = 84;
    constexpr int captionHeight = 14, boxHeight = 22;

    inline constexpr char lockTooltip[] = "Locks this panel so the Randomizer never touches it.";

    struct Rows
    {
        juce::Rectangle<int> lock, main, second;
        int innerRight = 0; // where pieces that run to the right edge end
    };

    Rows cutRows (juce::Rectangle<int> panelBounds);

    /** From (left, top) to the right edge at right, height high; no side below 0. */
    juce::Rectangle<int> areaFromTo (int left, int top, int right, int height);
}
