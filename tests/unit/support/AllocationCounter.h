#pragma once

#include <cstddef>

// Counts the heap allocations made on the calling thread, so that a test can
// show that an audio-thread path allocates nothing. The test binary replaces
// the global operator new to do the counting.
namespace AllocationCounter
{
    std::size_t allocationsOnThisThread() noexcept;

    /** Allocations on this thread since the scope began. */
    class Scope
    {
    public:
        Scope() noexcept : start (allocationsOnThisThread()) {}
        std::size_t allocations() const noexcept { return allocationsOnThisThread() - start; }

    private:
        std::size_t start;
    };
}
