#include "presets/ApplyPatch.h"

void setPlainValue (juce::RangedAudioParameter& parameter, float plainValue)
{
    const auto& range = parameter.getNormalisableRange();
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
}

void changePlainValue (juce::RangedAudioParameter& parameter, float plainValue)
{
    const auto& range = parameter.getNormalisableRange();
    if (parameter.getValue() != range.convertTo0to1 (range.snapToLegalValue (plainValue)))
        setPlainValue (parameter, plainValue);
}

void applyPatch (juce::AudioProcessorValueTreeState& state, const PatchMap& patch)
{
    for (const auto& [id, value] : patch)
        if (auto* parameter = state.getParameter (id))
            setPlainValue (*parameter, value);
}
