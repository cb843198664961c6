#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The controls of one LFO: waveform, the Sync, Retrig and Triplet switches,
// and the rate as a knob in hertz or, while synced, a note division. The
// controls are children of the panel that holds the page.
class LfoPage
{
public:
    // The design layout gives the rate knob 110 x 31: a value box below it would
    // leave a face of 7 px (the framework's 80 x 20 box) to 15 px (a 12 px box),
    // so the box sits to the right, 50 x 18, and the face is 27 px across.
    static constexpr int rateBoxWidth = 50;
    static constexpr int rateBoxHeight = 18;

    LfoPage (juce::AudioProcessorValueTreeState& state, int lfoIndex);

    void addTo (juce::Component& panel);
    void setBounds (juce::Rectangle<int> controlArea);

    /** Shows the page's controls when selected, with the rate knob or the
        sync-rate box as the LFO's Sync switch says; hides them all otherwise. */
    void updateVisibility (bool selected);

    juce::Label waveformCaption, rateCaption;
    juce::ComboBox waveform, syncRate;
    juce::ToggleButton sync { "Sync" }, retrigger { "Retrig" }, triplet { "Triplet" };
    juce::Slider rate;

private:
    using ComboAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    std::atomic<float>* const syncValue;
    std::unique_ptr<ComboAttachment> waveformAttachment, syncRateAttachment;
    std::unique_ptr<ButtonAttachment> syncAttachment, retriggerAttachment, tripletAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rateAttachment;
};
