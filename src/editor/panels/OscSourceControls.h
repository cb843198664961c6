#pragma once

#include "editor/controls/CaptionLabel.h"
#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/panels/OscPanelLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What every source panel (Osc 1, Osc 2, Sub) starts with: the enable toggle,
// the panel lock in the header, and the wave box under its caption, bound to
// the source's parameters and added to the panel.
class OscSourceControls
{
public:
    struct Ids
    {
        juce::String enabled, locked, waveform;
    };

    struct Texts
    {
        juce::String enable, enableTooltip, waveTooltip;
    };

    OscSourceControls (juce::Component& panel, juce::AudioProcessorValueTreeState& parameters, const Ids& ids,
                       const Texts& texts);
    ~OscSourceControls();

    /** The lock into the header; the toggle and the wave column at the left of the main
        row, whose room they take from it. */
    void place (OscPanelLayout::Rows& rows, int enableWidth, int enableHeight, int waveWidth);

    juce::ToggleButton enable, lock { "Lock" };
    CaptionLabel waveCaption;
    juce::ComboBox wave;

private:
    LockButtonLookAndFeel lockLook;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enableAttachment, lockAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> waveAttachment;

    JUCE_DECLARE_NON_COPYABLE (OscSourceControls)
};
