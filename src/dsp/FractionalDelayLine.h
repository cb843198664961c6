#pragma once

#include <vector>

// A circular delay with linear interpolation between neighbouring samples,
// long enough for half a second: the oscillator latency shifts a source by a
// fraction of a beat against its envelope, so the delay need not be an
// integer number of samples, and linear interpolation is inaudible at these
// lengths on a signal that is already band-limited.
class FractionalDelayLine
{
public:
    /** Sizes and clears the buffer; the only allocation the line makes. */
    void prepare (double newSampleRate);

    /** Negative and non-finite lengths count as no delay; lengths beyond the buffer are read at its end. */
    void setDelay (float samples) noexcept;

    /** Writes x and returns the sample written the delay earlier. */
    float process (float x) noexcept
    {
        if (size == 0)
            return x;

        auto* samples = buffer.data();
        samples[writePosition] = x;

        int index;
        float fraction;

        if (readsAtFixedOffset)
        {
            index = writePosition - readOffset;
            if (index < 0)
                index += size;
            fraction = readFraction;
        }
        else
        {
            // The read position is a position in time like a phase: double keeps the
            // interpolation fraction exact across a buffer of tens of thousands of samples.
            double readPosition = (double) writePosition - readDistance;

            while (readPosition < 0.0)
                readPosition += (double) size;

            index = (int) readPosition;
            fraction = (float) (readPosition - (double) index);

            if (index >= size)
                index -= size;
        }

        // Indices wrap by comparison: a division per sample would cost more than the rest of the line.
        const auto current = samples[index];
        const auto following = samples[index + 1 < size ? index + 1 : 0];
        const auto y = current + (following - current) * fraction;

        writePosition = writePosition + 1 < size ? writePosition + 1 : 0;
        return y;
    }

    int getSize() const noexcept { return size; }

private:
    void updateReadDistance() noexcept;

    std::vector<float> buffer;
    int size = 0;
    int writePosition = 0;
    float delay = 0.0f;
    double readDistance = 0.0;   // the delay, limited to what the buffer holds

    // Where the read position's arithmetic is exact (see updateReadDistance), the
    // index trails the write position by a fixed offset and the fraction is fixed.
    bool readsAtFixedOffset = true;
    int readOffset = 0;
    float readFraction = 0.0f;

    double sampleRate = 44100.0;
};
