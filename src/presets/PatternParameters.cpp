#include "presets/PatternParameters.h"

#include "params/ParamIds.h"
#include "presets/ApplyPatch.h"

namespace
{
    float plain (juce::AudioProcessorValueTreeState& state, const juce::String& id)
    {
        return state.getRawParameterValue (id)->load();
    }

    void set (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
    {
        changePlainValue (*state.getParameter (id), value);
    }
}

PatternSettings PatternParameters::read (juce::AudioProcessorValueTreeState& state)
{
    PatternSettings pattern;

    for (int s = 0; s < StepSequencer::maxSteps; ++s)
        pattern.steps[(size_t) s] = SequencerStep::fromParameters (
            plain (state, ParamId::stepNoteClass (s)), plain (state, ParamId::stepOctave (s)), plain (state, ParamId::stepGate (s)),
            plain (state, ParamId::stepAccent (s)), plain (state, ParamId::stepSlide (s)), plain (state, ParamId::stepTie (s)));

    pattern.length = juce::jlimit (1, StepSequencer::maxSteps, (int) plain (state, ParamId::patternLength));
    pattern.stepsPerBeat = StepSequencer::stepsPerBeatOf (plain (state, ParamId::seqRate));
    pattern.swing = juce::jlimit (0.0f, 1.0f, plain (state, ParamId::swing));
    pattern.tune = plain (state, ParamId::tune);
    pattern.tempo = plain (state, ParamId::seqBpm);
    return pattern;
}

void PatternParameters::write (juce::AudioProcessorValueTreeState& state, const PatternSettings& pattern)
{
    for (int s = 0; s < StepSequencer::maxSteps; ++s)
    {
        const auto& step = pattern.steps[(size_t) s];
        set (state, ParamId::stepNoteClass (s), (float) step.noteClass);
        set (state, ParamId::stepOctave (s), (float) step.octave);
        set (state, ParamId::stepGate (s), step.gate ? 1.0f : 0.0f);
        set (state, ParamId::stepAccent (s), step.accent ? 1.0f : 0.0f);
        set (state, ParamId::stepSlide (s), step.slide ? 1.0f : 0.0f);
        set (state, ParamId::stepTie (s), step.tie ? 1.0f : 0.0f);
    }

    set (state, ParamId::patternLength, (float) pattern.length);
}
