#pragma once

#include <cstdint>

// The reference: the ladder as first written, one channel per instance with
// its own tan, bias terms and drift, and the C library's tanh and tan.
//
// One channel of a four-stage saturating ladder low-pass. Each stage is an
// explicit one-pole low-pass of a tanh of its input, so the filter overdrives
// gracefully instead of clipping. The small bias terms inside the stages, in
// the feedback and at the output make the saturation asymmetric as resonance
// rises, as a transistor ladder's does; each bias's own tanh is subtracted
// again so that silence stays exactly silent. A slow random drift moves the
// cutoff by up to 3 %; every instance starts from the same seed, so the two
// channels of a stereo filter drift together and keep the image centred.
class ReferenceLadderFilter
{
public:
    /** Rate-dependent coefficients; the state is left alone (see reset). */
    void setUp (double newSampleRate) noexcept;

    /** Clears the stages and restarts the cutoff and drift smoothing; the drift generator carries on. */
    void reset() noexcept;

    /** Non-finite values are ignored: a single bad value would poison the smoothing for good. */
    void setTargetCutoff (float hz) noexcept;
    void setResonance (float newResonance) noexcept;

    float process (float x) noexcept;

    /** The drive stage that follows every channel; driveGain runs from 1 (clean tanh) to 12. */
    static float drive (float y, float driveGain) noexcept;

    // Coefficients of the last processed sample and the drift state, for inspection.
    float getStageCoefficient() const noexcept { return stageCoefficient; }
    float getFeedbackGain() const noexcept { return feedbackGain; }
    float getInputGain() const noexcept { return inputGain; }
    float getDriftTarget() const noexcept { return driftTarget; }
    float getSmoothedDrift() const noexcept { return smoothedDrift; }
    float getSmoothedCutoff() const noexcept { return smoothedCutoff; }

private:
    void advanceDrift() noexcept;
    float clampedCutoff() const noexcept;

    double sampleRate = 44100.0;
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
    float stageCoefficient = 0.1f;
    float feedbackGain = 0.0f;
    float resonance = 0.0f;
    float inputGain = 1.0f;
    float targetCutoff = 1000.0f;
    float smoothedCutoff = 1000.0f;
    float cutoffSmoothing = 0.1f;
    float cutoffCeiling = 18000.0f;
    std::uint32_t driftSeed = 0x9E3779B9u;
    float driftTarget = 0.0f;
    float smoothedDrift = 0.0f;
    float driftSmoothing = 0.01f;
    int driftCountdown = 0;
    int driftInterval = 2048;
};
