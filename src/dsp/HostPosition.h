#pragma once

#include <cmath>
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
}
