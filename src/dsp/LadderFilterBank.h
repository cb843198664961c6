#pragma once

#include "dsp/Float4.h"
#include "dsp/Float8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The voice's four ladder channels, Filter A left and right and Filter B left
// and right, each followed by its filter's drive stage.
//
// A channel is a four-stage saturating ladder low-pass: each stage is an
// explicit one-pole low-pass of a tanh of its input, so the filter overdrives
// gracefully instead of clipping. The small bias terms inside the stages, in
// the feedback and at the output make the saturation asymmetric as resonance
// rises, as a transistor ladder's does; each bias's own tanh is subtracted
// again so that silence stays exactly silent. A slow random drift moves the
// cutoff by up to 3 %.
//
// The channels run as the four lanes of one vector, in the order above, and
// each lane computes exactly the single-channel equations in single
// precision. Everything that depends only on a filter's controls is shared:
// the two channels of a filter get the same cutoff, resonance and drive, so
// both lanes of a filter hold the same tan, bias terms and gains, worked out
// in the same vector operations. Every channel starts its drift generator
// from the same seed and advances it once per sample, so all four drift
// alike and one generator serves them (which also keeps the stereo image
// centred). Math supplies tanh and tan for four lanes; the product uses
// FastLadderMath.
template <typename Math>
class LadderFilterBank
{
public:
    enum Filter { filterA = 0, filterB = 1 };

    /** What the voice hands one stereo filter before every sample. */
    struct Controls
    {
        float targetCutoff = 1000.0f;   // Hz
        float resonance = 0.0f;         // 0..1
        float driveGain = 1.0f;         // 1 (clean tanh) .. 12
    };

    /** Rate-dependent coefficients; the state is left alone (see reset). */
    void setUp (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        const auto sr = (float) sampleRate;

        cutoffSmoothing = Float4 (1.0f - std::exp (-1.0f / (sr * 0.004f)));
        driftInterval = std::max (1, (int) (sampleRate * 0.035));
        driftSmoothing = 1.0f - std::exp (-1.0f / (sr * 0.05f));
        // Below about 40 kHz the fixed ceiling would reach Nyquist, where the
        // bilinear prewarp no longer describes a low-pass and the stages turn
        // unstable; there the ceiling follows the rate instead.
        cutoffCeiling = Float4 (std::min (highestCutoff, highestCutoffPerSampleRate * sr));
        twiceSampleRate = Float4 (2.0f * sr);
    }

    /** Clears the stages and restarts the cutoff and drift smoothing; the drift generator carries on. */
    void reset() noexcept
    {
        s1 = s2 = s3 = s4 = Float4();
        smoothedCutoff = targetCutoff;
        smoothedDrift = 0.0f;
        driftCountdown = 0;
    }

    /** Non-finite cutoffs and resonances are ignored: a single bad value would poison the smoothing for good. */
    void setControls (const Controls& a, const Controls& b) noexcept
    {
        setControls (Float4 (a.targetCutoff, a.targetCutoff, b.targetCutoff, b.targetCutoff),
                     Float4 (a.resonance, a.resonance, b.resonance, b.resonance),
                     Float4 (a.driveGain, a.driveGain, b.driveGain, b.driveGain));
    }

    /** The same with each control as lanes A, A, B, B. */
    void setControls (Float4 newTargetCutoff, Float4 newResonance, Float4 newDriveGain) noexcept
    {
        targetCutoff = finiteOr (newTargetCutoff, targetCutoff);
        resonance = finiteOr (newResonance, resonance);
        driveGain = newDriveGain;
    }

    /** The drive stage's terms for a drive gain: gains below 1 (or undefined) count as 1, a clean tanh. */
    struct DriveTerms
    {
        Float4 gain, bias, makeUp;

        static DriveTerms of (Float4 driveGain) noexcept
        {
            // Gains below 1 would divide the make-up gain by zero.
            const auto gain = select (lessThan (Float4 (1.0f), driveGain), driveGain, Float4 (1.0f));
            return { gain, (gain - Float4 (1.0f)) * Float4 (0.02f), Float4 (0.5f) / gain + Float4 (0.5f) };
        }
    };

    /** One sample of the four channels: its input and every term its ladder and output stages use. */
    struct Sample
    {
        Float4 input;
        Float4 stageCoefficient, inputGain, feedbackGain;
        Float4 stageBias, stageBiasOffset, feedbackBias, feedbackBiasOffset;
        Float4 outputDrive, outputBias, outputBiasOffset, outputGain;
        DriveTerms drive;
        Float4 driveBiasOffset;
        Float4 lastStage;   // the fourth stage's output, once runStage has run stage 3
    };

    static constexpr int numStages = 4;

    /** One sample of the four channels, lanes A left, A right, B left, B right, through ladder and drive. */
    Float4 process (Float4 x) noexcept
    {
        Sample sample;
        sample.input = x;
        prepare (sample);
        for (int stage = 0; stage < numStages; ++stage)
            runStage (sample, stage);
        return outputStages (sample);
    }

    // A sample in three steps. The ladder stages are one long chain of dependent
    // tanh, each stage waiting on the one before and the first on the last
    // stage of the previous sample; the steps let a caller run other work
    // between the stages and finish a sample's output stages once its chain is
    // done, so that the processor is not left waiting on the chain.

    /** A sample's terms: advances the cutoff smoothing and the drift, then works out everything that
        depends only on the controls, once per filter. Samples are prepared in order, and a sample may
        be prepared while the one before still runs its stages. Its input (Sample::input) may be set
        any time before its first stage. */
    void prepare (Sample& sample) noexcept
    {
        const auto r = resonance;

        smoothedCutoff = smoothedCutoff + (targetCutoff - smoothedCutoff) * cutoffSmoothing;
        advanceDrift();
        const auto fc = clampedCutoff();

        const auto g = Math::tan (fc * Float4 (6.2831855f) / twiceSampleRate);
        sample.stageCoefficient = stageCoefficient = g / (Float4 (1.0f) + g);

        sample.inputGain = inputGain = Float4 (1.0f) + Float4 (1.8f) * r;
        const auto cutoffAmount = min (max ((fc - Float4 (100.0f)) / Float4 (3900.0f), Float4 (0.0f)), Float4 (1.0f));
        sample.feedbackGain = feedbackGain = (Float4 (1.18f) - Float4 (0.3f) * cutoffAmount) * Float4 (4.2f) * r;

        sample.stageBias = r * Float4 (0.16f) * Float4 (0.5f);
        sample.feedbackBias = Float4 (0.22f) * r;
        sample.outputDrive = Float4 (1.0f) + Float4 (1.6f) * r;
        sample.outputBias = Float4 (0.13f) * r;
        sample.outputGain = Float4 (0.45f) / sample.outputDrive + Float4 (0.55f);
        sample.drive = DriveTerms::of (driveGain);

        biasOffsets.update (r, sample.drive.gain, sample.stageBias, sample.feedbackBias, sample.outputBias, sample.drive.bias);
        sample.stageBiasOffset = biasOffsets.template term<0>();
        sample.feedbackBiasOffset = biasOffsets.template term<1>();
        sample.outputBiasOffset = biasOffsets.template term<2>();
        sample.driveBiasOffset = biasOffsets.template term<3>();
    }

    /** Ladder stage 0 (with the feedback), 1, 2 or 3 of a prepared sample. Every stage of a sample runs,
        in order, before the next sample's first. The audio callback flushes subnormal numbers to
        zero, so decaying stages end at exactly zero without a test of their own. */
    void runStage (Sample& sample, int stage) noexcept
    {
        const auto G = sample.stageCoefficient;
        const auto b = sample.stageBias;
        const auto m = sample.stageBiasOffset;

        switch (stage)
        {
            case 0:
            {
                const auto feedback = Math::tanh (s4 * sample.feedbackGain + sample.feedbackBias) - sample.feedbackBiasOffset;
                s1 = s1 + (Math::tanh (b + (sample.input - feedback) * sample.inputGain) - m - s1) * G;
                break;
            }
            case 1:  s2 = s2 + (Math::tanh (b + s1) - m - s2) * G; break;
            case 2:  s3 = s3 + (Math::tanh (b + s2) - m - s3) * G; break;
            default: s4 = s4 + (Math::tanh (b + s3) - m - s4) * G; sample.lastStage = s4; break;
        }
    }

    /** Ladder stage 0 of sample together with the output and drive stages of finishing, the sample
        before it, whose ladder stages have all run. Its output stage and sample's feedback both start
        from the fourth stage's value, so their tanh come in pairs, which the AVX2 code path (wide)
        takes as one vector of eight lanes. Returns finishing's output, as outputStages would. */
    template <bool wide>
    Float4 runFirstStageAndFinish (Sample& sample, const Sample& finishing) noexcept
    {
        auto feedback = s4 * sample.feedbackGain + sample.feedbackBias;
        auto output = finishing.lastStage * finishing.outputDrive + finishing.outputBias;
        tanhOfBoth<wide> (feedback, output);
        feedback = feedback - sample.feedbackBiasOffset;
        const auto y = (output - finishing.outputBiasOffset) * finishing.outputGain;

        auto stageInput = sample.stageBias + (sample.input - feedback) * sample.inputGain;
        auto driven = y * finishing.drive.gain + finishing.drive.bias;
        tanhOfBoth<wide> (stageInput, driven);
        s1 = s1 + (stageInput - sample.stageBiasOffset - s1) * sample.stageCoefficient;
        return (driven - finishing.driveBiasOffset) * finishing.drive.makeUp;
    }

    /** The output stage and the drive stage of a sample whose ladder stages have run. */
    static Float4 outputStages (const Sample& sample) noexcept
    {
        const auto y = (Math::tanh (sample.lastStage * sample.outputDrive + sample.outputBias) - sample.outputBiasOffset)
                     * sample.outputGain;
        return driveStage (y, sample.drive, sample.driveBiasOffset);
    }

    /** The drive stage on its own. */
    static Float4 drive (Float4 y, Float4 driveGain) noexcept
    {
        const auto terms = DriveTerms::of (driveGain);
        return driveStage (y, terms, Math::tanh (terms.bias));
    }

    // Coefficients of the last processed sample and the drift state, for inspection.
    float getStageCoefficient (Filter filter) const noexcept { return laneOf (stageCoefficient, filter); }
    float getFeedbackGain (Filter filter) const noexcept { return laneOf (feedbackGain, filter); }
    float getInputGain (Filter filter) const noexcept { return laneOf (inputGain, filter); }
    float getSmoothedCutoff (Filter filter) const noexcept { return laneOf (smoothedCutoff, filter); }
    float getDriftTarget() const noexcept { return driftTarget; }
    float getSmoothedDrift() const noexcept { return smoothedDrift; }

private:
    static constexpr float highestCutoff = 18000.0f;
    static constexpr float lowestCutoff = 20.0f;
    static constexpr float highestCutoffPerSampleRate = 0.45f;

    static float laneOf (Float4 lanes, Filter filter) noexcept
    {
        return filter == filterA ? lanes.template get<0>() : lanes.template get<2>();
    }

    static Float4 finiteOr (Float4 value, Float4 fallback) noexcept
    {
        // x - x is 0 exactly for finite x and NaN for infinities and NaNs.
        return select (equal (value - value, Float4 (0.0f)), value, fallback);
    }

    /** The tanh of a filter's four bias terms (stage, feedback, output, drive) share one evaluation,
        and it is taken again only when the filter's resonance or drive has moved: they mostly sit
        still between moves of a knob. */
    struct BiasOffsets
    {
        // What the offsets were taken for, lanes A, A, B, B; NaN matches nothing.
        Float4 resonance { std::numeric_limits<float>::quiet_NaN() };
        Float4 driveGain { std::numeric_limits<float>::quiet_NaN() };
        Float4 filterA, filterB;

        void update (Float4 r, Float4 gain, Float4 stageBias, Float4 feedbackBias, Float4 outputBias, Float4 driveBias) noexcept
        {
            const auto unchanged = equal (r, resonance) & equal (gain, driveGain);

            if (! unchanged.laneIsSet<0>())
                filterA = Math::tanh (lowHalves (interleaveLow (stageBias, feedbackBias), interleaveLow (outputBias, driveBias)));

            if (! unchanged.laneIsSet<2>())
                filterB = Math::tanh (lowHalves (interleaveHigh (stageBias, feedbackBias), interleaveHigh (outputBias, driveBias)));

            resonance = r;
            driveGain = gain;
        }

        /** Term 0 stage, 1 feedback, 2 output, 3 drive, as lanes A, A, B, B. */
        template <int index>
        Float4 term() const noexcept { return Float4::pairOfLanes<index> (filterA, filterB); }
    };

    template <bool wide>
    static void tanhOfBoth (Float4& a, Float4& b) noexcept
    {
#if ORVENQ_AVX2_PATH
        if constexpr (wide)
        {
            Math::tanhOfBoth (a, b);
            return;
        }
#endif
        a = Math::tanh (a);
        b = Math::tanh (b);
    }

    static Float4 driveStage (Float4 y, const DriveTerms& terms, Float4 biasOffset) noexcept
    {
        return (Math::tanh (y * terms.gain + terms.bias) - biasOffset) * terms.makeUp;
    }

    void advanceDrift() noexcept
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

    Float4 clampedCutoff() const noexcept
    {
        const auto drifted = Float4 (smoothedDrift * 0.03f + 1.0f) * smoothedCutoff;
        // max before min rather than a clamp: at absurdly low rates the ceiling may fall below the floor.
        return min (max (drifted, Float4 (lowestCutoff)), cutoffCeiling);
    }

    double sampleRate = 44100.0;
    Float4 s1, s2, s3, s4;
    Float4 stageCoefficient { 0.1f };
    Float4 feedbackGain { 0.0f };
    Float4 inputGain { 1.0f };
    Float4 resonance { 0.0f };
    Float4 driveGain { 1.0f };
    Float4 targetCutoff { 1000.0f };
    Float4 smoothedCutoff { 1000.0f };
    Float4 cutoffSmoothing { 0.1f };
    Float4 cutoffCeiling { highestCutoff };
    Float4 twiceSampleRate { 88200.0f };
    BiasOffsets biasOffsets;
    std::uint32_t driftSeed = 0x9E3779B9u;
    float driftTarget = 0.0f;
    float smoothedDrift = 0.0f;
    float driftSmoothing = 0.01f;
    int driftCountdown = 0;
    int driftInterval = 2048;
};
