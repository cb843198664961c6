/*
 * Each fixed ID is an inline constexpr char array, which the language guarantees has one
 * definition across translation units and which can be used in constexpr tables such as
 * oscillators, filters and ModulationTargets::ids. The indexed families are not fixed: they are
 * built at run time as juce::String from a prefix, a decimal index and a suffix. The OscillatorIds
 * and FilterIds tables group each unit's IDs in a fixed field order, so code can loop over the
 * units.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Every parameter ID of the plug-in, named once. IDs are the contract with
// hosts and preset files: never rename or reorder them. Code refers to a
// parameter through these names, so a misspelled ID does not compile.
namespace ParamId
{
    // Master, voice and oscillator 1 (oscillator 1's waveform and phase carry no prefix).
    inline constexpr char waveform[] = "waveform";
    // tune, decay, accent, volume, slideTime and limiterThreshold are all modulation targets in
    // ModulationTargets::ids.
    inline constexpr char tune[] = "tune";
    // This decay belongs to the voice; the oscillators, sub and filters have their own prefixed
    // decays.
    inline constexpr char decay[] = "decay";
    inline constexpr char accent[] = "accent";
    inline constexpr char volume[] = "volume";
    inline constexpr char slideTime[] = "slideTime";
    inline constexpr char limiterThreshold[] = "limiterThreshold";
    // useFlats is not a modulation target.
    inline constexpr char useFlats[] = "useFlats";
    // phase has no prefix but is oscillator 1's phase, and oscillators[0].phase points at it.
    inline constexpr char phase[] = "phase";
    inline constexpr char osc1Enabled[] = "osc1Enabled";
    inline constexpr char osc1Level[] = "osc1Level";
    inline constexpr char osc1Pan[] = "osc1Pan";
    inline constexpr char osc1Detune[] = "osc1Detune";
    inline constexpr char osc1Decay[] = "osc1Decay";
    // The route IDs here and for oscillator 2 and the sub are separate from the modRoute slot
    // families below.
    inline constexpr char osc1Route[] = "osc1Route";

    inline constexpr char osc2Enabled[] = "osc2Enabled";
    // Oscillator 2's waveform is prefixed, unlike oscillator 1's, which uses the plain waveform
    // ID.
    inline constexpr char osc2Waveform[] = "osc2Waveform";
    inline constexpr char osc2Level[] = "osc2Level";
    inline constexpr char osc2Detune[] = "osc2Detune";
    inline constexpr char osc2Phase[] = "osc2Phase";
    inline constexpr char osc2Pan[] = "osc2Pan";
    inline constexpr char osc2Decay[] = "osc2Decay";
    inline constexpr char osc2Route[] = "osc2Route";

    inline constexpr char subEnabled[] = "subEnabled";
    inline constexpr char subWaveform[] = "subWaveform";
    inline constexpr char subLevel[] = "subLevel";
    // subOctave and subWaveform are not modulation targets, while subLevel, subPan and subDecay
    // are.
    inline constexpr char subOctave[] = "subOctave";
    inline constexpr char subPan[] = "subPan";
    inline constexpr char subDecay[] = "subDecay";
    inline constexpr char subRoute[] = "subRoute";

    // Each oscillator has a latency amount with its own sync, rate and triplet settings; these
    // four fill the last four fields of OscillatorIds.
    inline constexpr char osc1Latency[] = "osc1Latency";
    inline constexpr char osc1LatencySync[] = "osc1LatencySync";
    inline constexpr char osc1LatencyRate[] = "osc1LatencyRate";
    inline constexpr char osc1LatencyTriplet[] = "osc1LatencyTriplet";
    inline constexpr char osc2Latency[] = "osc2Latency";
    inline constexpr char osc2LatencySync[] = "osc2LatencySync";
    inline constexpr char osc2LatencyRate[] = "osc2LatencyRate";
    inline constexpr char osc2LatencyTriplet[] = "osc2LatencyTriplet";

    // Filters A and B use the same five suffixes, in the order the FilterIds fields expect:
    // cutoff, resonance, envMod, decay, drive.
    inline constexpr char filterACutoff[] = "filterACutoff";
    inline constexpr char filterAResonance[] = "filterAResonance";
    inline constexpr char filterAEnvMod[] = "filterAEnvMod";
    inline constexpr char filterADecay[] = "filterADecay";
    inline constexpr char filterADrive[] = "filterADrive";
    inline constexpr char filterBCutoff[] = "filterBCutoff";
    inline constexpr char filterBResonance[] = "filterBResonance";
    inline constexpr char filterBEnvMod[] = "filterBEnvMod";
    inline constexpr char filterBDecay[] = "filterBDecay";
    inline constexpr char filterBDrive[] = "filterBDrive";

    // Panel locks: editor state that presets carry, and that the randomizer respects.
    inline constexpr char osc1Locked[] = "osc1Locked";
    // Only osc1Locked and osc2Locked appear in OscillatorIds; the other locks are referred to only
    // by name.
    inline constexpr char osc2Locked[] = "osc2Locked";
    inline constexpr char masterLocked[] = "masterLocked";
    inline constexpr char modLocked[] = "modLocked";
    inline constexpr char limiterLocked[] = "limiterLocked";
    inline constexpr char seqLocked[] = "seqLocked";
    inline constexpr char subLocked[] = "subLocked";
    inline constexpr char filterLocked[] = "filterLocked";

    // The randomizer's key override.
    inline constexpr char keyOverrideEnabled[] = "keyOverrideEnabled";
    // keyOverrideRoot and keyOverrideScale sit beside the keyOverrideEnabled switch.
    inline constexpr char keyOverrideRoot[] = "keyOverrideRoot";
    inline constexpr char keyOverrideScale[] = "keyOverrideScale";

    // The sequencer's clock and pattern.
    inline constexpr char seqRun[] = "seqRun";
    inline constexpr char seqSync[] = "seqSync";
    // seqRate and seqBpm are separate parameters alongside seqSync.
    inline constexpr char seqRate[] = "seqRate";
    inline constexpr char seqBpm[] = "seqBpm";
    inline constexpr char swing[] = "swing";
    // patternLength is a parameter of its own, separate from the numSteps step families.
    inline constexpr char patternLength[] = "patternLength";

    //==============================================================================
    // The indexed families. Indices are zero-based and written in decimal:
    // step 0's tone is "s0_noteClass", LFO 1's last breakpoint "lfo1_pt15_active".
    inline constexpr int numSteps = 64;
    // These counts do not limit the builders below, which accept any int.
    inline constexpr int numLfos = 2;
    inline constexpr int numEnvelopes = 2;
    // This equals BreakpointShape::capacity (16), but the two are separate constants.
    inline constexpr int numBreakpoints = 16;
    // This equals ModRouteList::numSlots (4).
    inline constexpr int numRouteSlots = 4;

    namespace detail
    {
        // Each call builds a new juce::String. For example, indexed("s", 12, "_gate") gives
        // "s12_gate".
        inline juce::String indexed (const char* prefix, int index, const char* suffix)
        {
            return prefix + juce::String (index) + suffix;
        }

        // For example, breakpoint(0, 3, "_x") gives "lfo0_pt3_x": the point index follows "_pt"
        // directly, and the field supplies its own underscore.
        inline juce::String breakpoint (int lfoIndex, int pointIndex, const char* field)
        {
            return indexed ("lfo", lfoIndex, "_pt") + juce::String (pointIndex) + field;
        }
    }

    // Six IDs per step share the "s" prefix and differ only in suffix.
    inline juce::String stepNoteClass (int s) { return detail::indexed ("s", s, "_noteClass"); }
    inline juce::String stepOctave (int s)    { return detail::indexed ("s", s, "_octave"); }
    inline juce::String stepGate (int s)      { return detail::indexed ("s", s, "_gate"); }
    inline juce::String stepAccent (int s)    { return detail::indexed ("s", s, "_accent"); }
    inline juce::String stepSlide (int s)     { return detail::indexed ("s", s, "_slide"); }
    inline juce::String stepTie (int s)       { return detail::indexed ("s", s, "_tie"); }

    // The six LFO IDs are given in the same order as the arguments of LfoSettings::fromParameters,
    // with waveform first.
    inline juce::String lfoWaveform (int m)  { return detail::indexed ("lfo", m, "_waveform"); }
    inline juce::String lfoSync (int m)      { return detail::indexed ("lfo", m, "_sync"); }
    inline juce::String lfoRetrigger (int m) { return detail::indexed ("lfo", m, "_retrigger"); }
    inline juce::String lfoRateHz (int m)    { return detail::indexed ("lfo", m, "_rateHz"); }
    inline juce::String lfoSyncRate (int m)  { return detail::indexed ("lfo", m, "_syncRate"); }
    inline juce::String lfoTriplet (int m)   { return detail::indexed ("lfo", m, "_triplet"); }

    // These four IDs correspond to the x, y, curve and active fields of BreakpointSlot.
    inline juce::String breakpointX (int m, int p)      { return detail::breakpoint (m, p, "_x"); }
    inline juce::String breakpointY (int m, int p)      { return detail::breakpoint (m, p, "_y"); }
    inline juce::String breakpointCurve (int m, int p)  { return detail::breakpoint (m, p, "_curve"); }
    inline juce::String breakpointActive (int m, int p) { return detail::breakpoint (m, p, "_active"); }

    // The five envelope IDs are given in the same order as the arguments of
    // ModEnvelopeSettings::fromParameters.
    inline juce::String envAttack (int m)  { return detail::indexed ("env", m, "_attack"); }
    inline juce::String envDecay (int m)   { return detail::indexed ("env", m, "_decay"); }
    inline juce::String envSustain (int m) { return detail::indexed ("env", m, "_sustain"); }
    inline juce::String envRelease (int m) { return detail::indexed ("env", m, "_release"); }
    inline juce::String envLoop (int m)    { return detail::indexed ("env", m, "_loop"); }

    // Unlike the other families, the suffix has no underscore: slot 2's target is
    // "modRoute2Target". The parameter stores an index into ModulationTargets::ids.
    inline juce::String routeTarget (int k) { return detail::indexed ("modRoute", k, "Target"); }
    inline juce::String routeDepth (int k)  { return detail::indexed ("modRoute", k, "Depth"); }

    //==============================================================================
    // The two oscillators and two filters side by side, for code that treats them alike.
    struct OscillatorIds
    {
        // The fields point at the ID arrays above, and the braced entries in oscillators fill them
        // in this field order.
        const char* enabled;
        const char* waveform;
        const char* level;
        const char* detune;
        const char* phase;
        const char* pan;
        const char* decay;
        const char* route;
        const char* locked;
        const char* latency;
        const char* latencySync;
        const char* latencyRate;
        const char* latencyTriplet;
    };

    // Entry 0 mixes the unprefixed waveform and phase IDs with osc1 IDs; entry 1 uses only osc2
    // IDs.
    inline constexpr std::array<OscillatorIds, 2> oscillators {{
        { osc1Enabled, waveform, osc1Level, osc1Detune, phase, osc1Pan, osc1Decay, osc1Route, osc1Locked,
          osc1Latency, osc1LatencySync, osc1LatencyRate, osc1LatencyTriplet },
        { osc2Enabled, osc2Waveform, osc2Level, osc2Detune, osc2Phase, osc2Pan, osc2Decay, osc2Route, osc2Locked,
          osc2Latency, osc2LatencySync, osc2LatencyRate, osc2LatencyTriplet },
    }};

    struct FilterIds
    {
        // The braced entries in filters fill these fields in this order.
        const char* cutoff;
        const char* resonance;
        const char* envMod;
        const char* decay;
        const char* drive;
    };

    // Entry 0 is filter A and entry 1 is filter B.
    inline constexpr std::array<FilterIds, 2> filters {{
        { filterACutoff, filterAResonance, filterAEnvMod, filterADecay, filterADrive },
        { filterBCutoff, filterBResonance, filterBEnvMod, filterBDecay, filterBDrive },
    }};
}
