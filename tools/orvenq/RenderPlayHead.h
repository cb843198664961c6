#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host transport for offline renders: playing from the start at a fixed
// tempo, advanced by the renderer after every block.
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double bpmToUse, double sampleRateToUse) : bpm (bpmToUse), sampleRate (sampleRateToUse) {}

    void advance (int numSamples) noexcept { samplePosition += numSamples; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds ((double) samplePosition / sampleRate);
        info.setPpqPosition ((double) samplePosition / sampleRate * bpm / 60.0);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
        return info;
    }

private:
    double bpm, sampleRate;
    juce::int64 samplePosition = 0;
};
