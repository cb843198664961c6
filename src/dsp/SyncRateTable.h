#pragma once

#include <algorithm>
#include <array>

// Cycles per quarter note for the eleven note divisions "32/1" ... "1/32".
// Shared by the tempo-synced oscillator latency and the LFOs.
namespace SyncRateTable
{
    inline constexpr std::array<double, 11> cyclesPerQuarterNote {
        1.0 / 128.0, 1.0 / 64.0, 1.0 / 32.0, 1.0 / 16.0, 1.0 / 8.0, 1.0 / 4.0,
        1.0 / 2.0, 1.0, 2.0, 4.0, 8.0
    };

    /** The entry for a division index, clamped into the table. */
    inline double at (int index) noexcept
    {
        return cyclesPerQuarterNote[(size_t) std::clamp (index, 0, 10)];
    }
}
