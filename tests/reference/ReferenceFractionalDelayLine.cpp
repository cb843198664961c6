#include "reference/ReferenceFractionalDelayLine.h"

#include <algorithm>
#include <cmath>

void ReferenceFractionalDelayLine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    const auto size = std::max (4, (int) std::ceil (0.5 * sampleRate) + 4);
    buffer.assign ((size_t) size, 0.0f);
    writePosition = 0;
}

void ReferenceFractionalDelayLine::setDelay (float samples) noexcept
{
    // A negative delay would read ahead of the write position and off the buffer.
    delay = samples > 0.0f ? samples : 0.0f;
}

float ReferenceFractionalDelayLine::process (float x) noexcept
{
    if (buffer.empty())
        return x;

    const auto size = (int) buffer.size();
    buffer[(size_t) writePosition] = x;

    // The read position is a position in time like a phase: double keeps the
    // interpolation fraction exact across a buffer of tens of thousands of samples.
    double readPosition = (double) writePosition - std::min ((double) (size - 2), (double) delay);

    while (readPosition < 0.0)
        readPosition += (double) size;

    auto index = (int) readPosition;
    const auto fraction = (float) (readPosition - (double) index);

    if (index >= size)
        index -= size;

    const auto current = buffer[(size_t) index];
    const auto following = buffer[(size_t) ((index + 1) % size)];
    const auto y = current + (following - current) * fraction;

    writePosition = (writePosition + 1) % size;
    return y;
}
