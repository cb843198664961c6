/*
 * Builds one LFO's controls, attaches each to its parameter, and lays them out in three columns:
 * waveform, the three switches, and rate. The panel calls addTo once to make the controls its
 * children, setBounds on each layout, and updateVisibility whenever the page selection or the Sync
 * switch may have changed. The Sync state is read only when updateVisibility runs, so a change of
 * Sync shows only after the panel calls it again.
 */
#include "editor/panels/LfoPage.h"

#include "editor/controls/PanelControls.h"
#include "editor/controls/ValueText.h"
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
    // Three switches of one height share the control area's 67 px.
    constexpr int switchHeight = 21;
    // The loop takes a gap after every switch, the last one included: 21 + 2 + 21 + 2 + 21 fills
    // the 67 px, and the last gap is cut from what is left.
    constexpr int switchGap = 2;
}

// syncValue is the raw value behind the Sync switch and may be null if the id has no parameter;
// updateVisibility checks for that.
LfoPage::LfoPage (juce::AudioProcessorValueTreeState& state, int lfoIndex)
    : syncValue (state.getRawParameterValue (ParamId::lfoSync (lfoIndex)))
{
    // The triplet tick and the rate knob take this LFO's own colour, while Sync and Retrig keep
    // the shared accent.
    const auto colour = getModSourceColour (lfoIndex);

    SourcePageControls::setUpCaption (waveformCaption, "Waveform", juce::Justification::centredLeft);
    SourcePageControls::setUpCaption (rateCaption, "Rate", juce::Justification::centredLeft);
    // Both boxes get their items before their attachments are made below, so each attachment has
    // items to select for the parameter's current choice.
    PanelControls::fillWithChoices (waveform, state, ParamId::lfoWaveform (lfoIndex));
    PanelControls::fillWithChoices (syncRate, state, ParamId::lfoSyncRate (lfoIndex));
    sync.setColour (juce::ToggleButton::tickColourId, Palette::accent);
    retrigger.setColour (juce::ToggleButton::tickColourId, Palette::accent);
    triplet.setColour (juce::ToggleButton::tickColourId, colour);
    SourcePageControls::setUpKnob (rate, colour, juce::Slider::TextBoxRight);

    waveformAttachment = std::make_unique<ComboAttachment> (state, ParamId::lfoWaveform (lfoIndex), waveform);
    syncRateAttachment = std::make_unique<ComboAttachment> (state, ParamId::lfoSyncRate (lfoIndex), syncRate);
    syncAttachment = std::make_unique<ButtonAttachment> (state, ParamId::lfoSync (lfoIndex), sync);
    retriggerAttachment = std::make_unique<ButtonAttachment> (state, ParamId::lfoRetrigger (lfoIndex), retrigger);
    tripletAttachment = std::make_unique<ButtonAttachment> (state, ParamId::lfoTriplet (lfoIndex), triplet);
    rateAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        state, ParamId::lfoRateHz (lfoIndex), rate);
    ValueText::applyTo (rate, ParamId::lfoRateHz (lfoIndex));
}

void LfoPage::addTo (juce::Component& panel)
{
    // Both the rate knob and the sync-rate box are added; updateVisibility decides which of the
    // two shows.
    for (auto* control : std::initializer_list<juce::Component*> { &waveform, &sync, &retrigger, &triplet, &rate,
                                                                   &syncRate, &rateCaption, &waveformCaption })
        panel.addAndMakeVisible (control);
}

void LfoPage::setBounds (juce::Rectangle<int> controlArea)
{
    // From the left: waveform 140, gap 10, switches 90, gap 10, rate 110, so the page uses 360 px
    // of the control area's width.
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
    // The knob and the sync-rate box never show together: the knob takes the box's slot too.
    rate.setBounds (rateColumn);
    // The box is cut from the top of the column the knob already fills, so the two overlap by
    // design.
    syncRate.setBounds (rateColumn.removeFromTop (comboHeight));
}

void LfoPage::updateVisibility (bool selected)
{
    // Sync counts as on above 0.5; with no parameter it counts as off and the hertz knob shows.
    const bool synced = syncValue != nullptr && syncValue->load() > 0.5f;

    for (auto* control : std::initializer_list<juce::Component*> { &waveform, &waveformCaption, &sync, &retrigger,
                                                                   &triplet, &rateCaption })
        control->setVisible (selected);

    rate.setVisible (selected && ! synced);
    syncRate.setVisible (selected && synced);
}
