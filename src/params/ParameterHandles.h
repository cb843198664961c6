#pragma once

#include "params/ModulationTargets.h"
#include "params/ParamIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The audio thread's view of the parameters: the plain-value atomic of every
// parameter, looked up once by ID when the processor is built, so that the
// callback never searches for a parameter by string.
struct ParameterHandles
{
    using Value = std::atomic<float>*;

    explicit ParameterHandles (juce::AudioProcessorValueTreeState& state);

    struct Step { Value noteClass, octave, gate, accent, slide, tie; };
    struct Breakpoint { Value x, y, curve, active; };
    struct LfoHandles
    {
        Value waveform, sync, retrigger, rateHz, syncRate, triplet;
        std::array<Breakpoint, ParamId::numBreakpoints> points;
    };
    struct EnvelopeHandles { Value attack, decay, sustain, release, loop; };
    struct LatencyHandles { Value milliseconds, sync, rate, triplet; };
    struct RouteSlot { Value target, depth; };

    /** A modulation target's value and the parameter whose range modulation works in. */
    struct Target
    {
        Value value = nullptr;
        const juce::RangedAudioParameter* parameter = nullptr;
    };

    Value waveform, tune, decay, accent, volume, slideTime, limiterThreshold, phase;
    Value osc2Enabled, osc2Waveform, osc2Level, osc2Detune, osc2Phase;
    Value osc1Level, osc1Pan, osc2Pan, osc1Enabled, osc1Detune, osc1Decay, osc2Decay;
    Value subEnabled, subWaveform, subLevel, subOctave, subPan, subDecay;
    Value osc1Route, osc2Route, subRoute;
    Value filterACutoff, filterAResonance, filterAEnvMod, filterADecay, filterADrive;
    Value filterBCutoff, filterBResonance, filterBEnvMod, filterBDecay, filterBDrive;
    Value seqRun, seqSync, seqRate, seqBpm, swing, patternLength;

    std::array<LatencyHandles, 2> latency;
    std::array<RouteSlot, ParamId::numRouteSlots> routeSlots;
    std::array<LfoHandles, ParamId::numLfos> lfos;
    std::array<EnvelopeHandles, ParamId::numEnvelopes> envelopes;
    std::array<Step, ParamId::numSteps> steps;

    /** By index into ModulationTargets::ids; index 0 ("None") stays empty. */
    std::array<Target, ModulationTargets::count> targets;
};
