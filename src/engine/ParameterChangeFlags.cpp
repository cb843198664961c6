/*
 * Sorts each ranged parameter into one of three groups by its ID and registers that group as its
 * listener, so a change anywhere in the group raises the group's one flag. The destructor removes
 * exactly the IDs each group recorded.
 */
#include "engine/ParameterChangeFlags.h"

ParameterChangeFlags::ParameterChangeFlags (juce::AudioProcessorValueTreeState& parameterState)
    : state (parameterState)
{
    for (auto* parameter : state.processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            auto& group = groupOf (ranged->paramID);
            group.ids.add (ranged->paramID);
            state.addParameterListener (ranged->paramID, &group);
        }
    }
}

ParameterChangeFlags::~ParameterChangeFlags()
{
    for (auto* group : { &steps, &breakpoints, &settings })
        for (const auto& id : group->ids)
            state.removeParameterListener (id, group);
}

// The checks run in order: "seqBpm" starts with 's' but not a digit, so it falls through to
// settings.
ParameterChangeFlags::Group& ParameterChangeFlags::groupOf (const juce::String& id) noexcept
{
    // "s0_noteClass" .. "s63_tie"
    if (id[0] == 's' && juce::CharacterFunctions::isDigit (id[1]))
        return steps;

    // "lfo0_pt0_x" .. "lfo1_pt15_active"
    if (id.startsWith ("lfo") && id.contains ("_pt"))
        return breakpoints;

    return settings;
}
