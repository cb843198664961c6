/*
 * Builds the plugin's parameter layout. createParameterLayout adds the single parameters first,
 * then each LFO with its breakpoints and envelope, then the sequencer steps, and this fixed order
 * is the order hosts list them. Small helpers wrap JUCE's float, choice, bool and int parameter
 * types so each parameter is one call, and pid gives every ID version hint 0. A choice parameter
 * stores an index into one of the StringArrays below, so the order of those lists is part of saved
 * state just as the IDs are.
 */
#include "params/ParameterLayout.h"

#include "params/ModulationTargets.h"
#include "params/ParamIds.h"

#include <cmath>

// The complete parameter set, in the order hosts see it. IDs are the contract
// with hosts and preset files: never rename or reorder them.

namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

    // A choice stores the entry's index, not its text, so moving an entry changes what an existing
    // preset selects.
    const juce::StringArray oscillatorWaveforms { "Saw", "Square", "Sine", "Triangle" };
    const juce::StringArray subWaveforms { "Sine", "Triangle" };
    const juce::StringArray subOctaves { "-2", "-1", "0" };
    const juce::StringArray routes { "None", "A", "B" };
    const juce::StringArray keyNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const juce::StringArray scaleNames { "Major", "Minor", "Biharmonic", "Minor Pentatonic", "Major Pentatonic",
                                         "Natural Minor (Aeolian)", "Dorian", "Phrygian", "Locrian", "Blues",
                                         "Hexatonic", "Chromatic" };
    // Shared by latency rate and LFO sync rate, where default index 9 selects "1/16".
    const juce::StringArray noteDivisions { "32/1", "16/1", "8/1", "4/1", "2/1", "1/1",
                                            "1/2", "1/4", "1/8", "1/16", "1/32" };
    // Default index 1 selects "1/16".
    const juce::StringArray sequencerRates { "1/8", "1/16", "1/32" };
    const juce::StringArray lfoWaveforms { "Sine", "Triangle", "Saw", "Saw Down", "Square",
                                           "Sample & Hold", "Smooth Random", "Custom" };

    // The choices are the target IDs themselves, in order. Choice index i therefore matches
    // ModulationTargets::ids[i] and ParameterHandles::targets[i], and index 0 is the empty "None"
    // target.
    juce::StringArray modulationTargetChoices()
    {
        juce::StringArray choices;
        for (auto* id : ModulationTargets::ids)
            choices.add (id);
        return choices;
    }

    // Version hint 0 for every parameter.
    juce::ParameterID pid (const juce::String& id)
    {
        return { id, 0 };
    }

    // Interval is the step values snap to. A skew below 1 gives the low end of the range more of
    // the control's travel, and the default of 1 keeps the mapping linear.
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

    // Every decay shares the range 0.03 to 2.0 in steps of 0.001, with skew 0.4; only the default
    // differs.
    void addDecay (Layout& layout, const juce::String& id, const juce::String& name, float defaultValue)
    {
        addFloat (layout, id, name, 0.03f, 2.0f, 0.001f, defaultValue, 0.4f);
    }

    // The prefix becomes part of the display name, such as "filterA Cutoff". Cutoff runs from 50
    // to 8000, defaults to 700 and uses skew 0.3.
    void addFilter (Layout& layout, const ParamId::FilterIds& ids, const juce::String& prefix)
    {
        addFloat (layout, ids.cutoff, prefix + " Cutoff", 50.0f, 8000.0f, 1.0f, 700.0f, 0.3f);
        addFloat (layout, ids.resonance, prefix + " Resonance", 0.0f, 1.0f, 0.001f, 0.5f);
        addFloat (layout, ids.envMod, prefix + " Env Mod", 0.0f, 1.0f, 0.001f, 0.4f);
        addDecay (layout, ids.decay, prefix + " Decay", 0.3f);
        addFloat (layout, ids.drive, prefix + " Drive", 0.0f, 1.0f, 0.001f, 0.2f);
    }

    // Four parameters per oscillator, named from the prefix, such as "osc1 Latency Rate". The rate
    // defaults to index 9, "1/16".
    void addLatency (Layout& layout, const ParamId::OscillatorIds& ids, const juce::String& prefix)
    {
        addFloat (layout, ids.latency, prefix + " Latency", 0.0f, 50.0f, 0.01f, 0.0f);
        addBool (layout, ids.latencySync, prefix + " Latency Sync", false);
        addChoice (layout, ids.latencyRate, prefix + " Latency Rate", noteDivisions, 9);
        addBool (layout, ids.latencyTriplet, prefix + " Latency Triplet", false);
    }

    // Each call appends to the layout, so the sequence here is the order hosts see for these
    // parameters.
    void addSingles (Layout& layout)
    {
        addChoice (layout, ParamId::waveform, "Waveform", oscillatorWaveforms, 0);
        addFloat (layout, ParamId::tune, "Tune", -12.0f, 12.0f, 0.01f, 0.0f);
        addDecay (layout, ParamId::decay, "Decay", 0.3f);
        addFloat (layout, ParamId::accent, "Accent", 0.0f, 1.0f, 0.001f, 0.5f);
        addFloat (layout, ParamId::volume, "Volume", 0.0f, 1.0f, 0.001f, 0.8f);
        addFloat (layout, ParamId::slideTime, "Slide Time", 10.0f, 300.0f, 0.1f, 60.0f);
        addFloat (layout, ParamId::limiterThreshold, "Limiter Threshold", -24.0f, 0.0f, 0.01f, -3.0f);
        addBool (layout, ParamId::useFlats, "Use Flat Note Names", false);
        addFloat (layout, ParamId::phase, "Phase", 0.0f, 1.0f, 0.001f, 0.0f);
        addBool (layout, ParamId::osc2Enabled, "Osc 2 Enabled", false);
        addChoice (layout, ParamId::osc2Waveform, "Osc 2 Waveform", oscillatorWaveforms, 0);
        addFloat (layout, ParamId::osc2Level, "Osc 2 Level", 0.0f, 1.0f, 0.001f, 0.5f);
        addFloat (layout, ParamId::osc2Detune, "Osc 2 Detune", -24.0f, 24.0f, 0.01f, 0.0f);
        addFloat (layout, ParamId::osc2Phase, "Osc 2 Phase", 0.0f, 1.0f, 0.001f, 0.0f);
        addFloat (layout, ParamId::osc1Level, "Osc 1 Level", 0.0f, 1.0f, 0.001f, 1.0f);
        addFloat (layout, ParamId::osc1Pan, "Osc 1 Pan", -1.0f, 1.0f, 0.001f, 0.0f);
        addFloat (layout, ParamId::osc2Pan, "Osc 2 Pan", -1.0f, 1.0f, 0.001f, 0.0f);
        addBool (layout, ParamId::osc1Enabled, "Osc 1 Enabled", true);
        addFloat (layout, ParamId::osc1Detune, "Osc 1 Detune", -24.0f, 24.0f, 0.01f, 0.0f);
        addDecay (layout, ParamId::osc1Decay, "Osc 1 Decay", 0.3f);
        addDecay (layout, ParamId::osc2Decay, "Osc 2 Decay", 0.3f);

        // Panel locks are editor state that presets carry; their names are their IDs.
        for (auto* lock : { ParamId::osc1Locked, ParamId::osc2Locked, ParamId::masterLocked, ParamId::modLocked,
                            ParamId::limiterLocked, ParamId::seqLocked, ParamId::subLocked, ParamId::filterLocked })
            addBool (layout, lock, lock, false);

        addBool (layout, ParamId::subEnabled, "Sub Enabled", false);
        addChoice (layout, ParamId::subWaveform, "Sub Waveform", subWaveforms, 0);
        addFloat (layout, ParamId::subLevel, "Sub Level", 0.0f, 1.0f, 0.001f, 0.7f);
        // Default index 1 selects "-1".
        addChoice (layout, ParamId::subOctave, "Sub Octave", subOctaves, 1);
        addFloat (layout, ParamId::subPan, "Sub Pan", -1.0f, 1.0f, 0.001f, 0.0f);
        addDecay (layout, ParamId::subDecay, "Sub Decay", 0.35f);
        // Default index 1 selects "A" for all three sources.
        addChoice (layout, ParamId::osc1Route, "Osc 1 Route", routes, 1);
        addChoice (layout, ParamId::osc2Route, "Osc 2 Route", routes, 1);
        addChoice (layout, ParamId::subRoute, "Sub Route", routes, 1);
        // filters[0] gets prefix "filterA" and filters[1] gets "filterB".
        addFilter (layout, ParamId::filters[0], "filterA");
        addFilter (layout, ParamId::filters[1], "filterB");
        addBool (layout, ParamId::keyOverrideEnabled, "Key Override Enabled", false);
        addChoice (layout, ParamId::keyOverrideRoot, "Key Override Root", keyNames, 0);
        addChoice (layout, ParamId::keyOverrideScale, "Key Override Scale", scaleNames, 0);

        // Built once and shared by every slot. Names run "Mod Route 0 Target", "Mod Route 0
        // Depth", and so on. Target defaults to index 0, "None", and depth defaults to 0.3 in the
        // range -1 to 1.
        const auto targets = modulationTargetChoices();
        for (int slot = 0; slot < ParamId::numRouteSlots; ++slot)
        {
            const auto prefix = "Mod Route " + juce::String (slot);
            addChoice (layout, ParamId::routeTarget (slot), prefix + " Target", targets, 0);
            addFloat (layout, ParamId::routeDepth (slot), prefix + " Depth", -1.0f, 1.0f, 0.001f, 0.3f);
        }

        // oscillators[0] gets prefix "osc1" and oscillators[1] gets "osc2".
        addLatency (layout, ParamId::oscillators[0], "osc1");
        addLatency (layout, ParamId::oscillators[1], "osc2");
        addBool (layout, ParamId::seqRun, "Seq Run", false);
        addBool (layout, ParamId::seqSync, "Seq Sync To Host", true);
        addChoice (layout, ParamId::seqRate, "Seq Rate", sequencerRates, 1);
        addFloat (layout, ParamId::seqBpm, "Seq BPM", 40.0f, 300.0f, 0.1f, 120.0f);
        addFloat (layout, ParamId::swing, "Swing", 0.0f, 1.0f, 0.001f, 0.0f);
        // Range 1 to 64, default 64.
        addInt (layout, ParamId::patternLength, "Pattern Length", 1, 64, 64);
    }

    // Adds X, Y, Curve and Active for each breakpoint of LFO m, named like "LFO 0 Pt 3 X".
    void addBreakpoints (Layout& layout, int m)
    {
        const auto prefix = "LFO " + juce::String (m) + " Pt ";

        for (int p = 0; p < ParamId::numBreakpoints; ++p)
        {
            // The default custom shape is one sine cycle through eight points,
            // computed in single precision.
            const bool onCycle = p <= 7;
            const float x = onCycle ? (float) p / 7.0f : 0.5f;
            const float y = onCycle ? std::sin (x * 6.2831855f) : 0.0f;
            const auto name = prefix + juce::String (p);

            addFloat (layout, ParamId::breakpointX (m, p), name + " X", 0.0f, 1.0f, 0.001f, x);
            addFloat (layout, ParamId::breakpointY (m, p), name + " Y", -1.0f, 1.0f, 0.001f, y);
            addFloat (layout, ParamId::breakpointCurve (m, p), name + " Curve", -1.0f, 1.0f, 0.001f, 0.0f);
            // Only the eight points on the cycle start active.
            addBool (layout, ParamId::breakpointActive (m, p), name + " Active", onCycle);
        }
    }

    // Parameters for LFO m, its breakpoints and envelope m are added together, so hosts list each
    // LFO next to the envelope with the same index.
    void addModulationSources (Layout& layout)
    {
        for (int m = 0; m < ParamId::numLfos; ++m)
        {
            const auto lfoName = "LFO " + juce::String (m) + " ";
            addChoice (layout, ParamId::lfoWaveform (m), lfoName + "Waveform", lfoWaveforms, 0);
            addBool (layout, ParamId::lfoSync (m), lfoName + "Sync", true);
            addBool (layout, ParamId::lfoRetrigger (m), lfoName + "Retrigger", true);
            // Rate runs from 0.01 to 20 with skew 0.3. Sync defaults on, and sync rate defaults to
            // index 9, "1/16".
            addFloat (layout, ParamId::lfoRateHz (m), lfoName + "Rate", 0.01f, 20.0f, 0.001f, 2.0f, 0.3f);
            addChoice (layout, ParamId::lfoSyncRate (m), lfoName + "Sync Rate", noteDivisions, 9);
            addBool (layout, ParamId::lfoTriplet (m), lfoName + "Triplet", false);

            addBreakpoints (layout, m);

            const auto envName = "Env " + juce::String (m) + " ";
            // Attack, decay and release share the range 0.001 to 3 with skew 0.3. Sustain is
            // linear from 0 to 1.
            addFloat (layout, ParamId::envAttack (m), envName + "Attack", 0.001f, 3.0f, 0.001f, 0.01f, 0.3f);
            addFloat (layout, ParamId::envDecay (m), envName + "Decay", 0.001f, 3.0f, 0.001f, 0.2f, 0.3f);
            addFloat (layout, ParamId::envSustain (m), envName + "Sustain", 0.0f, 1.0f, 0.001f, 0.7f);
            addFloat (layout, ParamId::envRelease (m), envName + "Release", 0.001f, 3.0f, 0.001f, 0.3f, 0.3f);
            addBool (layout, ParamId::envLoop (m), envName + "Loop", false);
        }
    }

    // Tone is 0 to 11 and octave is -2 to 2. Gate defaults on for even steps only, so steps 0, 2,
    // 4 … start gated and 1, 3, 5 … start silent.
    void addSteps (Layout& layout)
    {
        for (int s = 0; s < ParamId::numSteps; ++s)
        {
            const auto name = "Step " + juce::String (s) + " ";
            addInt (layout, ParamId::stepNoteClass (s), name + "Tone", 0, 11, 0);
            addInt (layout, ParamId::stepOctave (s), name + "Octave", -2, 2, 0);
            addBool (layout, ParamId::stepGate (s), name + "Gate", s % 2 == 0);
            addBool (layout, ParamId::stepAccent (s), name + "Accent", false);
            addBool (layout, ParamId::stepSlide (s), name + "Slide", false);
            addBool (layout, ParamId::stepTie (s), name + "Tie", false);
        }
    }
}

// The order of these three calls fixes the host order of the three groups.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;
    addSingles (layout);
    addModulationSources (layout);
    addSteps (layout);
    return layout;
}
