#pragma once

#include <atomic>

// Counts heap allocations made by the current thread while a scope is open,
// through replacements of the global operator new in this test binary.
namespace AllocationCounter
{
    void begin() noexcept;

    /** Stops counting and returns the number of allocations since begin(). */
    long end() noexcept;
}
