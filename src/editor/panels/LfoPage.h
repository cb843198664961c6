#pragma once

#include "editor/controls/FineDragSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The controls of one LFO: waveform, the Sync, Retrig and Triplet switches,
// and the rate as a knob in hertz or, while synced, a note division. The
// controls are children of the panel that holds the page.
class LfoPage
{
public:
    // The rate knob has its column below the caption, 110 x 52, the sync-rate
    // box's slot included: a value box below it would leave a face of 26 px,
    // so the box sits to the right and the face is 42 px across.

    LfoPage (juce::AudioProcessorValueTreeState& state, int lfoIndex);

    void addTo (juce::Component& panel);
    void setBounds (juce::Rectangle<int> controlArea);

    /** Shows the page's controls when selected, with the rate knob or the
        sync-rate box as the LFO's Sync switch says; hides them all otherwise. */
    void updateVisibility (bool selected);

    juce::Label waveformCaption, rateCaption;
    juce::ComboBox waveform, syncRate;
    juce::ToggleButton sync { "Sync" }, retrigger { "Retrig" }, triplet { "Triplet" };
    FineDragSlider rate;

private:
    using ComboAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    std::atomic<float>* const syncValue;
    std::unique_ptr<ComboAttachment> waveformAttachment, syncRateAttachment;
    std::unique_ptr<ButtonAttachment> syncAttachment, retriggerAttachment, tripletAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rateAttachment;
};
