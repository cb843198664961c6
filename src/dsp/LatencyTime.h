#pragma once

#include "dsp/SyncRateTable.h"

#include <algorithm>

// The length of an oscillator's latency: either a plain time, or in sync mode
// the duration of one cycle of a note division at the block's tempo, so that
// a delayed oscillator lands a musical interval behind its envelope.
namespace LatencyTime
{
    /** The longest synced latency; it keeps every division inside the delay buffer. */
    inline constexpr double maximumSyncedMilliseconds = 480.0;

    /** Latency in milliseconds; rateIndex is clamped into the division table, tempos below 1 BPM count as 1. */
    inline double milliseconds (bool syncOn, int rateIndex, bool triplet, double plainMilliseconds, double tempo) noexcept
    {
        if (! syncOn)
            return plainMilliseconds;

        const auto bpm = tempo >= 1.0 ? tempo : 1.0;
        const auto cycles = SyncRateTable::at (rateIndex) * (triplet ? 1.5 : 1.0);
        const auto cycleMilliseconds = 60000.0 / bpm / std::max (cycles, 0.0001);
        return std::clamp (cycleMilliseconds, 0.0, maximumSyncedMilliseconds);
    }

    /** The delay line length for a latency; negative and undefined times give no delay. */
    inline float toSamples (double latencyMilliseconds, double sampleRate) noexcept
    {
        const auto positive = latencyMilliseconds > 0.0 ? latencyMilliseconds : 0.0;
        return (float) (positive * 0.001 * sampleRate);
    }
}
