#include "engine/ParameterChangeFlags.h"

namespace
{
    // "s0_noteClass" .. "s63_tie"
    bool isStep (const juce::String& id) { return id[0] == 's' && juce::CharacterFunctions::isDigit (id[1]); }
    bool isBreakpoint (const juce::String& id) { return id.startsWith ("lfo") && id.contains ("_pt"); }
}

ParameterChangeFlags::ParameterChangeFlags (juce::AudioProcessorValueTreeState& parameterState)
    : state (parameterState)
{
    for (auto* parameter : state.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            watchedIds.add (ranged->paramID);

    for (const auto& id : watchedIds)
        state.addParameterListener (id, this);
}

ParameterChangeFlags::~ParameterChangeFlags()
{
    for (const auto& id : watchedIds)
        state.removeParameterListener (id, this);
}

void ParameterChangeFlags::parameterChanged (const juce::String& parameterID, float)
{
    auto& flag = isStep (parameterID) ? stepsChanged : (isBreakpoint (parameterID) ? breakpointsChanged : settingsChanged);
    flag.store (true, std::memory_order_release);
}
