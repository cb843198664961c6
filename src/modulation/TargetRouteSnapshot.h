#pragma once

#include "modulation/ModRoute.h"

#include <array>

// The audio thread's copy of the routes that reach modulation targets, taken
// under the route lock when they changed, at most once per block. Every
// modulated setting is then looked up here, without the lock and without
// allocating.
class TargetRouteSnapshot
{
public:
    /** Room for one route per source and target (4 sources x 29 targets), with
        some to spare; routes past it are ignored. */
    static constexpr int capacity = 128;

    struct Entry
    {
        int targetIndex = 0;
        ModAmount amount;
    };

    void clear() noexcept { count = 0; }

    /** Appends a route; false, and ignored, when the snapshot is full. */
    bool add (int targetIndex, ModAmount amount) noexcept
    {
        if (count == capacity)
            return false;

        entries[(size_t) count++] = { targetIndex, amount };
        return true;
    }

    /** The routes of one target in list order; those past ModAmounts::capacity are ignored. */
    ModAmounts amountsFor (int targetIndex) const noexcept
    {
        ModAmounts amounts;

        for (int i = 0; i < count && amounts.count < ModAmounts::capacity; ++i)
            if (entries[(size_t) i].targetIndex == targetIndex)
                amounts.items[(size_t) amounts.count++] = entries[(size_t) i].amount;

        return amounts;
    }

    int size() const noexcept { return count; }

    /** The target of the i-th route, 0 <= i < size(). */
    int targetAt (int i) const noexcept { return entries[(size_t) i].targetIndex; }

private:
    std::array<Entry, capacity> entries {};
    int count = 0;
};
