#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A line in the header that says why nothing can be heard when the cause is
// outside the instrument (the Standalone without an audio device). It asks
// its provider once a second and shows nothing while there is no problem.
class AudioProblemNotice : public juce::Component,
                           private juce::Timer
{
public:
    explicit AudioProblemNotice (std::function<juce::String()> problemProvider);
    ~AudioProblemNotice() override;

    const juce::String& getShownText() const noexcept { return shown; }

    void paint (juce::Graphics&) override;

    /** Asks the provider at once; the timer calls it too. */
    void refresh();

private:
    void timerCallback() override { refresh(); }

    static constexpr int pollIntervalMs = 1000;

    std::function<juce::String()> provider;
    juce::String shown;
};
