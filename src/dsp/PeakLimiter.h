#pragma once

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

    float process (float x) noexcept;

    float getGain() const noexcept { return gain; }

    /** The present gain reduction in dB, 0 while the gain is fully open, never negative. */
    float getGainReductionDb() const noexcept;

private:
    float threshold = 0.7f;
    float attackCoefficient = 0.5f;
    float releaseCoefficient = 0.01f;
    float gain = 1.0f;
};
