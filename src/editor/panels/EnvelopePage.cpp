/*
 * Builds the attack, decay, sustain and release knobs of one envelope, each with a caption, and
 * attaches each knob to its parameter. The page owns the controls but is not a component itself:
 * the holding panel adds them as its own children with addTo, places them with setBounds and shows
 * or hides them with setVisible.
 */
#include "editor/panels/EnvelopePage.h"

#include "editor/controls/ValueText.h"
#include "editor/look/ModSources.h"
#include "editor/panels/SourcePageControls.h"
#include "params/ParamIds.h"

EnvelopePage::EnvelopePage (juce::AudioProcessorValueTreeState& state, int envIndex)
{
    // The ids and names follow knob order, so index i ties knobs[i], captions[i] and
    // attachments[i] to the same parameter.
    const juce::String ids[] = { ParamId::envAttack (envIndex), ParamId::envDecay (envIndex),
                                 ParamId::envSustain (envIndex), ParamId::envRelease (envIndex) };
    const char* const names[] = { "A", "D", "S", "R" };

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // The same colour index as the envelope's curve view.
        SourcePageControls::setUpKnob (knobs[i], getModSourceColour (envIndex + 2), juce::Slider::TextBoxBelow);
        SourcePageControls::setUpCaption (captions[i], names[i], juce::Justification::centred);
        // The attachment keeps the slider and parameter in step for as long as the page holds it.
        attachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ids[i], knobs[i]);
        ValueText::applyTo (knobs[i], ids[i]);
    }
}

void EnvelopePage::addTo (juce::Component& panel)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        panel.addAndMakeVisible (knobs[i]);
        panel.addAndMakeVisible (captions[i]);
    }
}

void EnvelopePage::setBounds (juce::Rectangle<int> controlArea)
{
    // Integer division leaves any remainder empty at the right: 203 px gives four 50 px columns
    // and 3 px spare.
    const auto columnWidth = controlArea.getWidth() / (int) knobs.size();

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto column = controlArea.removeFromLeft (columnWidth);
        captions[i].setBounds (column.removeFromTop (SourcePageControls::captionHeight));
        knobs[i].setBounds (column);
    }
}

void EnvelopePage::setVisible (bool shouldBeVisible)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setVisible (shouldBeVisible);
        captions[i].setVisible (shouldBeVisible);
    }
}
