#pragma once

#include <algorithm>
#include <cmath>

// A per-channel peak limiter without look-ahead: the gain starts closing on
// the first sample above the threshold, with a 1 ms time constant, and opens
// again over 150 ms. Short transients pass above the threshold on purpose;
// the limiter tames sustained overs without adding latency to a live synth.
class PeakLimiter
{
public:
    /** Sets the rate-dependent coefficients and opens the gain fully. */
    void prepare (double sampleRate) noexcept;

    void setThreshold (float linearThreshold) noexcept { threshold = linearThreshold; }

    float process (float x) noexcept
    {
        const auto magnitude = std::abs (x);
        const auto target = magnitude > threshold ? threshold / magnitude : 1.0f;
        gain = gain + (target - gain) * (target < gain ? attackCoefficient : releaseCoefficient);
        return x * gain;
    }

    float getGain() const noexcept { return gain; }

    /** The present gain reduction in dB, 0 while the gain is fully open, never negative. */
    float getGainReductionDb() const noexcept { return gainReductionDb (gain); }

    /** The gain reduction of a gain: 0 at 1 and above, and larger the smaller the gain. */
    static float gainReductionDb (float gain) noexcept
    {
        if (gain < 1.0f)
            return -20.0f * std::log10 (std::max (gain, 0.000001f));

        return 0.0f;
    }

private:
    float threshold = 0.7f;
    float attackCoefficient = 0.5f;
    float releaseCoefficient = 0.01f;
    float gain = 1.0f;
};
