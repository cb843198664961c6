/*
 * Scans output blocks for non-finite, subnormal or long over-threshold samples and keeps running
 * figures. overRun counts consecutive overs per channel across blocks, so prepare must run first
 * to set the rate and clear the counts.
 */
#include "soak/OutputChecker.h"

#include <cmath>

void OutputChecker::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    overRun = {};
}

juce::String OutputChecker::check (const juce::AudioBuffer<float>& block, float threshold)
{
    const auto overLevel = threshold * juce::Decibels::decibelsToGain ((float) overMarginDb);
    juce::String fault;

    // Channels beyond overRun's size go unchecked. Once a fault is found, the remaining samples
    // are not scanned.
    for (int channel = 0; channel < block.getNumChannels() && channel < (int) overRun.size(); ++channel)
        for (int i = 0; i < block.getNumSamples() && fault.isEmpty(); ++i)
            fault = checkSample (block.getSample (channel, i), channel, overLevel);

    figures.samples += block.getNumSamples();
    ++figures.blocks;
    // Counts blocks with a fault, not faulty samples.
    if (fault.isNotEmpty())
        ++figures.faults;
    return fault;
}

juce::String OutputChecker::checkSample (float sample, int channel, float overLevel)
{
    if (! std::isfinite (sample))
        return "channel " + juce::String (channel) + " holds " + juce::String (sample);

    if (std::fpclassify (sample) == FP_SUBNORMAL)
        return "channel " + juce::String (channel) + " holds a denormal";

    const auto magnitude = std::abs (sample);
    figures.largestPeak = std::max (figures.largestPeak, magnitude);

    auto& run = overRun[(size_t) channel];
    if (magnitude > overLevel)
    {
        // Counts each run of overs once, at its first sample.
        if (run++ == 0)
            ++figures.transientOvers;

        // At 48000 Hz, 480 consecutive overs make 10 ms.
        const auto runMs = 1000.0 * (double) run / sampleRate;
        figures.longestOverMs = std::max (figures.longestOverMs, runMs);
        if (runMs > longestAllowedOverMs)
            return "channel " + juce::String (channel) + " over the limiter's threshold for "
                 + juce::String (runMs, 1) + " ms";
    }
    else
    {
        // Any sample at or below the level ends the run.
        run = 0;
    }

    return {};
}
