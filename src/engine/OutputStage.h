#pragma once

#include "dsp/PeakLimiter.h"
#include "engine/PublishedValues.h"

#include <algorithm>
#include <cmath>

// The end of the chain: master volume has been applied, then each channel is
// limited on its own, the block's peaks are gathered for the meters, the
// activity lights follow the sources and the output, and the sample is
// written to every channel the host gave.
class OutputStage
{
public:
    explicit OutputStage (PublishedValues& valuesToPublish) : published (valuesToPublish) {}

    void prepare (double sampleRate) noexcept
    {
        leftLimiter.prepare (sampleRate);
        rightLimiter.prepare (sampleRate);
    }

    void setThreshold (float linearThreshold) noexcept
    {
        leftLimiter.setThreshold (linearThreshold);
        rightLimiter.setThreshold (linearThreshold);
    }

    /** Starts a block that writes into these channels. */
    void beginBlock (float* const* channels, int numChannels) noexcept
    {
        outputChannels = channels;
        numOutputChannels = numChannels;
        inputPeak = outputPeak = 0.0f;
        smallestGain = 1.0f;
    }

    /** The magnitudes of the three sources' contributions to one sample. */
    struct SourceLevels
    {
        float osc1, osc2, sub;
    };

    /** One sample after the volume stage: limit, meter and write it at index. */
    void process (int index, float left, float right, const SourceLevels& sources) noexcept
    {
        inputPeak = std::max ({ inputPeak, std::abs (left), std::abs (right) });

        // The editor reads the activity lights on a timer and needs no ordering
        // with anything else, so they are plain relaxed stores.
        activity.osc1 = follow (activity.osc1, std::abs (sources.osc1));
        activity.osc2 = follow (activity.osc2, std::abs (sources.osc2));
        activity.sub = follow (activity.sub, std::abs (sources.sub));
        published.osc1Activity.store (activity.osc1, std::memory_order_relaxed);
        published.osc2Activity.store (activity.osc2, std::memory_order_relaxed);
        published.subActivity.store (activity.sub, std::memory_order_relaxed);

        // The channels are limited independently, with no look-ahead.
        const float outLeft = leftLimiter.process (left);
        const float outRight = rightLimiter.process (right);
        outputPeak = std::max ({ outputPeak, std::abs (outLeft), std::abs (outRight) });

        // The largest gain reduction belongs to the smallest gain; its logarithm
        // is taken once, at the end of the block.
        smallestGain = std::min ({ smallestGain, rightLimiter.getGain(), leftLimiter.getGain() });

        const float mono = (outRight + outLeft) * 0.5f;
        activity.output = follow (activity.output, std::abs (mono));
        published.outputActivity.store (activity.output, std::memory_order_relaxed);

        if (numOutputChannels > 0) outputChannels[0][index] = outLeft;
        if (numOutputChannels > 1) outputChannels[1][index] = outRight;
        for (int channel = 2; channel < numOutputChannels; ++channel)
            outputChannels[channel][index] = mono;
    }

    /** Publishes the block's meter levels and lets go of the channels. */
    void endBlock() noexcept;

private:
    /** Fast rise, slow fall: a light that catches every note and fades gently. */
    static float follow (float state, float magnitude) noexcept
    {
        return state + (magnitude - state) * (magnitude > state ? 0.35f : 0.0006f);
    }

    struct ActivityFollowers
    {
        float osc1 = 0.0f, osc2 = 0.0f, sub = 0.0f, output = 0.0f;
    };

    PublishedValues& published;
    PeakLimiter leftLimiter, rightLimiter;
    ActivityFollowers activity;

    float* const* outputChannels = nullptr;
    int numOutputChannels = 0;
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    float smallestGain = 1.0f;
};
