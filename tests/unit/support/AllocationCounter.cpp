#include "unit/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    thread_local std::size_t allocationCount = 0;
}

std::size_t AllocationCounter::allocationsOnThisThread() noexcept
{
    return allocationCount;
}

// The array and nothrow forms of the standard library forward to these.
void* operator new (std::size_t size)
{
    ++allocationCount;

    if (void* memory = std::malloc (size != 0 ? size : 1))
        return memory;

    throw std::bad_alloc();
}

void operator delete (void* memory) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
