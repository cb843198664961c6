/*
 * Moves a step pattern between the processor's parameters and a PatternSettings value. read builds
 * every step, the length and the sequencer settings from raw plain values. write covers only the
 * steps and the length. It collects just the parameters whose snapped value would change, then
 * sends them inside begin and end gestures.
 */
#include "presets/PatternParameters.h"

#include "params/ParamIds.h"
#include "presets/ApplyPatch.h"

#include <utility>
#include <vector>

namespace
{
    float plain (juce::AudioProcessorValueTreeState& state, const juce::String& id)
    {
        // Assumes every ID exists in the state; the raw value is the plain, unnormalised one.
        return state.getRawParameterValue (id)->load();
    }

    // The parameters a write changes, with their new normalised values.
    using Changes = std::vector<std::pair<juce::RangedAudioParameter*, float>>;

    void set (Changes& changes, juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
    {
        auto* parameter = state.getParameter (id);
        const auto normalised = legalNormalisedValue (*parameter, value);
        // Compared exactly in normalised form, so a value that snaps to the current one is left
        // out.
        if (parameter->getValue() != normalised)
            changes.emplace_back (parameter, normalised);
    }
}

PatternSettings PatternParameters::read (juce::AudioProcessorValueTreeState& state)
{
    PatternSettings pattern;

    for (int s = 0; s < StepSequencer::maxSteps; ++s)
        pattern.steps[(size_t) s] = SequencerStep::fromParameters (
            plain (state, ParamId::stepNoteClass (s)), plain (state, ParamId::stepOctave (s)), plain (state, ParamId::stepGate (s)),
            plain (state, ParamId::stepAccent (s)), plain (state, ParamId::stepSlide (s)), plain (state, ParamId::stepTie (s)));

    // The cast truncates toward zero and the result is clamped, so a pattern is always at least 1
    // step and never more than maxSteps.
    pattern.length = juce::jlimit (1, StepSequencer::maxSteps, (int) plain (state, ParamId::patternLength));
    pattern.stepsPerBeat = StepSequencer::stepsPerBeatOf (plain (state, ParamId::seqRate));
    pattern.swing = juce::jlimit (0.0f, 1.0f, plain (state, ParamId::swing));
    pattern.tune = plain (state, ParamId::tune);
    pattern.tempo = plain (state, ParamId::seqBpm);
    return pattern;
}

void PatternParameters::write (juce::AudioProcessorValueTreeState& state, const PatternSettings& pattern)
{
    Changes changes;
    for (int s = 0; s < StepSequencer::maxSteps; ++s)
    {
        const auto& step = pattern.steps[(size_t) s];
        set (changes, state, ParamId::stepNoteClass (s), (float) step.noteClass);
        set (changes, state, ParamId::stepOctave (s), (float) step.octave);
        set (changes, state, ParamId::stepGate (s), step.gate ? 1.0f : 0.0f);
        set (changes, state, ParamId::stepAccent (s), step.accent ? 1.0f : 0.0f);
        set (changes, state, ParamId::stepSlide (s), step.slide ? 1.0f : 0.0f);
        set (changes, state, ParamId::stepTie (s), step.tie ? 1.0f : 0.0f);
    }

    // Swing, tempo, rate and tune are read above but never written back here.
    set (changes, state, ParamId::patternLength, (float) pattern.length);

    // One gesture spans every change, so a host records the edit as one and
    // the editor's undo takes it as one step.
    for (auto& [parameter, value] : changes)
        parameter->beginChangeGesture();
    // Values are set only after every gesture has begun. With no changes, no gesture is opened at
    // all.
    for (auto& [parameter, value] : changes)
        parameter->setValueNotifyingHost (value);
    for (auto& [parameter, value] : changes)
        parameter->endChangeGesture();
}
