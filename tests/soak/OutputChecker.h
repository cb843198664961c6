#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// Checks every block a processor renders: no sample that is not a number,
// infinite or denormal, and no over that the limiter lets last. The limiter
// has no look-ahead: it starts closing on the first sample above its
// threshold with a 1 ms time constant, so a transient may pass, but a run
// of samples more than 1 dB over the threshold that lasts 20 ms (twenty time
// constants) means it failed to close.
class OutputChecker
{
public:
    struct Figures
    {
        juce::int64 samples = 0;
        juce::int64 blocks = 0;
        juce::int64 faults = 0;
        float largestPeak = 0.0f;
        juce::int64 transientOvers = 0;
        double longestOverMs = 0.0;
    };

    static constexpr double overMarginDb = 1.0;
    static constexpr double longestAllowedOverMs = 20.0;

    /** After a prepareToPlay, which opens the limiter's gain again. */
    void prepare (double sampleRate);

    /** Checks one block rendered with this linear limiter threshold; returns
        what is wrong with it, empty when nothing is. */
    juce::String check (const juce::AudioBuffer<float>& block, float threshold);

    const Figures& getFigures() const noexcept { return figures; }

private:
    juce::String checkSample (float sample, int channel, float overLevel);

    double sampleRate = 44100.0;
    std::array<juce::int64, 2> overRun {};
    Figures figures;
};
