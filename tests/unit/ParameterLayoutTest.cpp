/*
 * Pins the processor's parameter layout: the count and uniqueness of IDs, each sampled position's
 * ID, name, kind, range and default, the choice texts, the LFO breakpoint defaults, where each
 * indexed family ends, and patternLength clamping. The fixture builds a fresh processor for every
 * test. at reads by 1-based position to match the table's numbering. byId looks a parameter up
 * through the processor's parameter state. kindOf names a parameter's class by dynamic casts.
 */
#include "plugin/KarvoAudioProcessor.h"
#include "params/ModulationTargets.h"

#include <gtest/gtest.h>

#include <cmath>

// The parameter layout is the contract with hosts and preset files: these
// tests pin its order, IDs, names, kinds, ranges and defaults.

namespace
{
    struct Fixture : ::testing::Test
    {
        KarvoAudioProcessor processor;

        // Positions are 1-based as in the table, so position 1 is getParameters()[0].
        juce::RangedAudioParameter& at (int position)
        {
            return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[position - 1]);
        }

        juce::RangedAudioParameter& byId (const juce::String& id)
        {
            // A missing ID is reported with the ID as the message.
            auto* parameter = processor.getParameterState().getParameter (id);
            EXPECT_NE (parameter, nullptr) << id;
            return *parameter;
        }

        // The default is stored normalised to 0–1; converting it back gives plain units, e.g. 64
        // for patternLength.
        float plainDefault (const juce::String& id)
        {
            auto& parameter = byId (id);
            return parameter.convertFrom0to1 (parameter.getDefaultValue());
        }
    };

    // Each cast tests one JUCE parameter class. A parameter of any other class gives "unknown",
    // which then fails against the table's kind.
    juce::String kindOf (juce::RangedAudioParameter& parameter)
    {
        if (dynamic_cast<juce::AudioParameterChoice*> (&parameter)) return "choice";
        if (dynamic_cast<juce::AudioParameterBool*> (&parameter)) return "bool";
        if (dynamic_cast<juce::AudioParameterInt*> (&parameter)) return "int";
        if (dynamic_cast<juce::AudioParameterFloat*> (&parameter)) return "float";
        return "unknown";
    }
}

TEST_F (Fixture, HoldsExactly607ParametersWithVersionHintZero)
{
    ASSERT_EQ (processor.getParameters().size(), 607);

    juce::StringArray ids;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        // Every parameter must report version hint 0.
        EXPECT_EQ (ranged->getVersionHint(), 0);
        ids.add (ranged->getParameterID());
    }

    // false means case-sensitive, so IDs that differ only in case still count as distinct.
    ids.removeDuplicates (false);
    EXPECT_EQ (ids.size(), 607) << "parameter IDs must be unique";
}

TEST_F (Fixture, PositionsNamesKindsAndRangesMatchTheTable)
{
    struct Case
    {
        int position;
        const char* id;
        const char* name;
        const char* kind;
        // Range bounds, step interval, skew and default, all in plain units.
        float start, end, interval, skew, defaultValue;
    };

    // Positions sample each family's edges. lfo0 starts at 74, and its 16 points of 4 parameters
    // run from 80 to 80 + 64 − 1 = 143. env0 fills 144–148 and lfo1 starts at 149. Steps start at
    // 224 with 6 parameters each: 224 + 64 × 6 − 1 = 607, the last position, s63_tie.
    const Case cases[] = {
        { 1, "waveform", "Waveform", "choice", 0, 3, 1, 1, 0 },
        { 2, "tune", "Tune", "float", -12, 12, 0.01f, 1, 0 },
        { 3, "decay", "Decay", "float", 0.03f, 2, 0.001f, 0.4f, 0.3f },
        { 7, "limiterThreshold", "Limiter Threshold", "float", -24, 0, 0.01f, 1, -3 },
        { 22, "osc1Locked", "osc1Locked", "bool", 0, 1, 1, 1, 0 },
        { 33, "subOctave", "Sub Octave", "choice", 0, 2, 1, 1, 1 },
        { 35, "subDecay", "Sub Decay", "float", 0.03f, 2, 0.001f, 0.4f, 0.35f },
        { 39, "filterACutoff", "filterA Cutoff", "float", 50, 8000, 1, 0.3f, 700 },
        { 48, "filterBDrive", "filterB Drive", "float", 0, 1, 0.001f, 1, 0.2f },
        { 52, "modRoute0Target", "Mod Route 0 Target", "choice", 0, 29, 1, 1, 0 },
        { 59, "modRoute3Depth", "Mod Route 3 Depth", "float", -1, 1, 0.001f, 1, 0.3f },
        { 60, "osc1Latency", "osc1 Latency", "float", 0, 50, 0.01f, 1, 0 },
        { 66, "osc2LatencyRate", "osc2 Latency Rate", "choice", 0, 10, 1, 1, 9 },
        { 69, "seqSync", "Seq Sync To Host", "bool", 0, 1, 1, 1, 1 },
        { 71, "seqBpm", "Seq BPM", "float", 40, 300, 0.1f, 1, 120 },
        { 73, "patternLength", "Pattern Length", "int", 1, 64, 1, 1, 64 },
        { 74, "lfo0_waveform", "LFO 0 Waveform", "choice", 0, 7, 1, 1, 0 },
        { 77, "lfo0_rateHz", "LFO 0 Rate", "float", 0.01f, 20, 0.001f, 0.3f, 2 },
        { 80, "lfo0_pt0_x", "LFO 0 Pt 0 X", "float", 0, 1, 0.001f, 1, 0 },
        { 83, "lfo0_pt0_active", "LFO 0 Pt 0 Active", "bool", 0, 1, 1, 1, 1 },
        { 143, "lfo0_pt15_active", "LFO 0 Pt 15 Active", "bool", 0, 1, 1, 1, 0 },
        { 144, "env0_attack", "Env 0 Attack", "float", 0.001f, 3, 0.001f, 0.3f, 0.01f },
        { 148, "env0_loop", "Env 0 Loop", "bool", 0, 1, 1, 1, 0 },
        { 149, "lfo1_waveform", "LFO 1 Waveform", "choice", 0, 7, 1, 1, 0 },
        { 223, "env1_loop", "Env 1 Loop", "bool", 0, 1, 1, 1, 0 },
        { 224, "s0_noteClass", "Step 0 Tone", "int", 0, 11, 1, 1, 0 },
        { 225, "s0_octave", "Step 0 Octave", "int", -2, 2, 1, 1, 0 },
        { 226, "s0_gate", "Step 0 Gate", "bool", 0, 1, 1, 1, 1 },
        { 232, "s1_gate", "Step 1 Gate", "bool", 0, 1, 1, 1, 0 },
        { 238, "s2_gate", "Step 2 Gate", "bool", 0, 1, 1, 1, 1 },
        { 607, "s63_tie", "Step 63 Tie", "bool", 0, 1, 1, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& parameter = at (c.position);
        EXPECT_EQ (parameter.getParameterID(), c.id);
        EXPECT_EQ (parameter.getName (100), c.name);
        EXPECT_EQ (kindOf (parameter), c.kind);

        const auto& range = parameter.getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, c.start);
        EXPECT_FLOAT_EQ (range.end, c.end);
        EXPECT_FLOAT_EQ (range.skew, c.skew);
        // The table's interval column is compared only for float parameters.
        if (juce::String (c.kind) == "float")
        {
            EXPECT_FLOAT_EQ (range.interval, c.interval);
        }
        // Compared within 1e-4 because the default goes through the normalised range and back.
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getDefaultValue()), c.defaultValue, 1.0e-4f);
    }
}

TEST_F (Fixture, ChoiceListsAreTheProductsTexts)
{
    struct Case { const char* id; juce::StringArray choices; };

    // modRoute2Target's expected choices come straight from ModulationTargets::ids. The checks
    // after the loop pin that list's size and a few entries.
    juce::StringArray targets;
    for (auto* id : ModulationTargets::ids)
        targets.add (id);

    const Case cases[] = {
        { "waveform", { "Saw", "Square", "Sine", "Triangle" } },
        { "subWaveform", { "Sine", "Triangle" } },
        { "subOctave", { "-2", "-1", "0" } },
        { "osc2Route", { "None", "A", "B" } },
        { "keyOverrideRoot", { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },
        { "keyOverrideScale", { "Major", "Minor", "Biharmonic", "Minor Pentatonic", "Major Pentatonic",
                                "Natural Minor (Aeolian)", "Dorian", "Phrygian", "Locrian", "Blues",
                                "Hexatonic", "Chromatic" } },
        { "osc1LatencyRate", { "32/1", "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" } },
        { "seqRate", { "1/8", "1/16", "1/32" } },
        { "lfo1_waveform", { "Sine", "Triangle", "Saw", "Saw Down", "Square", "Sample & Hold", "Smooth Random", "Custom" } },
        { "modRoute2Target", targets },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&byId (c.id));
        ASSERT_NE (choice, nullptr);
        EXPECT_EQ (choice->choices, c.choices);
    }

    // 30 targets match the 0–29 range of modRoute0Target at position 52.
    EXPECT_EQ (targets.size(), 30);
    EXPECT_EQ (targets[1], "tune");
    EXPECT_EQ (targets[29], "osc2Phase");
    EXPECT_EQ (ModulationTargets::indexOf ("filterACutoff"), 3);
    // indexOf is case-sensitive. A wrong-case name gives 0, the same index as "None".
    EXPECT_EQ (ModulationTargets::indexOf ("FilterACutoff"), 0);
    EXPECT_EQ (ModulationTargets::indexOf ("None"), 0);
}

// Points 0–7 of each LFO lie on one sine cycle at x = p / 7, y = sin (2π x) in float, and are
// active. Points 8–15 sit inactive at x 0.5, y 0.
TEST_F (Fixture, BreakpointDefaultsDrawOneSineCycleInSinglePrecision)
{
    for (int m = 0; m < 2; ++m)
    {
        for (int p = 0; p < 16; ++p)
        {
            SCOPED_TRACE ("lfo " + juce::String (m) + " point " + juce::String (p));
            const auto prefix = "lfo" + juce::String (m) + "_pt" + juce::String (p) + "_";
            const bool onCycle = p <= 7;
            const float x = onCycle ? (float) p / 7.0f : 0.5f;

            auto* xParameter = dynamic_cast<juce::AudioParameterFloat*> (&byId (prefix + "x"));
            auto* yParameter = dynamic_cast<juce::AudioParameterFloat*> (&byId (prefix + "y"));
            ASSERT_NE (xParameter, nullptr);
            ASSERT_NE (yParameter, nullptr);

            // A fresh parameter's value is its default, unsnapped.
            EXPECT_EQ (xParameter->get(), x);
            // Exact float equality: the expected y is computed the same way in single precision,
            // with 6.2831855f as the float nearest 2π.
            EXPECT_EQ (yParameter->get(), onCycle ? std::sin (x * 6.2831855f) : 0.0f);
            EXPECT_EQ (plainDefault (prefix + "active"), onCycle ? 1.0f : 0.0f);
        }
    }

    // For point 7, x = 1 and the float 2π is slightly above the true 2π, so the sine is about
    // 1.7e-7 rather than 0.
    auto* lastY = dynamic_cast<juce::AudioParameterFloat*> (&byId ("lfo0_pt7_y"));
    EXPECT_GT (lastY->get(), 1.0e-7f) << "sin of the float 2pi is not exactly zero";
    EXPECT_LT (lastY->get(), 2.0e-7f);
}

TEST_F (Fixture, FamiliesStopAtTheirLastIndex)
{
    // Each ID is one past its family's last index: step 63, LFO 1, point 15, envelope 1 and route
    // 3.
    for (auto* id : { "s64_noteClass", "lfo2_waveform", "lfo0_pt16_x", "env2_attack", "modRoute4Target" })
        EXPECT_EQ (processor.getParameterState().getParameter (id), nullptr) << id;
}

// Values 0 and 100 lie outside patternLength's 1–64 range. They are set through the normalised
// range, and the raw value reads back as the nearer end.
TEST_F (Fixture, PatternLengthClampsOutOfRangeValues)
{
    auto& length = byId ("patternLength");
    length.setValueNotifyingHost (length.convertTo0to1 (0.0f));
    EXPECT_EQ (processor.getParameterState().getRawParameterValue ("patternLength")->load(), 1.0f);
    length.setValueNotifyingHost (length.convertTo0to1 (100.0f));
    EXPECT_EQ (processor.getParameterState().getRawParameterValue ("patternLength")->load(), 64.0f);
}
