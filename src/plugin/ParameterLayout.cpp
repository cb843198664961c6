/*
 * Builds the processor's parameter layout in one fixed sequence: the single parameters with their
 * filter, route slot and latency groups, then for each index its LFO settings, its sixteen
 * breakpoints and its envelope, then the sixty-four steps. Small helpers wrap the four JUCE
 * parameter types so each call gives ID, display name, range and default, and every parameter is
 * created with version hint 0. Choice lists are shared tables, so each choice default below is an
 * index into one of them.
 */
#include "plugin/KarvoAudioProcessor.h"
#include "plugin/ModulationTargets.h"
#include "plugin/ParameterIds.h"

#include <cmath>

// The complete parameter set, in the order hosts see it. IDs are the contract
// with hosts and preset files: never rename or reorder them.

namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

    // Choice parameters store an index into these tables, so reordering entries changes what a
    // saved choice value means.
    const juce::StringArray oscillatorWaveforms { "Saw", "Square", "Sine", "Triangle" };
    const juce::StringArray subWaveforms { "Sine", "Triangle" };
    const juce::StringArray subOctaves { "-2", "-1", "0" };
    const juce::StringArray routes { "None", "A", "B" };
    const juce::StringArray keyNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const juce::StringArray scaleNames { "Major", "Minor", "Biharmonic", "Minor Pentatonic", "Major Pentatonic",
                                         "Natural Minor (Aeolian)", "Dorian", "Phrygian", "Locrian", "Blues",
                                         "Hexatonic", "Chromatic" };
    // Eleven divisions; index 9 is 1/16, the default for both the latency and the LFO sync rates.
    const juce::StringArray noteDivisions { "32/1", "16/1", "8/1", "4/1", "2/1", "1/1",
                                            "1/2", "1/4", "1/8", "1/16", "1/32" };
    const juce::StringArray sequencerRates { "1/8", "1/16", "1/32" };
    const juce::StringArray lfoWaveforms { "Sine", "Triangle", "Saw", "Saw Down", "Square",
                                           "Sample & Hold", "Smooth Random", "Custom" };

    // Keeps the order of ModulationTargets::ids, so a route target's choice index is its position
    // in that list.
    juce::StringArray modulationTargetChoices()
    {
        juce::StringArray choices;
        for (auto* id : ModulationTargets::ids)
            choices.add (id);
        return choices;
    }

    // Every parameter gets version hint 0.
    juce::ParameterID pid (const juce::String& id)
    {
        return { id, 0 };
    }

    // A skew below 1 gives more of the normalised range to the low end of the span; cutoffs,
    // decays, LFO rates and envelope times use it.
    void addFloat (Layout& layout, const juce::String& id, const juce::String& name,
                   float start, float end, float interval, float defaultValue, float skew = 1.0f)
    {
        layout.add (std::make_unique<juce::AudioParameterFloat> (pid (id), name,
                                                                 juce::NormalisableRange<float> (start, end, interval, skew),
                                                                 defaultValue));
    }

    void addChoice (Layout& layout, const juce::String& id, const juce::String& name,
                    const juce::StringArray& choices, int defaultIndex)
    {
        layout.add (std::make_unique<juce::AudioParameterChoice> (pid (id), name, choices, defaultIndex));
    }

    void addBool (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
    {
        layout.add (std::make_unique<juce::AudioParameterBool> (pid (id), name, defaultValue));
    }

    void addInt (Layout& layout, const juce::String& id, const juce::String& name, int minimum, int maximum, int defaultValue)
    {
        layout.add (std::make_unique<juce::AudioParameterInt> (pid (id), name, minimum, maximum, defaultValue));
    }

    // Every decay spans 0.03 to 2.0 in steps of 0.001 with skew 0.4; callers differ only in ID,
    // name and default.
    void addDecay (Layout& layout, const juce::String& id, const juce::String& name, float defaultValue)
    {
        addFloat (layout, id, name, 0.03f, 2.0f, 0.001f, defaultValue, 0.4f);
    }

    // Five IDs per prefix, from filterACutoff (50 to 8000, default 700, skew 0.3) through
    // filterADrive, with display names spaced after the prefix.
    void addFilter (Layout& layout, const juce::String& prefix)
    {
        addFloat (layout, prefix + "Cutoff", prefix + " Cutoff", 50.0f, 8000.0f, 1.0f, 700.0f, 0.3f);
        addFloat (layout, prefix + "Resonance", prefix + " Resonance", 0.0f, 1.0f, 0.001f, 0.5f);
        addFloat (layout, prefix + "EnvMod", prefix + " Env Mod", 0.0f, 1.0f, 0.001f, 0.4f);
        addDecay (layout, prefix + "Decay", prefix + " Decay", 0.3f);
        addFloat (layout, prefix + "Drive", prefix + " Drive", 0.0f, 1.0f, 0.001f, 0.2f);
    }

    // Four IDs per prefix, e.g. osc1Latency from 0 to 50 at 0.01 steps, with osc1LatencySync off
    // and osc1LatencyRate at index 9, 1/16.
    void addLatency (Layout& layout, const juce::String& prefix)
    {
        addFloat (layout, prefix + "Latency", prefix + " Latency", 0.0f, 50.0f, 0.01f, 0.0f);
        addBool (layout, prefix + "LatencySync", prefix + " Latency Sync", false);
        addChoice (layout, prefix + "LatencyRate", prefix + " Latency Rate", noteDivisions, 9);
        addBool (layout, prefix + "LatencyTriplet", prefix + " Latency Triplet", false);
    }

    void addSingles (Layout& layout)
    {
        addChoice (layout, "waveform", "Waveform", oscillatorWaveforms, 0);
        addFloat (layout, "tune", "Tune", -12.0f, 12.0f, 0.01f, 0.0f);
        addDecay (layout, "decay", "Decay", 0.3f);
        addFloat (layout, "accent", "Accent", 0.0f, 1.0f, 0.001f, 0.5f);
        addFloat (layout, "volume", "Volume", 0.0f, 1.0f, 0.001f, 0.8f);
        addFloat (layout, "slideTime", "Slide Time", 10.0f, 300.0f, 0.1f, 60.0f);
        addFloat (layout, "limiterThreshold", "Limiter Threshold", -24.0f, 0.0f, 0.01f, -3.0f);
        addBool (layout, "useFlats", "Use Flat Note Names", false);
        addFloat (layout, "phase", "Phase", 0.0f, 1.0f, 0.001f, 0.0f);
        addBool (layout, "osc2Enabled", "Osc 2 Enabled", false);
        addChoice (layout, "osc2Waveform", "Osc 2 Waveform", oscillatorWaveforms, 0);
        addFloat (layout, "osc2Level", "Osc 2 Level", 0.0f, 1.0f, 0.001f, 0.5f);
        addFloat (layout, "osc2Detune", "Osc 2 Detune", -24.0f, 24.0f, 0.01f, 0.0f);
        addFloat (layout, "osc2Phase", "Osc 2 Phase", 0.0f, 1.0f, 0.001f, 0.0f);
        addFloat (layout, "osc1Level", "Osc 1 Level", 0.0f, 1.0f, 0.001f, 1.0f);
        addFloat (layout, "osc1Pan", "Osc 1 Pan", -1.0f, 1.0f, 0.001f, 0.0f);
        addFloat (layout, "osc2Pan", "Osc 2 Pan", -1.0f, 1.0f, 0.001f, 0.0f);
        addBool (layout, "osc1Enabled", "Osc 1 Enabled", true);
        addFloat (layout, "osc1Detune", "Osc 1 Detune", -24.0f, 24.0f, 0.01f, 0.0f);
        addDecay (layout, "osc1Decay", "Osc 1 Decay", 0.3f);
        addDecay (layout, "osc2Decay", "Osc 2 Decay", 0.3f);

        // Panel locks are editor state that presets carry; their names are their IDs.
        for (auto* lock : { "osc1Locked", "osc2Locked", "masterLocked", "modLocked",
                            "limiterLocked", "seqLocked", "subLocked", "filterLocked" })
            addBool (layout, lock, lock, false);

        // Sub defaults: off, Sine, level 0.7, octave index 1 which reads -1, and a decay of 0.35
        // rather than the 0.3 of the oscillators.
        addBool (layout, "subEnabled", "Sub Enabled", false);
        addChoice (layout, "subWaveform", "Sub Waveform", subWaveforms, 0);
        addFloat (layout, "subLevel", "Sub Level", 0.0f, 1.0f, 0.001f, 0.7f);
        addChoice (layout, "subOctave", "Sub Octave", subOctaves, 1);
        addFloat (layout, "subPan", "Sub Pan", -1.0f, 1.0f, 0.001f, 0.0f);
        addDecay (layout, "subDecay", "Sub Decay", 0.35f);
        // Index 1 picks A from None, A, B, the default for all three sources.
        addChoice (layout, "osc1Route", "Osc 1 Route", routes, 1);
        addChoice (layout, "osc2Route", "Osc 2 Route", routes, 1);
        addChoice (layout, "subRoute", "Sub Route", routes, 1);
        addFilter (layout, "filterA");
        addFilter (layout, "filterB");
        addBool (layout, "keyOverrideEnabled", "Key Override Enabled", false);
        addChoice (layout, "keyOverrideRoot", "Key Override Root", keyNames, 0);
        addChoice (layout, "keyOverrideScale", "Key Override Scale", scaleNames, 0);

        // The target list is built once and shared by every slot; slot display names are
        // zero-based, Mod Route 0 to Mod Route 3.
        const auto targets = modulationTargetChoices();
        for (int slot = 0; slot < ParameterIds::numRouteSlots; ++slot)
        {
            const auto prefix = "Mod Route " + juce::String (slot);
            addChoice (layout, ParameterIds::routeTarget (slot), prefix + " Target", targets, 0);
            // Each slot starts at target index 0 with depth 0.3 in the range -1 to 1.
            addFloat (layout, ParameterIds::routeDepth (slot), prefix + " Depth", -1.0f, 1.0f, 0.001f, 0.3f);
        }

        addLatency (layout, "osc1");
        addLatency (layout, "osc2");
        addBool (layout, "seqRun", "Seq Run", false);
        addBool (layout, "seqSync", "Seq Sync To Host", true);
        // Index 1 is 1/16 of 1/8, 1/16, 1/32; free-running tempo spans 40 to 300 with 120 as
        // default.
        addChoice (layout, "seqRate", "Seq Rate", sequencerRates, 1);
        addFloat (layout, "seqBpm", "Seq BPM", 40.0f, 300.0f, 0.1f, 120.0f);
        addFloat (layout, "swing", "Swing", 0.0f, 1.0f, 0.001f, 0.0f);
        // Length runs 1 to 64, the top equal to ParameterIds::numSteps, and defaults to the full
        // 64 steps.
        addInt (layout, "patternLength", "Pattern Length", 1, 64, 64);
    }

    // Display names use the zero-based LFO index like the IDs, e.g. LFO 0 Pt 3 X for lfo0_pt3_x.
    void addBreakpoints (Layout& layout, int m)
    {
        const auto prefix = "LFO " + juce::String (m) + " Pt ";

        for (int p = 0; p < ParameterIds::numBreakpoints; ++p)
        {
            // The default custom shape is one sine cycle through eight points,
            // computed in single precision.
            const bool onCycle = p <= 7;
            // Points 0 to 7 sit at x = p/7; p = 2 gives x ≈ 0.2857 and y = sin(1.795) ≈ 0.975, p =
            // 7 gives x = 1.
            const float x = onCycle ? (float) p / 7.0f : 0.5f;
            // 6.2831855f is 2π rounded to single precision, so point 7's y comes out near zero
            // rather than exactly 0.
            const float y = onCycle ? std::sin (x * 6.2831855f) : 0.0f;
            const auto name = prefix + juce::String (p);

            addFloat (layout, ParameterIds::breakpoint (m, p, "x"), name + " X", 0.0f, 1.0f, 0.001f, x);
            addFloat (layout, ParameterIds::breakpoint (m, p, "y"), name + " Y", -1.0f, 1.0f, 0.001f, y);
            addFloat (layout, ParameterIds::breakpoint (m, p, "curve"), name + " Curve", -1.0f, 1.0f, 0.001f, 0.0f);
            // Points 8 to 15 start inactive, parked at x 0.5 and y 0, while the eight cycle points
            // start active.
            addBool (layout, ParameterIds::breakpoint (m, p, "active"), name + " Active", onCycle);
        }
    }

    // Interleaves by index: LFO 0's settings, its breakpoints and Env 0, then the same for index
    // 1, which fixes their place in host order.
    void addModulationSources (Layout& layout)
    {
        for (int m = 0; m < ParameterIds::numLfos; ++m)
        {
            const auto lfoName = "LFO " + juce::String (m) + " ";
            addChoice (layout, ParameterIds::lfo (m, "waveform"), lfoName + "Waveform", lfoWaveforms, 0);
            addBool (layout, ParameterIds::lfo (m, "sync"), lfoName + "Sync", true);
            addBool (layout, ParameterIds::lfo (m, "retrigger"), lfoName + "Retrigger", true);
            // Free rate runs 0.01 to 20 with skew 0.3 and default 2; the synced rate defaults to
            // index 9, 1/16.
            addFloat (layout, ParameterIds::lfo (m, "rateHz"), lfoName + "Rate", 0.01f, 20.0f, 0.001f, 2.0f, 0.3f);
            addChoice (layout, ParameterIds::lfo (m, "syncRate"), lfoName + "Sync Rate", noteDivisions, 9);
            addBool (layout, ParameterIds::lfo (m, "triplet"), lfoName + "Triplet", false);

            addBreakpoints (layout, m);

            const auto envName = "Env " + juce::String (m) + " ";
            // Attack, decay and release share 0.001 to 3 with skew 0.3; sustain is linear 0 to 1
            // with default 0.7.
            addFloat (layout, ParameterIds::envelope (m, "attack"), envName + "Attack", 0.001f, 3.0f, 0.001f, 0.01f, 0.3f);
            addFloat (layout, ParameterIds::envelope (m, "decay"), envName + "Decay", 0.001f, 3.0f, 0.001f, 0.2f, 0.3f);
            addFloat (layout, ParameterIds::envelope (m, "sustain"), envName + "Sustain", 0.0f, 1.0f, 0.001f, 0.7f);
            addFloat (layout, ParameterIds::envelope (m, "release"), envName + "Release", 0.001f, 3.0f, 0.001f, 0.3f, 0.3f);
            addBool (layout, ParameterIds::envelope (m, "loop"), envName + "Loop", false);
        }
    }

    // Six parameters per step, 384 in all, appended after everything else.
    void addSteps (Layout& layout)
    {
        for (int s = 0; s < ParameterIds::numSteps; ++s)
        {
            const auto name = "Step " + juce::String (s) + " ";
            // Tone runs 0 to 11 and octave -2 to 2, both starting at 0.
            addInt (layout, ParameterIds::step (s, "noteClass"), name + "Tone", 0, 11, 0);
            addInt (layout, ParameterIds::step (s, "octave"), name + "Octave", -2, 2, 0);
            // Even steps start gated: steps 0, 2, 4 and so on, 32 of the 64.
            addBool (layout, ParameterIds::step (s, "gate"), name + "Gate", s % 2 == 0);
            addBool (layout, ParameterIds::step (s, "accent"), name + "Accent", false);
            addBool (layout, ParameterIds::step (s, "slide"), name + "Slide", false);
            addBool (layout, ParameterIds::step (s, "tie"), name + "Tie", false);
        }
    }
}

// The three calls append to one layout, so their order is the order hosts list the parameters.
juce::AudioProcessorValueTreeState::ParameterLayout KarvoAudioProcessor::createParameterLayout()
{
    Layout layout;
    addSingles (layout);
    addModulationSources (layout);
    addSteps (layout);
    return layout;
}
