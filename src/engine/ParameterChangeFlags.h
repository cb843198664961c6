#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Says which parameters changed since the audio thread last read them, in
// three groups: the 64 steps, the LFOs' breakpoints and all the others, so it
// reads their hundreds of values only then and not at every control point.
// Each group has a listener of its own, sorted once here, so a change costs
// the thread that makes it (often the audio thread) one store. The framework
// calls the listener after the value itself is stored: a flag taken after it
// is raised always finds the new value.
class ParameterChangeFlags
{
public:
    explicit ParameterChangeFlags (juce::AudioProcessorValueTreeState& state);
    ~ParameterChangeFlags();

    /** Whether a step changed since the last call (true on the first). */
    bool takeStepsChanged() noexcept { return steps.take(); }

    /** Whether a breakpoint of either LFO changed since the last call (true on the first). */
    bool takeBreakpointsChanged() noexcept { return breakpoints.take(); }

    /** Whether any other parameter changed since the last call (true on the first). */
    bool takeSettingsChanged() noexcept { return settings.take(); }

private:
    struct Group : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float) override { changed.store (true, std::memory_order_release); }
        bool take() noexcept { return changed.exchange (false, std::memory_order_acquire); }

        std::atomic<bool> changed { true };
        juce::StringArray ids;
    };

    Group& groupOf (const juce::String& parameterID) noexcept;

    juce::AudioProcessorValueTreeState& state;
    Group steps, breakpoints, settings;

    JUCE_DECLARE_NON_COPYABLE (ParameterChangeFlags)
};
