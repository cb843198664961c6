#include "reference/ReferenceLadderFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    constexpr float highestCutoff = 18000.0f;
    constexpr float lowestCutoff = 20.0f;

    // Below about 40 kHz the fixed ceiling would reach Nyquist, where the
    // bilinear prewarp no longer describes a low-pass and the stages turn
    // unstable; there the ceiling follows the rate instead.
    constexpr float highestCutoffPerSampleRate = 0.45f;

    // Decaying stages would otherwise sink into subnormal numbers, which are
    // slow on most processors and carry nothing audible.
    float flushSubnormal (float value) noexcept
    {
        return std::abs (value) < std::numeric_limits<float>::min() ? 0.0f : value;
    }
}

void ReferenceLadderFilter::setUp (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    const auto sr = (float) sampleRate;

    cutoffSmoothing = 1.0f - std::exp (-1.0f / (sr * 0.004f));
    driftInterval = std::max (1, (int) (sampleRate * 0.035));
    driftSmoothing = 1.0f - std::exp (-1.0f / (sr * 0.05f));
    cutoffCeiling = std::min (highestCutoff, highestCutoffPerSampleRate * sr);
}

void ReferenceLadderFilter::reset() noexcept
{
    s1 = s2 = s3 = s4 = 0.0f;
    smoothedCutoff = targetCutoff;
    smoothedDrift = 0.0f;
    driftCountdown = 0;
}

void ReferenceLadderFilter::setTargetCutoff (float hz) noexcept
{
    if (std::isfinite (hz))
        targetCutoff = hz;
}

void ReferenceLadderFilter::setResonance (float newResonance) noexcept
{
    if (std::isfinite (newResonance))
        resonance = newResonance;
}

void ReferenceLadderFilter::advanceDrift() noexcept
{
    driftCountdown = driftCountdown - 1;

    if (driftCountdown <= 0)
    {
        driftCountdown = driftInterval;
        driftSeed = driftSeed * 1664525u + 1013904223u;
        driftTarget = ((float) (driftSeed >> 8) * 5.9604644775390625e-8f - 0.5f) * 2.0f; // 2^-24
    }

    smoothedDrift = smoothedDrift + (driftTarget - smoothedDrift) * driftSmoothing;
}

float ReferenceLadderFilter::clampedCutoff() const noexcept
{
    const auto drifted = (smoothedDrift * 0.03f + 1.0f) * smoothedCutoff;
    // max before min rather than std::clamp: at absurdly low rates the ceiling may fall below the floor.
    return std::min (std::max (drifted, lowestCutoff), cutoffCeiling);
}

float ReferenceLadderFilter::process (float x) noexcept
{
    const auto r = resonance;
    const auto sr = (float) sampleRate;

    smoothedCutoff = smoothedCutoff + (targetCutoff - smoothedCutoff) * cutoffSmoothing;
    advanceDrift();
    const auto fc = clampedCutoff();

    const auto g = std::tan (fc * 6.2831855f / (2.0f * sr));
    stageCoefficient = g / (1.0f + g);

    inputGain = 1.0f + 1.8f * r;
    const auto cutoffAmount = std::clamp ((fc - 100.0f) / 3900.0f, 0.0f, 1.0f);
    feedbackGain = (1.18f - 0.3f * cutoffAmount) * 4.2f * r;

    const auto stageBias = r * 0.16f * 0.5f;
    const auto stageBiasOffset = std::tanh (stageBias);
    const auto feedbackBias = 0.22f * r;
    const auto feedback = std::tanh (s4 * feedbackGain + feedbackBias) - std::tanh (feedbackBias);

    const auto G = stageCoefficient;
    s1 = flushSubnormal (s1 + (std::tanh (stageBias + (x - feedback) * inputGain) - stageBiasOffset - s1) * G);
    s2 = flushSubnormal (s2 + (std::tanh (stageBias + s1) - stageBiasOffset - s2) * G);
    s3 = flushSubnormal (s3 + (std::tanh (stageBias + s2) - stageBiasOffset - s3) * G);
    s4 = flushSubnormal (s4 + (std::tanh (stageBias + s3) - stageBiasOffset - s4) * G);

    const auto outputDrive = 1.0f + 1.6f * r;
    const auto outputBias = 0.13f * r;
    return (std::tanh (s4 * outputDrive + outputBias) - std::tanh (outputBias)) * (0.45f / outputDrive + 0.55f);
}

float ReferenceLadderFilter::drive (float y, float driveGain) noexcept
{
    // Gains below 1 (or undefined) would divide the make-up gain by zero.
    driveGain = driveGain > 1.0f ? driveGain : 1.0f;
    const auto bias = (driveGain - 1.0f) * 0.02f;
    return (std::tanh (y * driveGain + bias) - std::tanh (bias)) * (0.5f / driveGain + 0.5f);
}
