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
}
