#pragma once

#include "editor/controls/FineDragSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The knobs of one modulation envelope: attack, decay, sustain and release,
// each under its caption. The controls are children of the panel that holds
// the page, so the panel lays out and shows the pages of all four sources alike.
class EnvelopePage
{
public:
    EnvelopePage (juce::AudioProcessorValueTreeState& state, int envIndex);

    void addTo (juce::Component& panel);
    void setBounds (juce::Rectangle<int> controlArea);
    void setVisible (bool shouldBeVisible);

    /** Attack, decay, sustain, release. */
    std::array<FineDragSlider, 4> knobs;
    std::array<juce::Label, 4> captions;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 4> attachments;
};
