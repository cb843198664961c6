#pragma once

#include <array>
#include <cstdint>

// The MIDI keys held down, in the order they were pressed. A key is held at
// most once: a repeated note-on moves it to the most recent position, so the
// list never outgrows the 128 keys and never allocates.
class HeldNotes
{
public:
    static constexpr int numKeys = 128;

    /** Adds the key as the most recent one (moving it there if already held). */
    void press (int note) noexcept
    {
        release (note);
        keys[(size_t) count++] = (uint8_t) (note & 0x7f);
    }

    /** Removes the key, if held; the others keep their order. */
    void release (int note) noexcept
    {
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (keys[(size_t) i] != (note & 0x7f))
                keys[(size_t) kept++] = keys[(size_t) i];
        count = kept;
    }

    void releaseAll() noexcept { count = 0; }

    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }

    /** The most recently pressed key still held; only valid when not empty. */
    int mostRecent() const noexcept { return keys[(size_t) count - 1]; }

private:
    std::array<uint8_t, numKeys> keys {};
    int count = 0;
};
