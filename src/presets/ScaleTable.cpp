/*
 * Maps a scale index to its intervals above the root, from a table built on the first call.
 * Callers may keep the returned reference.
 */
#include "presets/ScaleTable.h"

#include <algorithm>
#include <array>

const std::vector<int>& scaleIntervals (int scaleIndex)
{
    // Entries 1 and 5 hold the same intervals under different names.
    static const std::array<std::vector<int>, 12> scales {
        std::vector<int> { 0, 2, 4, 5, 7, 9, 11 },            // Major
        std::vector<int> { 0, 2, 3, 5, 7, 8, 10 },            // Minor
        std::vector<int> { 0, 1, 4, 5, 7, 8, 11 },            // Biharmonic
        std::vector<int> { 0, 3, 5, 7, 10 },                  // Minor Pentatonic
        std::vector<int> { 0, 2, 4, 7, 9 },                   // Major Pentatonic
        std::vector<int> { 0, 2, 3, 5, 7, 8, 10 },            // Natural Minor (Aeolian)
        std::vector<int> { 0, 2, 3, 5, 7, 9, 10 },            // Dorian
        std::vector<int> { 0, 1, 3, 5, 7, 8, 10 },            // Phrygian
        std::vector<int> { 0, 1, 3, 5, 6, 8, 10 },            // Locrian
        std::vector<int> { 0, 3, 5, 6, 7, 10 },               // Blues
        std::vector<int> { 0, 2, 4, 6, 8, 10 },               // Hexatonic
        std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } // Chromatic
    };

    // Out-of-range indices are clamped: −3 gives entry 0 (Major), and 20 gives entry 11
    // (Chromatic).
    return scales[(std::size_t) std::clamp (scaleIndex, 0, (int) scales.size() - 1)];
}
