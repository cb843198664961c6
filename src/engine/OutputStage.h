#pragma once

#include "dsp/Float4.h"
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
        peaks = Float4();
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
        // The channels are limited independently, with no look-ahead.
        const float outLeft = leftLimiter.process (left);
        const float outRight = rightLimiter.process (right);

        // The block's peaks before and after the limiter, lanes in left, in right, out left, out right.
        peaks = max (peaks, abs (Float4 (left, right, outLeft, outRight)));

        // The largest gain reduction belongs to the smallest gain; its logarithm
        // is taken once, at the end of the block.
        smallestGain = std::min ({ smallestGain, rightLimiter.getGain(), leftLimiter.getGain() });

        const float mono = (outRight + outLeft) * 0.5f;
        activity = follow (activity, abs (Float4 (sources.osc1, sources.osc2, sources.sub, mono)));
        publishActivity();

        if (numOutputChannels > 0) outputChannels[0][index] = outLeft;
        if (numOutputChannels > 1) outputChannels[1][index] = outRight;
        for (int channel = 2; channel < numOutputChannels; ++channel)
            outputChannels[channel][index] = mono;
    }

    /** Publishes the block's meter levels and lets go of the channels. */
    void endBlock() noexcept;

private:
    /** Fast rise, slow fall: a light that catches every note and fades gently. */
    static Float4 follow (Float4 state, Float4 magnitude) noexcept
    {
        return state + (magnitude - state) * select (lessThan (state, magnitude), Float4 (0.35f), Float4 (0.0006f));
    }

    // The editor reads the activity lights on a timer and needs no ordering
    // with anything else, so they are plain relaxed stores.
    void publishActivity() noexcept
    {
        published.osc1Activity.store (activity.get<0>(), std::memory_order_relaxed);
        published.osc2Activity.store (activity.get<1>(), std::memory_order_relaxed);
        published.subActivity.store (activity.get<2>(), std::memory_order_relaxed);
        published.outputActivity.store (activity.get<3>(), std::memory_order_relaxed);
    }

    PublishedValues& published;
    PeakLimiter leftLimiter, rightLimiter;
    Float4 activity;   // Osc 1, Osc 2, Sub, output

    float* const* outputChannels = nullptr;
    int numOutputChannels = 0;
    Float4 peaks;
    float smallestGain = 1.0f;
};
