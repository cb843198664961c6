#pragma once

#include <algorithm>
#include <cmath>

// The instrument's own control rate. Modulation, routes and the settings the
// voice takes are worked out at fixed points every period() samples, counted
// from prepare (and from each restart), wherever the host cuts its blocks: a
// host block is rendered as the pieces between those points, so the same
// parameters and events give the same output at every block size.
class ControlGrid
{
public:
    /** 32 samples at 44.1 and 48 kHz, doubled or halved with each doubling or
        halving of the rate (the nearest power of two of rate / 44.1 kHz), so a
        period stays near 0.7 ms: 16 at 22.05 kHz, 64 at 88.2 and 96 kHz, 128
        at 176.4 and 192 kHz. Kept within 8..256 samples for extreme rates. */
    static int periodFor (double sampleRate) noexcept
    {
        if (! (sampleRate > 0.0))
            return basePeriod;

        const auto octaves = std::clamp ((int) std::lround (std::log2 (sampleRate / 44100.0)), -2, 3);
        return (int) std::ldexp ((double) basePeriod, octaves);
    }

    void prepare (double sampleRate) noexcept
    {
        periodLength = periodFor (sampleRate);
        restart();
    }

    /** The next sample is a grid point. */
    void restart() noexcept { samplesToNextPoint = 0; }

    /** Walks a block as the pieces between grid points: atPoint (offset) at
        each point the block reaches, then renderPiece (start, count) for the
        samples up to the next point or the block's end. */
    template <typename AtPoint, typename RenderPiece>
    void walk (int numSamples, AtPoint&& atPoint, RenderPiece&& renderPiece)
    {
        for (int done = 0; done < numSamples;)
        {
            if (samplesToNextPoint == 0)
            {
                atPoint (done);
                samplesToNextPoint = periodLength;
            }

            const int count = std::min (samplesToNextPoint, numSamples - done);
            renderPiece (done, count);
            samplesToNextPoint -= count;
            done += count;
        }
    }

    int period() const noexcept { return periodLength; }

private:
    static constexpr int basePeriod = 32;

    int periodLength = basePeriod;
    int samplesToNextPoint = 0;
};
