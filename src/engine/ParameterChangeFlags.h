#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Says which parameters changed since the audio thread last read them, in
// three groups: the 64 steps, the LFOs' breakpoints and all the others, so it
// reads their hundreds of values only then and not at every control point.
// The framework calls the listener on the thread that set the value, after
// the value itself is stored: a flag taken after it is raised always finds the
// new value.
class ParameterChangeFlags : private juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit ParameterChangeFlags (juce::AudioProcessorValueTreeState& state);
    ~ParameterChangeFlags() override;

    /** Whether a step changed since the last call (true on the first). */
    bool takeStepsChanged() noexcept { return stepsChanged.exchange (false, std::memory_order_acquire); }

    /** Whether a breakpoint of either LFO changed since the last call (true on the first). */
    bool takeBreakpointsChanged() noexcept { return breakpointsChanged.exchange (false, std::memory_order_acquire); }

    /** Whether any other parameter changed since the last call (true on the first). */
    bool takeSettingsChanged() noexcept { return settingsChanged.exchange (false, std::memory_order_acquire); }

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    juce::AudioProcessorValueTreeState& state;
    juce::StringArray watchedIds;
    std::atomic<bool> stepsChanged { true };
    std::atomic<bool> breakpointsChanged { true };
    std::atomic<bool> settingsChanged { true };

    JUCE_DECLARE_NON_COPYABLE (ParameterChangeFlags)
};
