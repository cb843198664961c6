#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The knobs of one modulation envelope: attack, decay, sustain and release,
// each under its caption. The controls are children of the panel that holds
// the page, so the panel lays out and shows the pages of all four sources alike.
class EnvelopePage
{
public:
    // A value box of 60 x 16 below each knob leaves a 35 px face in the design
    // layout's 263 x 43 knob area; the framework's 80 x 20 box would leave 31.
    static constexpr int valueBoxWidth = 60;
    static constexpr int valueBoxHeight = 16;

    EnvelopePage (juce::AudioProcessorValueTreeState& state, int envIndex);

    void addTo (juce::Component& panel);
    void setBounds (juce::Rectangle<int> controlArea);
    void setVisible (bool shouldBeVisible);

    /** Attack, decay, sustain, release. */
    std::array<juce::Slider, 4> knobs;
    std::array<juce::Label, 4> captions;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 4> attachments;
};
