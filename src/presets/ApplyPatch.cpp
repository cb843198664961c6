/*
 * Turns plain parameter values into host-notified parameter changes. legalNormalisedValue snaps a
 * value and normalises it, setPlainValue sends the result, and changePlainValue sends it only when
 * it differs from the current value. applyPatch sets just the parameters a patch names.
 * applyWholePatch first returns every other ranged parameter to its default, except the user
 * settings, and then calls applyPatch.
 */
#include "presets/ApplyPatch.h"

#include "params/ParamIds.h"

float legalNormalisedValue (const juce::RangedAudioParameter& parameter, float plainValue)
{
    const auto& range = parameter.getNormalisableRange();
    // Snapping comes before normalising, so an out-of-range or between-step value lands on an
    // allowed one. For example, with a range of 0 to 10 and an interval of 1, a value of 3.6 snaps
    // to 4 and yields 0.4.
    return range.convertTo0to1 (range.snapToLegalValue (plainValue));
}

void setPlainValue (juce::RangedAudioParameter& parameter, float plainValue)
{
    parameter.setValueNotifyingHost (legalNormalisedValue (parameter, plainValue));
}

void changePlainValue (juce::RangedAudioParameter& parameter, float plainValue)
{
    // The comparison is on normalised values, so a plain value that snaps to the current setting
    // sends nothing.
    if (parameter.getValue() != legalNormalisedValue (parameter, plainValue))
        setPlainValue (parameter, plainValue);
}

void applyPatch (juce::AudioProcessorValueTreeState& state, const PatchMap& patch)
{
    // Patch IDs that name no parameter in the state are skipped silently.
    for (const auto& [id, value] : patch)
        if (auto* parameter = state.getParameter (id))
            setPlainValue (*parameter, value);
}

namespace
{
    /** Whether a parameter is one of the user's settings that no preset changes. */
    bool isUserSetting (const juce::String& id)
    {
        static const juce::StringArray ids { ParamId::osc1Locked, ParamId::osc2Locked, ParamId::masterLocked, ParamId::modLocked,
                                             ParamId::limiterLocked, ParamId::seqLocked, ParamId::subLocked, ParamId::filterLocked,
                                             ParamId::keyOverrideEnabled, ParamId::keyOverrideRoot, ParamId::keyOverrideScale,
                                             ParamId::seqRun, ParamId::seqSync, ParamId::useFlats };
        return ids.contains (id);
    }
}

void applyWholePatch (juce::AudioProcessorValueTreeState& state, const PatchMap& patch)
{
    for (auto* parameter : state.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // Parameters the patch names are skipped here because applyPatch sets them next, so they
        // never pass through their default on the way.
        if (ranged == nullptr || patch.count (ranged->getParameterID()) > 0 || isUserSetting (ranged->getParameterID()))
            continue;

        if (ranged->getValue() != ranged->getDefaultValue())
            ranged->setValueNotifyingHost (ranged->getDefaultValue());
    }

    applyPatch (state, patch);
}
