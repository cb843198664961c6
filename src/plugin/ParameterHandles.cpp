/*
 * Resolves, once, a raw value pointer for each parameter ID the audio code reads, so later reads
 * need no lookup by name. The constructor takes the single parameters by literal ID, then builds
 * the IDs of the indexed families with ParameterIds: two oscillator latency groups, the route
 * slots, each LFO with its breakpoints and its envelope, and the steps. It needs a state already
 * built from the layout, since each lookup expects its ID to exist.
 */
#include "plugin/ParameterHandles.h"

namespace
{
    // Every ID looked up here exists by construction of the layout; a typo is
    // a programming error that the assertion reports in debug builds.
    ParameterHandles::Value lookUp (juce::AudioProcessorValueTreeState& state, const juce::String& id)
    {
        // getRawParameterValue gives null for an ID the state does not hold; in release builds
        // that null is what the handle receives.
        auto* value = state.getRawParameterValue (id);
        jassert (value != nullptr);
        return value;
    }
}

ParameterHandles::ParameterHandles (juce::AudioProcessorValueTreeState& state)
{
    // Binds the state once so each line below names only the ID.
    auto get = [&state] (const juce::String& id) { return lookUp (state, id); };

    // Not every layout parameter gets a handle: the panel locks, useFlats and the key override
    // parameters are not looked up here.
    waveform = get ("waveform");
    tune = get ("tune");
    decay = get ("decay");
    accent = get ("accent");
    volume = get ("volume");
    slideTime = get ("slideTime");
    limiterThreshold = get ("limiterThreshold");
    phase = get ("phase");
    osc2Enabled = get ("osc2Enabled");
    osc2Waveform = get ("osc2Waveform");
    osc2Level = get ("osc2Level");
    osc2Detune = get ("osc2Detune");
    osc2Phase = get ("osc2Phase");
    osc1Level = get ("osc1Level");
    osc1Pan = get ("osc1Pan");
    osc2Pan = get ("osc2Pan");
    osc1Enabled = get ("osc1Enabled");
    osc1Detune = get ("osc1Detune");
    osc1Decay = get ("osc1Decay");
    osc2Decay = get ("osc2Decay");
    subEnabled = get ("subEnabled");
    subWaveform = get ("subWaveform");
    subLevel = get ("subLevel");
    subOctave = get ("subOctave");
    subPan = get ("subPan");
    subDecay = get ("subDecay");
    osc1Route = get ("osc1Route");
    osc2Route = get ("osc2Route");
    subRoute = get ("subRoute");
    filterACutoff = get ("filterACutoff");
    filterAResonance = get ("filterAResonance");
    filterAEnvMod = get ("filterAEnvMod");
    filterADecay = get ("filterADecay");
    filterADrive = get ("filterADrive");
    filterBCutoff = get ("filterBCutoff");
    filterBResonance = get ("filterBResonance");
    filterBEnvMod = get ("filterBEnvMod");
    filterBDecay = get ("filterBDecay");
    filterBDrive = get ("filterBDrive");
    seqRun = get ("seqRun");
    seqSync = get ("seqSync");
    seqRate = get ("seqRate");
    seqBpm = get ("seqBpm");
    swing = get ("swing");
    patternLength = get ("patternLength");

    // The bound is a literal 2 for osc1 and osc2; for n = 1 the IDs are osc2Latency,
    // osc2LatencySync, osc2LatencyRate and osc2LatencyTriplet.
    for (int n = 0; n < 2; ++n)
    {
        const auto prefix = "osc" + juce::String (n + 1);
        latency[(size_t) n] = { get (prefix + "Latency"), get (prefix + "LatencySync"),
                                get (prefix + "LatencyRate"), get (prefix + "LatencyTriplet") };
    }

    for (int k = 0; k < ParameterIds::numRouteSlots; ++k)
        routeSlots[(size_t) k] = { get (ParameterIds::routeTarget (k)), get (ParameterIds::routeDepth (k)) };

    for (int m = 0; m < ParameterIds::numLfos; ++m)
    {
        auto& lfo = lfos[(size_t) m];
        lfo.waveform = get (ParameterIds::lfo (m, "waveform"));
        lfo.sync = get (ParameterIds::lfo (m, "sync"));
        lfo.retrigger = get (ParameterIds::lfo (m, "retrigger"));
        lfo.rateHz = get (ParameterIds::lfo (m, "rateHz"));
        lfo.syncRate = get (ParameterIds::lfo (m, "syncRate"));
        lfo.triplet = get (ParameterIds::lfo (m, "triplet"));

        // Sixteen breakpoints of four handles each, e.g. lfo0_pt3_curve for the fourth point's
        // curve.
        for (int p = 0; p < ParameterIds::numBreakpoints; ++p)
            lfo.points[(size_t) p] = { get (ParameterIds::breakpoint (m, p, "x")),
                                       get (ParameterIds::breakpoint (m, p, "y")),
                                       get (ParameterIds::breakpoint (m, p, "curve")),
                                       get (ParameterIds::breakpoint (m, p, "active")) };

        // Envelopes share this loop's index, so env0 and env1 are resolved beside lfo0 and lfo1;
        // numEnvelopes and numLfos are both 2 in ParameterIds.
        envelopes[(size_t) m] = { get (ParameterIds::envelope (m, "attack")), get (ParameterIds::envelope (m, "decay")),
                                  get (ParameterIds::envelope (m, "sustain")), get (ParameterIds::envelope (m, "release")),
                                  get (ParameterIds::envelope (m, "loop")) };
    }

    // All 64 steps with six handles each, 384 lookups; step 5's gate, for example, is s5_gate.
    for (int s = 0; s < ParameterIds::numSteps; ++s)
        steps[(size_t) s] = { get (ParameterIds::step (s, "noteClass")), get (ParameterIds::step (s, "octave")),
                              get (ParameterIds::step (s, "gate")), get (ParameterIds::step (s, "accent")),
                              get (ParameterIds::step (s, "slide")), get (ParameterIds::step (s, "tie")) };
}
