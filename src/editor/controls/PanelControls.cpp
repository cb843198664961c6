/*
 * Helpers that style a control, add it to a parent component and bind it to a parameter. Each one
 * returns the attachment, and the binding lasts only as long as the caller keeps that attachment.
 * Choice boxes get their items from the parameter itself through fillWithChoices, so the item IDs
 * match what the attachment expects. Locks take a look and feel that the caller owns and must
 * remove from the button before that look and feel is destroyed.
 */
#include "editor/controls/PanelControls.h"

#include "editor/look/Palette.h"

std::unique_ptr<PanelControls::ButtonAttachment> PanelControls::addToggle (juce::Component& parent, juce::ToggleButton& toggle,
                                                                           juce::AudioProcessorValueTreeState& parameters,
                                                                           const juce::String& paramId, const juce::String& tooltip)
{
    // The tick uses the accent colour, matching the rotary knobs' default colour.
    toggle.setColour (juce::ToggleButton::tickColourId, Palette::accent);
    toggle.setTooltip (tooltip);
    parent.addAndMakeVisible (toggle);
    // The attachment is created last, after the toggle is fully set up; on creation it sets the
    // toggle to the parameter's current state.
    return std::make_unique<ButtonAttachment> (parameters, paramId, toggle);
}

std::unique_ptr<PanelControls::ButtonAttachment> PanelControls::addLock (juce::Component& parent, juce::ToggleButton& lock,
                                                                         juce::LookAndFeel& lockLook,
                                                                         juce::AudioProcessorValueTreeState& parameters,
                                                                         const juce::String& paramId, const juce::String& tooltip)
{
    // The lock keeps a pointer to lockLook, so lockLook must outlive the button or be removed from
    // it first.
    lock.setLookAndFeel (&lockLook);
    lock.setTooltip (tooltip);
    parent.addAndMakeVisible (lock);
    return std::make_unique<ButtonAttachment> (parameters, paramId, lock);
}

std::unique_ptr<PanelControls::ComboBoxAttachment> PanelControls::addChoiceBox (juce::Component& parent, juce::ComboBox& box,
                                                                                juce::AudioProcessorValueTreeState& parameters,
                                                                                const juce::String& paramId, const juce::String& tooltip)
{
    // Items first: the attachment selects the parameter's current item when it is made.
    fillWithChoices (box, parameters, paramId);
    box.setTooltip (tooltip);
    parent.addAndMakeVisible (box);
    return std::make_unique<ComboBoxAttachment> (parameters, paramId, box);
}

void PanelControls::fillWithChoices (juce::ComboBox& box, juce::AudioProcessorValueTreeState& parameters,
                                     const juce::String& paramId)
{
    // Clearing without a notification keeps a change callback from firing while the box is
    // refilled.
    box.clear (juce::dontSendNotification);
    // Items are numbered from 1 because a combo-box attachment maps item ID n to the parameter's
    // choice index n - 1. A parameter that is not a choice leaves the box empty and asserts in
    // debug builds.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (paramId)))
        box.addItemList (choice->choices, 1);
    else
        jassertfalse; // only choice parameters are shown in a combo box
}

// Only sets up text, centring and colour; the caller still has to place the label.
void PanelControls::addCaption (juce::Component& parent, juce::Label& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::textColourId, Palette::cream);
    parent.addAndMakeVisible (caption);
}
