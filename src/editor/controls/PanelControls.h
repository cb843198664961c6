#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The small controls the oscillator and filter panels share, set up one way:
// lit toggles, cream captions, padlocks, and combo boxes whose items are the
// parameter's own choices, so an attachment maps each item to the right value.
namespace PanelControls
{
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    /** A toggle with the accent tick and the tooltip (none when empty), added to parent and bound to paramId. */
    std::unique_ptr<ButtonAttachment> addToggle (juce::Component& parent, juce::ToggleButton&,
                                                 juce::AudioProcessorValueTreeState&, const juce::String& paramId,
                                                 const juce::String& tooltip = {});

    /** A panel lock: the toggle drawn by lockLook, which the caller owns and takes off again. */
    std::unique_ptr<ButtonAttachment> addLock (juce::Component& parent, juce::ToggleButton&, juce::LookAndFeel& lockLook,
                                               juce::AudioProcessorValueTreeState&, const juce::String& paramId,
                                               const juce::String& tooltip);

    /** Fills box with the choices of the choice parameter paramId as items 1..n, the
        IDs a combo-box attachment maps to the parameter's values. */
    void fillWithChoices (juce::ComboBox&, juce::AudioProcessorValueTreeState&, const juce::String& paramId);

    /** The parameter's choices as items 1..n, added to parent and bound to paramId. */
    std::unique_ptr<ComboBoxAttachment> addChoiceBox (juce::Component& parent, juce::ComboBox&,
                                                      juce::AudioProcessorValueTreeState&, const juce::String& paramId,
                                                      const juce::String& tooltip = {});

    /** A cream caption, centred. */
    void addCaption (juce::Component& parent, juce::Label&, const juce::String& text);

}
