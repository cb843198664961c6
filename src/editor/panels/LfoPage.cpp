#include "editor/panels/LfoPage.h"

#include "editor/look/ModSources.h"
#include "editor/look/Palette.h"
#include "editor/panels/SourcePageControls.h"
#include "params/ParamIds.h"

namespace
{
    constexpr int waveformColumnWidth = 140;
    constexpr int switchColumnWidth = 90;
    constexpr int rateColumnWidth = 110;
    constexpr int columnGap = 10;
    constexpr int comboHeight = 24;
    constexpr int switchHeight = 22;
    constexpr int switchGap = 4;

    // Item IDs are the choice index + 1, as the combo-box attachment maps them.
    const juce::StringArray waveformNames { "Sine", "Triangle", "Saw", "Saw Down", "Square",
                                            "Sample & Hold", "Smooth Random", "Custom" };
    const juce::StringArray syncRateNames { "32/1", "16/1", "8/1", "4/1", "2/1", "1/1",
                                            "1/2", "1/4", "1/8", "1/16", "1/32" };
}

LfoPage::LfoPage (juce::AudioProcessorValueTreeState& state, int lfoIndex)
    : syncValue (state.getRawParameterValue (ParamId::lfoSync (lfoIndex)))
{
    const auto colour = getModSourceColour (lfoIndex);

    SourcePageControls::setUpCaption (waveformCaption, "Waveform", juce::Justification::centredLeft);
    SourcePageControls::setUpCaption (rateCaption, "Rate", juce::Justification::centredLeft);
    waveform.addItemList (waveformNames, 1);
    syncRate.addItemList (syncRateNames, 1);
    sync.setColour (juce::ToggleButton::tickColourId, Palette::accent);
    retrigger.setColour (juce::ToggleButton::tickColourId, Palette::accent);
    triplet.setColour (juce::ToggleButton::tickColourId, colour);
    SourcePageControls::setUpKnob (rate, colour, juce::Slider::TextBoxRight, rateBoxWidth, rateBoxHeight);

    waveformAttachment = std::make_unique<ComboAttachment> (state, ParamId::lfoWaveform (lfoIndex), waveform);
    syncRateAttachment = std::make_unique<ComboAttachment> (state, ParamId::lfoSyncRate (lfoIndex), syncRate);
    syncAttachment = std::make_unique<ButtonAttachment> (state, ParamId::lfoSync (lfoIndex), sync);
    retriggerAttachment = std::make_unique<ButtonAttachment> (state, ParamId::lfoRetrigger (lfoIndex), retrigger);
    tripletAttachment = std::make_unique<ButtonAttachment> (state, ParamId::lfoTriplet (lfoIndex), triplet);
    rateAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        state, ParamId::lfoRateHz (lfoIndex), rate);
}

void LfoPage::addTo (juce::Component& panel)
{
    for (auto* control : std::initializer_list<juce::Component*> { &waveform, &sync, &retrigger, &triplet, &rate,
                                                                   &syncRate, &rateCaption, &waveformCaption })
        panel.addAndMakeVisible (control);
}

void LfoPage::setBounds (juce::Rectangle<int> controlArea)
{
    auto waveformColumn = controlArea.removeFromLeft (waveformColumnWidth);
    waveformCaption.setBounds (waveformColumn.removeFromTop (SourcePageControls::captionHeight));
    waveform.setBounds (waveformColumn.removeFromTop (comboHeight));

    controlArea.removeFromLeft (columnGap);
    auto switchColumn = controlArea.removeFromLeft (switchColumnWidth);
    for (auto* toggle : { &sync, &retrigger, &triplet })
    {
        toggle->setBounds (switchColumn.removeFromTop (switchHeight));
        switchColumn.removeFromTop (switchGap);
    }

    controlArea.removeFromLeft (columnGap);
    auto rateColumn = controlArea.removeFromLeft (rateColumnWidth);
    rateCaption.setBounds (rateColumn.removeFromTop (SourcePageControls::captionHeight));
    syncRate.setBounds (rateColumn.removeFromTop (comboHeight));
    rate.setBounds (rateColumn);
}

void LfoPage::updateVisibility (bool selected)
{
    const bool synced = syncValue != nullptr && syncValue->load() > 0.5f;

    for (auto* control : std::initializer_list<juce::Component*> { &waveform, &waveformCaption, &sync, &retrigger,
                                                                   &triplet, &rateCaption })
        control->setVisible (selected);

    rate.setVisible (selected && ! synced);
    syncRate.setVisible (selected && synced);
}
