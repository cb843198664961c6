#include "modulation/BreakpointShape.h"

#include <algorithm>

namespace
{
    // t runs 0..1 along the segment; the starting point's curve bends it.
    float segmentValue (const Breakpoint& from, const Breakpoint& to, double t) noexcept
    {
        const double bent = std::clamp (t + from.curve * (t - t * t), 0.0, 1.0);
        return (float) (from.y + (to.y - from.y) * bent);
    }
}

void BreakpointShape::rebuild (const std::array<BreakpointSlot, capacity>& slots) noexcept
{
    count = 0;

    for (int number = 0; number < capacity; ++number)
    {
        const auto& slot = slots[(size_t) number];
        if (slot.active)
            points[(size_t) count++] = { slot.x, slot.y, slot.curve, number };
    }

    // Insertion sort: stable and allocation-free, and cheap for 16 points.
    for (int i = 1; i < count; ++i)
    {
        const auto point = points[(size_t) i];
        int j = i;

        for (; j > 0 && points[(size_t) (j - 1)].x > point.x; --j)
            points[(size_t) j] = points[(size_t) (j - 1)];

        points[(size_t) j] = point;
    }
}

float BreakpointShape::evaluate (double x) const noexcept
{
    if (count == 0)
        return 0.0f;

    const auto& first = points[0];
    const auto& last = points[(size_t) (count - 1)];

    if (count == 1)
        return first.y;

    if (x < first.x)
    {
        // Before the first point we are still on the segment that left the
        // last point in the previous cycle.
        const double lastInPreviousCycle = (double) last.x - 1.0;
        const double t = first.x > lastInPreviousCycle ? (x - lastInPreviousCycle) / ((double) first.x - lastInPreviousCycle)
                                                       : 0.0;
        return segmentValue (last, first, t);
    }

    for (int i = 0; i + 1 < count; ++i)
    {
        const auto& from = points[(size_t) i];
        const auto& to = points[(size_t) (i + 1)];

        if (from.x <= x && x <= to.x)
            return segmentValue (from, to, to.x > from.x ? (x - from.x) / ((double) to.x - from.x) : 0.0);
    }

    // Past the last point: on the way to the first point of the next cycle.
    const double span = (double) first.x + 1.0 - last.x;
    return segmentValue (last, first, span > 0.0 ? (x - last.x) / span : 0.0);
}
