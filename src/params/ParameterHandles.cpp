/*
 * Builds the audio thread's table of parameter handles by resolving each parameter ID once,
 * through lookUp, to the state's raw value atomic. The pointer is stored in the matching field or
 * array slot. Grouped parameters come from ParamId's indexed ID functions, and each loop's bound
 * must match the count the layout registered. These groups are the per-oscillator latency, the
 * route slots, the LFOs with their breakpoints and envelopes, the sequencer steps and the
 * modulation targets. The handles point into the state, so the state must outlive this object.
 */
#include "params/ParameterHandles.h"

namespace
{
    // Every ID looked up here exists by construction of the layout; a typo is
    // a programming error that the assertion reports in debug builds.
    ParameterHandles::Value lookUp (juce::AudioProcessorValueTreeState& state, const juce::String& id)
    {
        // getRawParameterValue gives null for an ID the state does not know; in release builds
        // that null is returned and stored as the handle.
        auto* value = state.getRawParameterValue (id);
        jassert (value != nullptr);
        return value;
    }
}

ParameterHandles::ParameterHandles (juce::AudioProcessorValueTreeState& state)
{
    // Binds the state once so each field below is a single short call; it is used only inside this
    // constructor.
    auto get = [&state] (const juce::String& id) { return lookUp (state, id); };

    waveform = get (ParamId::waveform);
    tune = get (ParamId::tune);
    decay = get (ParamId::decay);
    accent = get (ParamId::accent);
    volume = get (ParamId::volume);
    slideTime = get (ParamId::slideTime);
    limiterThreshold = get (ParamId::limiterThreshold);
    phase = get (ParamId::phase);
    osc2Enabled = get (ParamId::osc2Enabled);
    osc2Waveform = get (ParamId::osc2Waveform);
    osc2Level = get (ParamId::osc2Level);
    osc2Detune = get (ParamId::osc2Detune);
    osc2Phase = get (ParamId::osc2Phase);
    osc1Level = get (ParamId::osc1Level);
    osc1Pan = get (ParamId::osc1Pan);
    osc2Pan = get (ParamId::osc2Pan);
    osc1Enabled = get (ParamId::osc1Enabled);
    osc1Detune = get (ParamId::osc1Detune);
    osc1Decay = get (ParamId::osc1Decay);
    osc2Decay = get (ParamId::osc2Decay);
    subEnabled = get (ParamId::subEnabled);
    subWaveform = get (ParamId::subWaveform);
    subLevel = get (ParamId::subLevel);
    subOctave = get (ParamId::subOctave);
    subPan = get (ParamId::subPan);
    subDecay = get (ParamId::subDecay);
    osc1Route = get (ParamId::osc1Route);
    osc2Route = get (ParamId::osc2Route);
    subRoute = get (ParamId::subRoute);
    filterACutoff = get (ParamId::filterACutoff);
    filterAResonance = get (ParamId::filterAResonance);
    filterAEnvMod = get (ParamId::filterAEnvMod);
    filterADecay = get (ParamId::filterADecay);
    filterADrive = get (ParamId::filterADrive);
    filterBCutoff = get (ParamId::filterBCutoff);
    filterBResonance = get (ParamId::filterBResonance);
    filterBEnvMod = get (ParamId::filterBEnvMod);
    filterBDecay = get (ParamId::filterBDecay);
    filterBDrive = get (ParamId::filterBDrive);
    seqRun = get (ParamId::seqRun);
    seqSync = get (ParamId::seqSync);
    seqRate = get (ParamId::seqRate);
    seqBpm = get (ParamId::seqBpm);
    swing = get (ParamId::swing);
    patternLength = get (ParamId::patternLength);

    // Braced initialisers fill fields by position, so these four must stay in the order
    // LatencyHandles declares: milliseconds, sync, rate, triplet.
    for (int n = 0; n < 2; ++n)
    {
        const auto& ids = ParamId::oscillators[(size_t) n];
        latency[(size_t) n] = { get (ids.latency), get (ids.latencySync), get (ids.latencyRate), get (ids.latencyTriplet) };
    }

    // Each slot k pairs its target choice with its depth, in RouteSlot's field order.
    for (int k = 0; k < ParamId::numRouteSlots; ++k)
        routeSlots[(size_t) k] = { get (ParamId::routeTarget (k)), get (ParamId::routeDepth (k)) };

    // LFO m and envelope m are filled in the same pass, sharing index m.
    for (int m = 0; m < ParamId::numLfos; ++m)
    {
        auto& lfo = lfos[(size_t) m];
        lfo.waveform = get (ParamId::lfoWaveform (m));
        lfo.sync = get (ParamId::lfoSync (m));
        lfo.retrigger = get (ParamId::lfoRetrigger (m));
        lfo.rateHz = get (ParamId::lfoRateHz (m));
        lfo.syncRate = get (ParamId::lfoSyncRate (m));
        lfo.triplet = get (ParamId::lfoTriplet (m));

        // Order must follow Breakpoint's fields: x, y, curve, active.
        for (int p = 0; p < ParamId::numBreakpoints; ++p)
            lfo.points[(size_t) p] = { get (ParamId::breakpointX (m, p)),
                                       get (ParamId::breakpointY (m, p)),
                                       get (ParamId::breakpointCurve (m, p)),
                                       get (ParamId::breakpointActive (m, p)) };

        envelopes[(size_t) m] = { get (ParamId::envAttack (m)), get (ParamId::envDecay (m)),
                                  get (ParamId::envSustain (m)), get (ParamId::envRelease (m)),
                                  get (ParamId::envLoop (m)) };
    }

    // Order must follow Step's fields: noteClass, octave, gate, accent, slide, tie.
    for (int s = 0; s < ParamId::numSteps; ++s)
        steps[(size_t) s] = { get (ParamId::stepNoteClass (s)), get (ParamId::stepOctave (s)),
                              get (ParamId::stepGate (s)), get (ParamId::stepAccent (s)),
                              get (ParamId::stepSlide (s)), get (ParamId::stepTie (s)) };

    // Starts at 1 because entry 0 has no parameter, so targets[0] keeps its null value and null
    // parameter. Each other target also keeps its parameter object, whose range modulation works
    // in.
    for (int i = 1; i < ModulationTargets::count; ++i)
    {
        const auto* id = ModulationTargets::ids[(size_t) i];
        targets[(size_t) i] = { get (id), state.getParameter (id) };
    }
}
