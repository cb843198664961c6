#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

/** A playing host transport that the test moves around. Without a position
    it answers as a host does that reports positions only when they change. */
struct TestPlayHead : juce::AudioPlayHead
{
    bool playing = true;
    bool hasPosition = true;
    bool givesPpq = true;   // else only a sample position, as some LV2 hosts do
    double bpm = 120.0;
    double ppq = 0.0;
    double sampleRate = 44100.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        if (givesPpq)
            info.setPpqPosition (ppq);
        else
            info.setTimeInSamples ((juce::int64) std::llround (ppq * 60.0 / bpm * sampleRate));
        return info;
    }

    double samplesPerQuarter() const { return sampleRate * 60.0 / bpm; }
    void advance (int numSamples) { ppq += numSamples / samplesPerQuarter(); }
};
