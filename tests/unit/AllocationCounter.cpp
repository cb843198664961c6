/*
 * Replaces the global operator new and delete in this binary so that every allocation goes through
 * allocate. allocate counts only while the calling thread's flag is set: begin zeroes that
 * thread's count and sets the flag, and end clears it and returns the count. The state is
 * thread_local, so allocations on other threads never count.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    thread_local bool counting = false;
    thread_local long allocations = 0;

    void* allocate (std::size_t size)
    {
        if (counting)
            ++allocations;

        // A zero-byte request asks malloc for one byte, so the result is a distinct non-null
        // pointer.
        if (auto* memory = std::malloc (size == 0 ? 1 : size))
            return memory;

        throw std::bad_alloc();
    }
}

void AllocationCounter::begin() noexcept
{
    allocations = 0;
    counting = true;
}

long AllocationCounter::end() noexcept
{
    counting = false;
    return allocations;
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms count the same way but turn bad_alloc into a null return.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
// Every replacement new gets its memory from malloc, so every delete form frees it with free.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
