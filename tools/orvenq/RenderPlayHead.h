#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host transport for offline renders: playing at a fixed tempo in 4/4 from
// a chosen quarter note (negative for a pre-roll), advanced by the renderer
// after every block. The sample position counts from the song's start as a
// host's does, so it is negative during a pre-roll too.
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double bpmToUse, double sampleRateToUse, double startPpqToUse)
        : bpm (bpmToUse), sampleRate (sampleRateToUse), startPpq (startPpqToUse)
    {
    }

    void advance (int numSamples) noexcept { samplesPlayed += numSamples; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        const double seconds = (double) samplesPlayed / sampleRate + startPpq * 60.0 / bpm;
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeInSamples ((juce::int64) std::llround (seconds * sampleRate));
        info.setTimeInSeconds (seconds);
        info.setPpqPosition (startPpq + (double) samplesPlayed / sampleRate * bpm / 60.0);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
        return info;
    }

private:
    double bpm, sampleRate, startPpq;
    juce::int64 samplesPlayed = 0;
};
