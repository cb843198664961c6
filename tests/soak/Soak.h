#pragma once

#include "soak/OutputChecker.h"
#include "soak/ParameterAutomation.h"

#include "plugin/KarvoAudioProcessor.h"

// A long render through the processor as a host drives it: the sequencer
// running, random automation of every other parameter between blocks, random
// block sizes from 0 to 8192, and another sample rate between 22.05 and
// 192 kHz every few minutes of audio. Every block is checked (see
// OutputChecker), and so are the audio thread's allocations and the
// process's memory.
class Soak
{
public:
    struct Options
    {
        double minutes = 60.0;
        double minutesPerSampleRate = 3.0;
        juce::int64 seed = 1;
    };

    explicit Soak (const Options&);

    /** Renders, printing a line per sample rate and the figures at the end;
        true when no check failed. */
    bool run();

private:
    static constexpr int maxBlockSize = 8192;

    void renderStretch (double sampleRate, double seconds);
    void renderBlock();
    int nextBlockSize();
    double nextSampleRate();
    float limiterThreshold();
    void report (const juce::String& fault);
    void printStretch (double sampleRate) const;

    Options options;
    juce::Random random;
    KarvoAudioProcessor processor;
    ParameterAutomation automation;
    OutputChecker checker;
    juce::AudioBuffer<float> buffer { 2, maxBlockSize };
    juce::MidiBuffer midi;

    double audioSeconds = 0.0;
    double secondsSinceRouteSync = 0.0;
    double currentSampleRate = 44100.0;
    juce::int64 allocatingBlocks = 0;
    juce::int64 parameterChanges = 0;
    std::size_t baselineMemory = 0;
    std::size_t largestMemory = 0;
    double startTime = 0.0;
};
