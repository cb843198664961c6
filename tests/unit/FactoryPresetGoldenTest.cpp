#include "presets/FactoryPresetTable.h"
#include "plugin/ParameterIds.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

// Reference values for five factory presets, printed by
// tests/golden/factory_presets.py: an independent re-implementation of
// juce::Random and of the generator's draw order in single precision. A draw
// taken out of order anywhere in a patch shifts every value after it, so the
// step rows at the end catch misordering in all the sections before them.

namespace
{
    struct GoldenPreset
    {
        size_t index;
        const char* name;
        std::vector<std::pair<const char*, float>> values;
        std::array<const char*, 6> stepRows;   // noteClass, octave, gate, accent, slide, tie for steps 0..63
    };

    const std::vector<GoldenPreset> goldenPresets {
        { 0, "303 Classic 16", {  // seed 1, length 16
            { "waveform", 0.0f },
            { "decay", 0.346390665f },
            { "accent", 0.718021631f },
            { "slideTime", 58.7774048f },
            { "filterACutoff", 428.006683f },
            { "filterAResonance", 0.822829127f },
            { "filterAEnvMod", 0.693005323f },
            { "filterADecay", 0.289071351f },
            { "filterADrive", 0.304788888f },
            { "filterBCutoff", 410.09137f },
            { "filterBResonance", 0.76808393f },
            { "filterBEnvMod", 0.779399514f },
            { "filterBDecay", 0.170643181f },
            { "filterBDrive", 0.257531047f },
            { "osc1Decay", 0.220214099f },
            { "osc2Decay", 0.195915833f },
            { "subLevel", 0.809711635f },
            { "subDecay", 0.176209241f },
            { "seqBpm", 127.052216f },
            { "swing", 0.148062989f },
            { "modRoute0Target", 0.0f },
            { "modRoute1Target", 0.0f },
            { "modRoute2Target", 0.0f },
            { "modRoute3Target", 0.0f },
          }, {
            "7 0 3 3 3 5 5 7 10 3 3 7 7 7 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3",
            "0 2 0 0 0 1 1 2 1 0 0 1 1 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 0 0 1 0 1 1 1 0 1 0 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 1 0 0 0 0 0 0 0 0 1 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 1 0 0 1 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 1 1 0 0 0 1",
        } },
        { 4, "Chicago Warehouse 64", {  // seed 5, length 64
            { "waveform", 0.0f },
            { "decay", 0.331164867f },
            { "accent", 0.548477232f },
            { "slideTime", 48.5584869f },
            { "filterACutoff", 329.590302f },
            { "filterAResonance", 0.841081321f },
            { "filterAEnvMod", 0.654269278f },
            { "filterADecay", 0.255582839f },
            { "filterADrive", 0.486494005f },
            { "filterBCutoff", 523.363403f },
            { "filterBResonance", 0.860605359f },
            { "filterBEnvMod", 0.599447489f },
            { "filterBDecay", 0.107830673f },
            { "filterBDrive", 0.542371869f },
            { "osc1Decay", 0.256195039f },
            { "osc2Decay", 0.138913587f },
            { "subLevel", 0.728096724f },
            { "subDecay", 0.265914321f },
            { "seqBpm", 127.185562f },
            { "swing", 0.111396648f },
            { "lfo0_waveform", 4.0f },
            { "lfo0_sync", 1.0f },
            { "lfo0_rateHz", 1.69790602f },
            { "lfo0_syncRate", 5.0f },
            { "modRoute0Target", 15.0f },
            { "modRoute0Depth", 0.341026127f },
            { "lfo1_waveform", 1.0f },
            { "lfo1_sync", 0.0f },
            { "lfo1_rateHz", 2.86620522f },
            { "lfo1_syncRate", 5.0f },
            { "modRoute1Target", 4.0f },
            { "modRoute1Depth", 0.451222301f },
            { "modRoute2Target", 0.0f },
            { "modRoute3Target", 0.0f },
          }, {
            "0 5 5 0 3 3 7 7 3 3 7 7 10 10 3 7 7 7 7 0 0 3 3 3 0 0 0 0 0 0 0 4 4 4 5 5 0 0 0 0 7 10 10 0 4 10 10 10 10 6 1 3 10 5 6 3 5 7 7 0 5 0 0 7",
            "2 0 0 0 0 0 0 0 2 2 0 0 -1 -1 1 2 2 2 0 0 0 2 2 2 -1 -1 0 0 0 0 0 -1 -1 -1 -1 2 0 1 1 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 2 0 -1 2 0 0 0 0 0",
            "1 1 0 1 1 0 1 1 1 0 1 1 1 1 1 1 0 0 1 1 0 1 0 0 1 0 1 0 0 0 1 1 0 0 1 1 1 1 0 1 1 1 1 1 1 1 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1 0 1",
            "1 1 0 1 0 0 1 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 1 0 0 0 0 1 1 0 0 0 0 0 0 0 1 0 1 0 0 1 0 0 0 0 1 1 0 0 0",
            "1 1 0 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 1 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0",
        } },
        { 12, "Shuffled Roots 16", {  // seed 2001, length 16
            { "waveform", 0.0f },
            { "decay", 0.333503604f },
            { "accent", 0.45665881f },
            { "slideTime", 71.1831284f },
            { "filterACutoff", 719.677124f },
            { "filterAResonance", 0.498628974f },
            { "filterAEnvMod", 0.349988103f },
            { "filterADecay", 0.394818813f },
            { "filterADrive", 0.11029397f },
            { "filterBCutoff", 569.138123f },
            { "filterBResonance", 0.390676916f },
            { "filterBEnvMod", 0.152255237f },
            { "filterBDecay", 0.364393383f },
            { "filterBDrive", 0.140538141f },
            { "osc1Decay", 0.410671622f },
            { "osc2Decay", 0.494797468f },
            { "subLevel", 0.702274024f },
            { "subDecay", 0.378753185f },
            { "seqBpm", 120.953011f },
            { "swing", 0.453188002f },
            { "lfo0_waveform", 1.0f },
            { "lfo0_sync", 0.0f },
            { "lfo0_rateHz", 0.119999997f },
            { "lfo0_syncRate", 5.0f },
            { "modRoute0Target", 23.0f },
            { "modRoute0Depth", 0.349999994f },
            { "modRoute1Target", 0.0f },
            { "modRoute2Target", 0.0f },
            { "modRoute3Target", 0.0f },
          }, {
            "3 8 0 8 8 0 0 0 8 8 0 3 8 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 1 0 1 0 0 1 0 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        } },
        { 20, "Concrete Pulse 32", {  // seed 3003, length 32
            { "waveform", 0.0f },
            { "decay", 0.0697236061f },
            { "accent", 0.624952197f },
            { "slideTime", 24.7923012f },
            { "filterACutoff", 428.433655f },
            { "filterAResonance", 0.706599414f },
            { "filterAEnvMod", 0.726335526f },
            { "filterADecay", 0.087974146f },
            { "filterADrive", 0.71369946f },
            { "filterBCutoff", 165.546326f },
            { "filterBResonance", 0.681343436f },
            { "filterBEnvMod", 0.475398481f },
            { "filterBDecay", 0.114931121f },
            { "filterBDrive", 0.52061522f },
            { "osc1Decay", 0.111945421f },
            { "osc2Decay", 0.107868597f },
            { "subLevel", 0.757747769f },
            { "subDecay", 0.169926614f },
            { "seqBpm", 137.659729f },
            { "swing", 0.00331455772f },
            { "modRoute0Target", 0.0f },
            { "modRoute1Target", 0.0f },
            { "env0_loop", 1.0f },
            { "env0_attack", 0.00999999978f },
            { "env0_decay", 0.150000006f },
            { "env0_sustain", 0.0f },
            { "env0_release", 0.0500000007f },
            { "modRoute2Target", 3.0f },
            { "modRoute2Depth", 0.400000006f },
            { "env1_loop", 0.0f },
            { "env1_attack", 0.00556551805f },
            { "env1_decay", 0.742181599f },
            { "env1_sustain", 0.420059115f },
            { "env1_release", 0.777198672f },
            { "modRoute3Target", 7.0f },
            { "modRoute3Depth", 0.23622556f },
          }, {
            "1 1 0 1 2 3 0 1 0 1 0 0 0 3 3 1 0 2 3 3 6 7 1 0 3 6 11 6 3 3 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
            "0 1 1 0 0 0 0 0 0 0 0 1 0 0 1 0 0 0 0 0 0 1 0 1 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 0 0 0 1 0 1 0 0 0 0 0 0 0 0 1 0 1 0 0 1 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        } },
        { 29, "Deep Blue 64", {  // seed 4006, length 64
            { "waveform", 0.0f },
            { "decay", 0.251584381f },
            { "accent", 0.419355899f },
            { "slideTime", 99.5875015f },
            { "filterACutoff", 876.565918f },
            { "filterAResonance", 0.397792399f },
            { "filterAEnvMod", 0.205692679f },
            { "filterADecay", 0.638058484f },
            { "filterADrive", 0.0555592105f },
            { "filterBCutoff", 479.603516f },
            { "filterBResonance", 0.270128369f },
            { "filterBEnvMod", 0.218284085f },
            { "filterBDecay", 0.46944195f },
            { "filterBDrive", 0.0143535575f },
            { "osc1Decay", 0.569157898f },
            { "osc2Decay", 0.533639491f },
            { "subLevel", 0.492817819f },
            { "subDecay", 0.40428561f },
            { "seqBpm", 123.673073f },
            { "swing", 0.347848117f },
            { "lfo0_waveform", 0.0f },
            { "lfo0_sync", 0.0f },
            { "lfo0_rateHz", 0.0799999982f },
            { "lfo0_syncRate", 5.0f },
            { "modRoute0Target", 3.0f },
            { "modRoute0Depth", 0.25f },
            { "modRoute1Target", 0.0f },
            { "modRoute2Target", 0.0f },
            { "env1_loop", 1.0f },
            { "env1_attack", 0.0357297882f },
            { "env1_decay", 0.904825926f },
            { "env1_sustain", 0.00292135379f },
            { "env1_release", 0.178209975f },
            { "modRoute3Target", 12.0f },
            { "modRoute3Depth", 0.348752469f },
          }, {
            "7 7 7 7 7 7 5 5 5 5 5 5 5 5 5 7 5 5 5 5 7 7 7 5 2 2 2 2 2 2 2 2 2 7 7 7 7 7 7 9 9 10 7 7 7 7 7 7 7 7 5 10 10 10 10 10 10 10 10 10 10 10 11 11",
            "0 0 0 0 0 0 0 -1 -1 -1 -1 -1 -1 -1 0 -1 0 0 -1 -1 -1 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1 -1 -1 0 0 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 0 -1 -1 -1 -1 -1",
            "1 0 0 0 0 0 1 1 0 0 0 0 0 0 1 1 1 0 1 0 1 0 1 1 1 0 0 0 0 0 0 0 0 1 0 1 0 0 0 1 0 1 1 0 0 0 0 0 1 0 1 1 0 0 0 0 0 0 0 1 0 0 1 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0",
            "0 1 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 0 0",
        } },
    };

    juce::String stepRow (const PatchMap& params, const char* field)
    {
        juce::StringArray row;
        for (int step = 0; step < ParameterIds::numSteps; ++step)
            row.add (juce::String ((int) params.at (ParameterIds::step (step, field))));
        return row.joinIntoString (" ");
    }
}

TEST (FactoryPresetGolden, MatchesIndependentlyComputedPresetsValueForValue)
{
    const auto presets = buildFactoryPresets();
    constexpr std::array<const char*, 6> fields { "noteClass", "octave", "gate", "accent", "slide", "tie" };

    for (const auto& golden : goldenPresets)
    {
        SCOPED_TRACE (golden.name);
        ASSERT_LT (golden.index, presets.size());
        const auto& preset = presets[golden.index];
        EXPECT_EQ (preset.name, golden.name);

        for (const auto& [id, value] : golden.values)
        {
            SCOPED_TRACE (id);
            ASSERT_EQ (preset.params.count (id), 1u);
            EXPECT_EQ (preset.params.at (id), value);   // exact: the same floats on every machine
        }

        for (size_t f = 0; f < fields.size(); ++f)
            EXPECT_EQ (stepRow (preset.params, fields[f]), juce::String (golden.stepRows[f])) << fields[f];
    }
}
