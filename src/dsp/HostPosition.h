#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// The host's transport position in quarter notes is outside input. The LFOs
// and the sequencer turn it into 64-bit cycle and step indices, so a value
// that is not finite, or so large that such an index would overflow, is
// treated as if the host had reported no position at all.
namespace HostPosition
{
    inline constexpr double largestUsableQuarterNotes = 1.0e12;

    inline std::optional<double> usable (std::optional<double> ppq) noexcept
    {
        if (ppq.has_value() && std::isfinite (*ppq) && std::abs (*ppq) < largestUsableQuarterNotes)
            return ppq;

        return std::nullopt;
    }

    /** The host's position in quarter notes. A playing host that reports only
        its sample position and tempo (the LV2 time extension has no quarter-note
        field that every host fills) gets one derived from them; this assumes the
        tempo has held since the song's start, so under tempo changes it is only
        approximate. */
    inline std::optional<double> quarterNotes (std::optional<double> ppq, bool playing,
                                               std::optional<int64_t> timeInSamples,
                                               std::optional<double> bpm, double sampleRate) noexcept
    {
        if (ppq.has_value() || ! playing || ! timeInSamples.has_value() || ! bpm.has_value()
            || ! std::isfinite (*bpm) || *bpm <= 0.0 || sampleRate <= 0.0)
            return ppq;

        return (double) *timeInSamples / sampleRate * *bpm / 60.0;
    }
}
