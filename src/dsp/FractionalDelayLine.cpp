#include "dsp/FractionalDelayLine.h"

#include <algorithm>
#include <cmath>

void FractionalDelayLine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    size = std::max (4, (int) std::ceil (0.5 * sampleRate) + 4);
    buffer.assign ((size_t) size, 0.0f);
    writePosition = 0;
    updateReadDistance();
}

void FractionalDelayLine::setDelay (float samples) noexcept
{
    // A negative delay would read ahead of the write position and off the buffer.
    delay = samples > 0.0f ? samples : 0.0f;
    updateReadDistance();
}

void FractionalDelayLine::updateReadDistance() noexcept
{
    readDistance = std::min ((double) (size - 2), (double) delay);

    // The read position is write position - distance, plus the size while it is
    // negative. When the distance is a multiple of 2^-35 (zero, a whole number,
    // or a float of at least 2^-12) and the buffer holds at most 2^18 samples,
    // every such value has at most 53 significant bits and is exact in double:
    // then a distance of whole + part samples reads index write - whole - 1
    // (write - whole without a part) at fraction 1 - part, wherever the write
    // position is. Smaller distances take the read position's arithmetic sample
    // by sample, roundings and all.
    const auto whole = std::floor (readDistance);
    const auto part = readDistance - whole;
    readsAtFixedOffset = size <= (1 << 18) && (readDistance == 0.0 || readDistance >= 0x1.0p-12);
    readOffset = (int) whole + (part > 0.0 ? 1 : 0);
    readFraction = part > 0.0 ? (float) (1.0 - part) : 0.0f;
}
