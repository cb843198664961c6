#pragma once

#include <vector>

// The reference: the delay line as first written, wrapping its indices by division.
//
// A circular delay with linear interpolation between neighbouring samples,
// long enough for half a second: the oscillator latency shifts a source by a
// fraction of a beat against its envelope, so the delay need not be an
// integer number of samples, and linear interpolation is inaudible at these
// lengths on a signal that is already band-limited.
class ReferenceFractionalDelayLine
{
public:
    /** Sizes and clears the buffer; the only allocation the line makes. */
    void prepare (double newSampleRate);

    /** Negative and non-finite lengths count as no delay; lengths beyond the buffer are read at its end. */
    void setDelay (float samples) noexcept;

    /** Writes x and returns the sample written the delay earlier. */
    float process (float x) noexcept;

    int getSize() const noexcept { return (int) buffer.size(); }

private:
    std::vector<float> buffer;
    int writePosition = 0;
    float delay = 0.0f;
    double sampleRate = 44100.0;
};
