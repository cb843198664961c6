#include "engine/ParameterChangeFlags.h"

#include "params/ParamIds.h"

namespace
{
    bool isBreakpoint (const juce::String& id) { return id.startsWith ("lfo") && id.contains ("_pt"); }
}

ParameterChangeFlags::ParameterChangeFlags (juce::AudioProcessorValueTreeState& parameterState)
    : state (parameterState)
{
    for (int s = 0; s < ParamId::numSteps; ++s)
        watchedIds.addArray ({ ParamId::stepNoteClass (s), ParamId::stepOctave (s), ParamId::stepGate (s),
                               ParamId::stepAccent (s), ParamId::stepSlide (s), ParamId::stepTie (s) });

    for (int m = 0; m < ParamId::numLfos; ++m)
        for (int p = 0; p < ParamId::numBreakpoints; ++p)
            watchedIds.addArray ({ ParamId::breakpointX (m, p), ParamId::breakpointY (m, p),
                                   ParamId::breakpointCurve (m, p), ParamId::breakpointActive (m, p) });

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
    auto& flag = isBreakpoint (parameterID) ? breakpointsChanged : stepsChanged;
    flag.store (true, std::memory_order_release);
}
