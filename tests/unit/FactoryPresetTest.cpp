/*
 * Checks the factory preset table and the genre table it is laid out by, then the two functions
 * that write a patch into a processor's parameter state. The preset tests share one built table
 * through presets() and read each patch by parameter ID. They check names, lengths, fixed values,
 * rests, pulses and routes. The fixture tests build a real processor, apply patches with
 * applyPatch or applyWholePatch, and compare the stored plain values with the patch, with each
 * parameter's range, or with a fresh processor given the same patch.
 */
#include "plugin/KarvoAudioProcessor.h"
#include "params/ModulationTargets.h"
#include "params/ParamIds.h"
#include "presets/ApplyPatch.h"
#include "presets/FactoryPresetTable.h"
#include "presets/GenreTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{
    // Builds the table once, on first call, as a function-local static, so the read-only tests
    // share one table instead of rebuilding it. The determinism test calls buildFactoryPresets
    // itself because it needs two separate builds.
    const std::vector<FactoryPreset>& presets()
    {
        static const auto table = buildFactoryPresets();
        return table;
    }

    // Truncates the stored float to int. The table test expects 16, 16, 32, 32, 64 and 64 within
    // each genre's block of six.
    int patternLengthOf (const FactoryPreset& preset)
    {
        return (int) preset.params.at (ParamId::patternLength);
    }

    // Matched by name, so it must agree with the chordMode flags checked in ListsFiveGenresInOrder
    // if a genre is renamed.
    bool isChordGenre (const juce::String& genre)
    {
        return genre == "Afro House" || genre == "Deep House";
    }

    float stepValue (const FactoryPreset& preset, const juce::String& id)
    {
        return preset.params.at (id);
    }
}

// The order matters beyond this test: presets are laid out six per genre in this order, so the
// tests below find a preset's genre as i / 6 and the Techno block from table[18].
TEST (GenreTable, ListsFiveGenresInOrder)
{
    const auto genres = buildGenreTable();
    ASSERT_EQ (genres.size(), 5u);
    EXPECT_EQ (genres[0].name, "Acid House");
    EXPECT_EQ (genres[1].name, "Tech House");
    EXPECT_EQ (genres[2].name, "Afro House");
    EXPECT_EQ (genres[3].name, "Techno");
    EXPECT_EQ (genres[4].name, "Deep House");

    EXPECT_TRUE (genres[2].chordMode);
    EXPECT_TRUE (genres[4].chordMode);
    EXPECT_FALSE (genres[0].chordMode || genres[1].chordMode || genres[3].chordMode);
}

TEST (PatchMap, WalksIdsInCodePointOrder)
{
    // juce::String's operator< compares code points, so the map's order is the
    // plain lexicographic order of the IDs (digits before '_', capitals before
    // small letters), and non-ASCII names sort after ASCII ones.
    PatchMap patch;
    // The IDs go in out of order, so only the map's own ordering can produce the expected walk.
    const std::vector<juce::String> ids {
        ParamId::stepGate (1), ParamId::stepGate (10), ParamId::filterAResonance, ParamId::filterACutoff, ParamId::routeTarget (0), ParamId::routeDepth (0),
        ParamId::osc1Detune, ParamId::osc1Decay, "Zeta", "alpha", juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")),
        juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac")),
    };
    for (const auto& id : ids)
        patch[id] = 0.0f;

    // The order the map must walk. "Zeta" precedes "alpha" because capitals come before small
    // letters, and both non-ASCII names come last.
    const std::vector<juce::String> expected {
        "Zeta", "alpha", ParamId::filterACutoff, ParamId::filterAResonance, ParamId::routeDepth (0), ParamId::routeTarget (0),
        ParamId::osc1Decay, ParamId::osc1Detune, ParamId::stepGate (10), ParamId::stepGate (1),
        juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")), juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac")),
    };

    std::vector<juce::String> walked;
    for (const auto& entry : patch)
        walked.push_back (entry.first);

    // Comparing whole vectors reports the first position where the walk differs.
    EXPECT_EQ (walked, expected);
}

TEST (FactoryPresets, ThirtyNamedPresetsSixPerGenreInGenreOrder)
{
    const auto& table = presets();
    ASSERT_EQ (table.size(), 30u);

    EXPECT_EQ (table.front().name, "303 Classic 16");
    EXPECT_EQ (table.front().genre, "Acid House");
    EXPECT_EQ (table.back().name, "Deep Blue 64");
    EXPECT_EQ (table.back().genre, "Deep House");
    EXPECT_EQ (table[6].name, "Groove Bounce 16");
    EXPECT_EQ (table[21].name, "Dark Matter 32");

    const auto genres = buildGenreTable();
    // These are the lengths within each genre's block. Preset i has length lengths[i % 6]. For
    // example, table[21] is Techno (21 / 6 = 3) with length lengths[21 % 6] = lengths[3] = 32,
    // matching "Dark Matter 32".
    constexpr std::array<int, 6> lengths { 16, 16, 32, 32, 64, 64 };

    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE (table[i].name);
        EXPECT_EQ (table[i].genre, genres[i / 6].name);
        EXPECT_EQ (patternLengthOf (table[i]), lengths[i % 6]);
        // A name must end in its pattern length, after a space.
        EXPECT_TRUE (table[i].name.endsWith (" " + juce::String (lengths[i % 6])));
    }
}

// Building must be deterministic, or the same preset name would load different values from one
// build to the next.
TEST (FactoryPresets, TwoBuildsAreIdenticalValueForValue)
{
    const auto first = buildFactoryPresets();
    const auto second = buildFactoryPresets();
    ASSERT_EQ (first.size(), second.size());

    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ (first[i].name, second[i].name);
        EXPECT_EQ (first[i].genre, second[i].genre);
        // The maps are compared whole, so a different key set or any one different value fails;
        // the name is streamed to show which preset failed.
        EXPECT_TRUE (first[i].params == second[i].params) << first[i].name;
    }
}

TEST (FactoryPresets, EveryPresetSharesTheFixedSettings)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        const auto& p = preset.params;
        EXPECT_EQ (p.at (ParamId::subEnabled), 1.0f);
        EXPECT_EQ (p.at (ParamId::subOctave), 1.0f);
        EXPECT_EQ (p.at (ParamId::volume), 0.85f);
        EXPECT_EQ (p.at (ParamId::limiterThreshold), -3.0f);
        EXPECT_EQ (p.at (ParamId::tune), 0.0f);
        EXPECT_EQ (p.at (ParamId::seqRate), 1.0f);
        EXPECT_EQ (p.at (ParamId::osc1Route), 1.0f);
        EXPECT_EQ (p.at (ParamId::osc2Route), 1.0f);
        EXPECT_EQ (p.at (ParamId::subRoute), 1.0f);
        // Step 0 always sounds, so every pattern starts on a gated note.
        EXPECT_EQ (stepValue (preset, ParamId::stepGate (0)), 1.0f);

        // What belongs to the user's setup is never in a factory patch.
        for (const auto& id : juce::StringArray { ParamId::osc1Enabled, ParamId::osc2Enabled, ParamId::osc2Level, ParamId::useFlats, ParamId::phase, ParamId::seqRun, ParamId::seqSync,
                          ParamId::osc1Locked, ParamId::seqLocked, ParamId::keyOverrideEnabled, ParamId::keyOverrideRoot, ParamId::osc1Latency,
                          ParamId::breakpointX (0, 0), ParamId::breakpointActive (1, 15), ParamId::lfoTriplet (0), ParamId::subWaveform, ParamId::subPan })
            EXPECT_EQ (p.count (id), 0u) << id;
    }
}

TEST (FactoryPresets, StepsPastThePatternLengthAreRests)
{
    // Set when a non-chord preset has a tie of 1 past its length. The test then requires at least
    // one such preset, so the exemption below cannot pass without anything ever reaching it.
    bool perStepTiePastLength = false;

    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        const auto length = patternLengthOf (preset);

        // Steps from the pattern length up to numSteps are never played. For example, a 16-step
        // preset must leave steps 16 onward with gate, accent and slide at 0.
        for (int step = length; step < ParamId::numSteps; ++step)
        {
            EXPECT_EQ (stepValue (preset, ParamId::stepGate (step)), 0.0f) << step;
            EXPECT_EQ (stepValue (preset, ParamId::stepAccent (step)), 0.0f) << step;
            EXPECT_EQ (stepValue (preset, ParamId::stepSlide (step)), 0.0f) << step;

            // Chord genres must also clear ties past the length.
            if (isChordGenre (preset.genre))
                EXPECT_EQ (stepValue (preset, ParamId::stepTie (step)), 0.0f) << step;
            else
                perStepTiePastLength |= stepValue (preset, ParamId::stepTie (step)) == 1.0f;
        }
    }

    // Per-step genres keep drawing ties after the length; some preset shows it.
    EXPECT_TRUE (perStepTiePastLength);
}

// A rest must hold the note class and octave of the step before it, across all numSteps steps,
// including those past the length. Step 0 has no step before it; the fixed-settings test requires
// it to be gated.
TEST (FactoryPresets, UngatedStepsRepeatTheNoteBefore)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        for (int step = 1; step < ParamId::numSteps; ++step)
        {
            if (stepValue (preset, ParamId::stepGate (step)) == 0.0f)
            {
                EXPECT_EQ (stepValue (preset, ParamId::stepNoteClass (step)), stepValue (preset, ParamId::stepNoteClass (step - 1))) << step;
                EXPECT_EQ (stepValue (preset, ParamId::stepOctave (step)), stepValue (preset, ParamId::stepOctave (step - 1))) << step;
            }
        }
    }
}

TEST (FactoryPresets, TechnoPulsesAreAlwaysGated)
{
    // The pulse spacing of each of the six Techno presets, in table order. For example, a spacing
    // of 3 on a 16-step pattern requires gates at steps 0, 3, 6, 9, 12 and 15.
    constexpr std::array<int, 6> pulses { 3, 5, 3, 5, 7, 5 };
    const auto& table = presets();

    for (size_t w = 0; w < 6; ++w)
    {
        // Techno is the fourth genre, so its presets are table[18] to table[23]. The ASSERT stops
        // this preset's checks if the table order shifts.
        const auto& preset = table[18 + w];
        SCOPED_TRACE (preset.name);
        ASSERT_EQ (preset.genre, "Techno");

        for (int step = 0; step < patternLengthOf (preset); step += pulses[w])
            EXPECT_EQ (stepValue (preset, ParamId::stepGate (step)), 1.0f) << step;
    }
}

TEST (FactoryPresets, SignatureRoutesOfAfroHouseAndTechno)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        const auto& p = preset.params;

        if (preset.genre == "Afro House")
        {
            // A route target is stored as the target's ModulationTargets index, cast to float, so
            // the expected value comes from indexOf instead of a literal.
            EXPECT_EQ (p.at (ParamId::routeTarget (0)), (float) ModulationTargets::indexOf (ParamId::osc2Pan));
            EXPECT_EQ (p.at (ParamId::routeDepth (0)), 0.35f);
            EXPECT_EQ (p.at (ParamId::lfoWaveform (0)), 1.0f);
            EXPECT_EQ (p.at (ParamId::lfoSync (0)), 0.0f);
            EXPECT_EQ (p.at (ParamId::lfoRateHz (0)), 0.12f);
            EXPECT_EQ (p.at (ParamId::lfoSyncRate (0)), 5.0f);
            EXPECT_EQ (p.at (ParamId::lfoRetrigger (0)), 0.0f);
        }
        else if (preset.genre == "Techno")
        {
            // Techno's route sits in slot 2, which the slot test below ties to envelope 0, the one
            // whose settings follow.
            EXPECT_EQ (p.at (ParamId::routeTarget (2)), (float) ModulationTargets::indexOf (ParamId::filterACutoff));
            EXPECT_EQ (p.at (ParamId::routeDepth (2)), 0.4f);
            EXPECT_EQ (p.at (ParamId::envLoop (0)), 1.0f);
            EXPECT_EQ (p.at (ParamId::envAttack (0)), 0.01f);
            EXPECT_EQ (p.at (ParamId::envDecay (0)), 0.15f);
            EXPECT_EQ (p.at (ParamId::envSustain (0)), 0.0f);
            EXPECT_EQ (p.at (ParamId::envRelease (0)), 0.05f);
        }
    }
}

TEST (FactoryPresets, SlotsWithoutARouteLeaveTheirSourceAlone)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        for (int slot = 0; slot < ParamId::numRouteSlots; ++slot)
        {
            const auto target = (int) preset.params.at (ParamId::routeTarget (slot));
            // Slots 0 and 1 take LFO 0 and 1, and later slots take envelope slot - 2. A slot's
            // source and depth are in the patch exactly when its target is non-zero, so a target
            // of 0 means no route.
            const auto source = slot < 2 ? ParamId::lfoWaveform (slot) : ParamId::envLoop (slot - 2);
            EXPECT_EQ (preset.params.count (source), target != 0 ? 1u : 0u) << slot;
            EXPECT_EQ (preset.params.count (ParamId::routeDepth (slot)), target != 0 ? 1u : 0u) << slot;
        }
    }
}

//==============================================================================
namespace
{
    // Each test gets its own processor. state refers into processor, so it must be declared after
    // processor, because members are initialised in declaration order.
    struct ApplyPatchFixture : ::testing::Test
    {
        KarvoAudioProcessor processor;
        juce::AudioProcessorValueTreeState& state = processor.getParameterState();

        // Reads the plain (denormalised) value the parameter tree holds.
        float plain (const juce::String& id) { return state.getRawParameterValue (id)->load(); }
        void setPlain (const juce::String& id, float value) { setPlainValue (*state.getParameter (id), value); }
    };
}

TEST_F (ApplyPatchFixture, SetsEveryNamedParameterSnappedToItsRange)
{
    // table[4] is the fifth Acid House preset, a 64-step one. The tolerance of 0.1% of a range's
    // span widens with the range, so a wide range like cutoff allows more absolute error than a 0
    // to 1 one.
    const auto& preset = presets()[4];
    applyPatch (state, preset.params);

    for (const auto& [id, value] : preset.params)
    {
        SCOPED_TRACE (id);
        const auto& range = state.getParameter (id)->getNormalisableRange();
        EXPECT_NEAR (plain (id), range.snapToLegalValue (value), 1.0e-3f * (range.end - range.start));
    }
}

TEST_F (ApplyPatchFixture, ClampsSnapsAndSkipsUnknownIds)
{
    struct Case { juce::String id; float value; float expected; };
    // Examples: a cutoff of 150.5 lands on 151, pattern lengths of 100 and 0 clamp to 64 and 1, a
    // waveform of 2.6 rounds to 3, and a tune of 30 clamps to 12.
    const std::vector<Case> cases {
        { ParamId::filterACutoff, 150.5f, 151.0f },
        { ParamId::patternLength, 100.0f, 64.0f },
        { ParamId::patternLength, 0.0f, 1.0f },
        { ParamId::waveform, 2.6f, 3.0f },
        { ParamId::subOctave, -4.0f, 0.0f },
        { ParamId::osc2Enabled, 0.8f, 1.0f },
        { ParamId::tune, 30.0f, 12.0f },
        { ParamId::stepOctave (5), -1.2f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.value));
        // Each patch also carries an ID the state lacks; the known ID must still be set.
        applyPatch (state, { { c.id, c.value }, { "noSuchParameter", 1.0f } });
        EXPECT_NEAR (plain (c.id), c.expected, 1.0e-3f);
    }
}

// A factory preset is one sound: whatever was loaded before, applying it
// gives exactly the values it gives a fresh instance, but for the user's own
// settings, which stay.
TEST_F (ApplyPatchFixture, FactoryPresetRecallsItsWholeSoundAndKeepsTheUsersSettings)
{
    // Settings the user owns. They are set just before the whole patch goes in and must come back
    // with exactly these values.
    const std::vector<std::pair<juce::String, float>> usersSettings {
        { ParamId::osc1Locked, 1.0f }, { ParamId::seqLocked, 1.0f }, { ParamId::filterLocked, 1.0f },
        { ParamId::keyOverrideEnabled, 1.0f }, { ParamId::keyOverrideRoot, 9.0f }, { ParamId::keyOverrideScale, 3.0f },
        { ParamId::seqRun, 1.0f }, { ParamId::seqSync, 0.0f }, { ParamId::useFlats, 1.0f },
    };

    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        KarvoAudioProcessor fresh;
        // The reference: the same patch applied to a processor that never held anything else.
        applyWholePatch (fresh.getParameterState(), preset.params);

        // Whatever was loaded before: a randomized patch with edits the generator never writes.
        processor.seedRandomizer (7);
        // The seed set just above makes this starting state the same on every run, so a failure
        // reproduces.
        processor.randomize (RandomizeMode::both, 1.0f, 1);
        for (const auto& [id, value] : std::vector<std::pair<juce::String, float>> {
                 { ParamId::osc2Enabled, 1.0f }, { ParamId::osc1Detune, -12.0f }, { ParamId::osc2Level, 0.123f },
                 { ParamId::breakpointY (0, 3), -0.25f }, { ParamId::breakpointActive (1, 12), 1.0f },
                 { ParamId::subWaveform, 1.0f }, { ParamId::osc1Latency, 20.0f }, { ParamId::lfoTriplet (0), 1.0f } })
            setPlain (id, value);
        for (const auto& [id, value] : usersSettings)
            setPlain (id, value);

        // The test requires applyWholePatch to bring even IDs the patch omits back to a fresh
        // instance's values, since the edits above touch IDs no factory patch contains.
        applyWholePatch (state, preset.params);

        int differences = 0;
        for (auto* parameter : processor.getParameters())
        {
            // Every processor parameter is compared, not only the patch's IDs. User settings
            // expect the value set above, and all others expect the fresh instance's value.
            const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
            const auto kept = std::find_if (usersSettings.begin(), usersSettings.end(), [&] (const auto& s) { return s.first == id; });
            const auto expected = kept != usersSettings.end() ? kept->second : fresh.getParameterState().getRawParameterValue (id)->load();
            differences += plain (id) != expected ? 1 : 0;
            EXPECT_EQ (plain (id), expected) << id;
        }
        // Stops after the first preset with differences, so a regression reports one preset's
        // mismatches instead of up to thirty.
        if (differences > 0)
            return;
    }
}
