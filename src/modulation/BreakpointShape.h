#pragma once

#include <array>
#include <cstddef>

// The user-drawn LFO cycle: the active breakpoints of one LFO, sorted by x and
// read as a periodic curve, so the last point joins the first one a cycle
// later. The points live in fixed storage because the audio thread rebuilds
// the shape from the parameters every block and must not allocate.

/** One point of the curve. curve bends the segment that starts at the point;
    number is the breakpoint's own index (0..15), which the editor edits it by. */
struct Breakpoint
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.0f;
    int number = 0;
};

/** A breakpoint as its four parameters store it, whether in use or not. */
struct BreakpointSlot
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.0f;
    bool active = false;
};

class BreakpointShape
{
public:
    static constexpr int capacity = 16;

    /** Keeps the active slots, sorted by x; points with equal x keep their slot order. */
    void rebuild (const std::array<BreakpointSlot, capacity>& slots) noexcept;

    /** The curve's value at cycle position x (0..1): 0 without points, the one point's y with one. */
    float evaluate (double x) const noexcept;

    int size() const noexcept { return count; }
    const Breakpoint& operator[] (int index) const noexcept { return points[(std::size_t) index]; }

private:
    std::array<Breakpoint, capacity> points {};
    int count = 0;
};
