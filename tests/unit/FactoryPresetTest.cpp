#include "plugin/KarvoAudioProcessor.h"
#include "plugin/ModulationTargets.h"
#include "plugin/ParameterIds.h"
#include "presets/ApplyPatch.h"
#include "presets/FactoryPresetTable.h"
#include "presets/GenreTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{
    const std::vector<FactoryPreset>& presets()
    {
        static const auto table = buildFactoryPresets();
        return table;
    }

    int patternLengthOf (const FactoryPreset& preset)
    {
        return (int) preset.params.at ("patternLength");
    }

    bool isChordGenre (const juce::String& genre)
    {
        return genre == "Afro House" || genre == "Deep House";
    }

    float stepValue (const FactoryPreset& preset, int step, const char* field)
    {
        return preset.params.at (ParameterIds::step (step, field));
    }
}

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
    const std::vector<juce::String> ids {
        "s1_gate", "s10_gate", "filterAResonance", "filterACutoff", "modRoute0Target", "modRoute0Depth",
        "osc1Detune", "osc1Decay", "Zeta", "alpha", juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")),
        juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac")),
    };
    for (const auto& id : ids)
        patch[id] = 0.0f;

    const std::vector<juce::String> expected {
        "Zeta", "alpha", "filterACutoff", "filterAResonance", "modRoute0Depth", "modRoute0Target",
        "osc1Decay", "osc1Detune", "s10_gate", "s1_gate",
        juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")), juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac")),
    };

    std::vector<juce::String> walked;
    for (const auto& entry : patch)
        walked.push_back (entry.first);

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
    constexpr std::array<int, 6> lengths { 16, 16, 32, 32, 64, 64 };

    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE (table[i].name);
        EXPECT_EQ (table[i].genre, genres[i / 6].name);
        EXPECT_EQ (patternLengthOf (table[i]), lengths[i % 6]);
        EXPECT_TRUE (table[i].name.endsWith (" " + juce::String (lengths[i % 6])));
    }
}

TEST (FactoryPresets, TwoBuildsAreIdenticalValueForValue)
{
    const auto first = buildFactoryPresets();
    const auto second = buildFactoryPresets();
    ASSERT_EQ (first.size(), second.size());

    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ (first[i].name, second[i].name);
        EXPECT_EQ (first[i].genre, second[i].genre);
        EXPECT_TRUE (first[i].params == second[i].params) << first[i].name;
    }
}

TEST (FactoryPresets, EveryPresetSharesTheFixedSettings)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        const auto& p = preset.params;
        EXPECT_EQ (p.at ("subEnabled"), 1.0f);
        EXPECT_EQ (p.at ("subOctave"), 1.0f);
        EXPECT_EQ (p.at ("volume"), 0.85f);
        EXPECT_EQ (p.at ("limiterThreshold"), -3.0f);
        EXPECT_EQ (p.at ("tune"), 0.0f);
        EXPECT_EQ (p.at ("seqRate"), 1.0f);
        EXPECT_EQ (p.at ("osc1Route"), 1.0f);
        EXPECT_EQ (p.at ("osc2Route"), 1.0f);
        EXPECT_EQ (p.at ("subRoute"), 1.0f);
        EXPECT_EQ (stepValue (preset, 0, "gate"), 1.0f);

        // What belongs to the user's setup is never in a factory patch.
        for (auto* id : { "osc1Enabled", "osc2Enabled", "osc2Level", "useFlats", "phase", "seqRun", "seqSync",
                          "osc1Locked", "seqLocked", "keyOverrideEnabled", "keyOverrideRoot", "osc1Latency",
                          "lfo0_pt0_x", "lfo1_pt15_active", "lfo0_triplet", "subWaveform", "subPan" })
            EXPECT_EQ (p.count (id), 0u) << id;
    }
}

TEST (FactoryPresets, StepsPastThePatternLengthAreRests)
{
    bool perStepTiePastLength = false;

    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        const auto length = patternLengthOf (preset);

        for (int step = length; step < ParameterIds::numSteps; ++step)
        {
            EXPECT_EQ (stepValue (preset, step, "gate"), 0.0f) << step;
            EXPECT_EQ (stepValue (preset, step, "accent"), 0.0f) << step;
            EXPECT_EQ (stepValue (preset, step, "slide"), 0.0f) << step;

            if (isChordGenre (preset.genre))
                EXPECT_EQ (stepValue (preset, step, "tie"), 0.0f) << step;
            else
                perStepTiePastLength |= stepValue (preset, step, "tie") == 1.0f;
        }
    }

    // Per-step genres keep drawing ties after the length; some preset shows it.
    EXPECT_TRUE (perStepTiePastLength);
}

TEST (FactoryPresets, UngatedStepsRepeatTheNoteBefore)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        for (int step = 1; step < ParameterIds::numSteps; ++step)
        {
            if (stepValue (preset, step, "gate") == 0.0f)
            {
                EXPECT_EQ (stepValue (preset, step, "noteClass"), stepValue (preset, step - 1, "noteClass")) << step;
                EXPECT_EQ (stepValue (preset, step, "octave"), stepValue (preset, step - 1, "octave")) << step;
            }
        }
    }
}

TEST (FactoryPresets, TechnoPulsesAreAlwaysGated)
{
    constexpr std::array<int, 6> pulses { 3, 5, 3, 5, 7, 5 };
    const auto& table = presets();

    for (size_t w = 0; w < 6; ++w)
    {
        const auto& preset = table[18 + w];
        SCOPED_TRACE (preset.name);
        ASSERT_EQ (preset.genre, "Techno");

        for (int step = 0; step < patternLengthOf (preset); step += pulses[w])
            EXPECT_EQ (stepValue (preset, step, "gate"), 1.0f) << step;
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
            EXPECT_EQ (p.at ("modRoute0Target"), (float) ModulationTargets::indexOf ("osc2Pan"));
            EXPECT_EQ (p.at ("modRoute0Depth"), 0.35f);
            EXPECT_EQ (p.at ("lfo0_waveform"), 1.0f);
            EXPECT_EQ (p.at ("lfo0_sync"), 0.0f);
            EXPECT_EQ (p.at ("lfo0_rateHz"), 0.12f);
            EXPECT_EQ (p.at ("lfo0_syncRate"), 5.0f);
            EXPECT_EQ (p.at ("lfo0_retrigger"), 0.0f);
        }
        else if (preset.genre == "Techno")
        {
            EXPECT_EQ (p.at ("modRoute2Target"), (float) ModulationTargets::indexOf ("filterACutoff"));
            EXPECT_EQ (p.at ("modRoute2Depth"), 0.4f);
            EXPECT_EQ (p.at ("env0_loop"), 1.0f);
            EXPECT_EQ (p.at ("env0_attack"), 0.01f);
            EXPECT_EQ (p.at ("env0_decay"), 0.15f);
            EXPECT_EQ (p.at ("env0_sustain"), 0.0f);
            EXPECT_EQ (p.at ("env0_release"), 0.05f);
        }
    }
}

TEST (FactoryPresets, SlotsWithoutARouteLeaveTheirSourceAlone)
{
    for (const auto& preset : presets())
    {
        SCOPED_TRACE (preset.name);
        for (int slot = 0; slot < ParameterIds::numRouteSlots; ++slot)
        {
            const auto target = (int) preset.params.at (ParameterIds::routeTarget (slot));
            const auto source = slot < 2 ? ParameterIds::lfo (slot, "waveform") : ParameterIds::envelope (slot - 2, "loop");
            EXPECT_EQ (preset.params.count (source), target != 0 ? 1u : 0u) << slot;
            EXPECT_EQ (preset.params.count (ParameterIds::routeDepth (slot)), target != 0 ? 1u : 0u) << slot;
        }
    }
}

//==============================================================================
namespace
{
    struct ApplyPatchFixture : ::testing::Test
    {
        KarvoAudioProcessor processor;
        juce::AudioProcessorValueTreeState& state = processor.getParameterState();

        float plain (const juce::String& id) { return state.getRawParameterValue (id)->load(); }
        void setPlain (const juce::String& id, float value) { setPlainValue (*state.getParameter (id), value); }
    };
}

TEST_F (ApplyPatchFixture, SetsEveryNamedParameterSnappedToItsRange)
{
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
    struct Case { const char* id; float value; float expected; };
    const std::vector<Case> cases {
        { "filterACutoff", 150.5f, 151.0f },
        { "patternLength", 100.0f, 64.0f },
        { "patternLength", 0.0f, 1.0f },
        { "waveform", 2.6f, 3.0f },
        { "subOctave", -4.0f, 0.0f },
        { "osc2Enabled", 0.8f, 1.0f },
        { "tune", 30.0f, 12.0f },
        { "s5_octave", -1.2f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.value));
        applyPatch (state, { { c.id, c.value }, { "noSuchParameter", 1.0f } });
        EXPECT_NEAR (plain (c.id), c.expected, 1.0e-3f);
    }
}

TEST_F (ApplyPatchFixture, FactoryPresetKeepsTheUsersSetup)
{
    setPlain ("osc2Enabled", 1.0f);
    setPlain ("osc1Locked", 1.0f);
    setPlain ("seqLocked", 1.0f);
    setPlain ("keyOverrideEnabled", 1.0f);
    setPlain ("keyOverrideRoot", 9.0f);
    setPlain ("lfo0_pt3_y", -0.25f);
    setPlain ("lfo1_pt12_active", 1.0f);
    setPlain ("osc2Level", 0.123f);

    for (const auto& preset : presets())
        applyPatch (state, preset.params);

    EXPECT_EQ (plain ("osc2Enabled"), 1.0f);
    EXPECT_EQ (plain ("osc1Locked"), 1.0f);
    EXPECT_EQ (plain ("seqLocked"), 1.0f);
    EXPECT_EQ (plain ("keyOverrideEnabled"), 1.0f);
    EXPECT_EQ (plain ("keyOverrideRoot"), 9.0f);
    EXPECT_NEAR (plain ("lfo0_pt3_y"), -0.25f, 1.0e-6f);
    EXPECT_EQ (plain ("lfo1_pt12_active"), 1.0f);
    EXPECT_NEAR (plain ("osc2Level"), 0.123f, 1.0e-6f);
}
