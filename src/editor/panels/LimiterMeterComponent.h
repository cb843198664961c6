#pragma once

#include "editor/controls/ControlContext.h"
#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/look/StaticBackdrop.h"
#include "editor/controls/ModulatableKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The limiter panel: the threshold knob, the panel lock, and bar meters for
// the input level (IN), the output level (OUT) and the gain reduction (GR).
// Meters jump up to a new peak at once and fall 1.2 dB per 33 ms tick.
class LimiterMeterComponent : public juce::Component,
                              public StaticBackdrop,
                              public juce::Timer
{
public:
    explicit LimiterMeterComponent (const ControlContext& context);
    ~LimiterMeterComponent() override;

    static constexpr int designWidth = 210, designHeight = 208;
    static constexpr float fallPerTick = 1.2f;

    enum Meter { input, output, reduction };

    /** The level a meter shows: dB for IN and OUT, the reduction as a positive number of dB for GR. */
    float getShownValue (Meter meter) const noexcept { return shown[(size_t) meter]; }
    juce::Rectangle<int> getMeterArea (Meter meter) const noexcept { return meterAreas[(size_t) meter]; }
    ModulatableKnob& getThresholdKnob() noexcept { return thresholdKnob; }
    juce::ToggleButton& getLockButton() noexcept { return lock; }

    /** One tick of the ballistics: a higher value shows at once, a lower one is fallen towards. */
    static float fallTowards (float shownValue, float currentValue) noexcept;

    /** "-inf" at or below -99 dB, else the value with one decimal and its sign ("+0.0", "-3.0"). */
    static juce::String formatDecibels (float decibels);

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    void paintMeter (juce::Graphics&, Meter, juce::Rectangle<int> area) const;

    LockButtonLookAndFeel lockLook;
    const PublishedValues& published;
    ModulatableKnob thresholdKnob;
    std::array<float, 3> shown { -100.0f, -100.0f, 0.0f };
    std::array<juce::Rectangle<int>, 3> meterAreas;
    juce::ToggleButton lock { "Lock" };
    juce::AudioProcessorValueTreeState::ButtonAttachment lockAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LimiterMeterComponent)
};
