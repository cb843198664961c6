#include "presets/FactoryPresetTable.h"
#include "params/ParamIds.h"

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
        std::vector<std::pair<juce::String, float>> values;
        std::array<const char*, 6> stepRows;   // noteClass, octave, gate, accent, slide, tie for steps 0..63
    };

    const std::vector<GoldenPreset> goldenPresets {
        { 0, "303 Classic 16", {  // seed 1, length 16
            { ParamId::waveform, 0.0f },
            { ParamId::decay, 0.346390665f },
            { ParamId::accent, 0.718021631f },
            { ParamId::slideTime, 58.7774048f },
            { ParamId::filterACutoff, 428.006683f },
            { ParamId::filterAResonance, 0.822829127f },
            { ParamId::filterAEnvMod, 0.693005323f },
            { ParamId::filterADecay, 0.289071351f },
            { ParamId::filterADrive, 0.304788888f },
            { ParamId::filterBCutoff, 410.09137f },
            { ParamId::filterBResonance, 0.76808393f },
            { ParamId::filterBEnvMod, 0.779399514f },
            { ParamId::filterBDecay, 0.170643181f },
            { ParamId::filterBDrive, 0.257531047f },
            { ParamId::osc1Decay, 0.220214099f },
            { ParamId::osc2Decay, 0.195915833f },
            { ParamId::subLevel, 0.809711635f },
            { ParamId::subDecay, 0.176209241f },
            { ParamId::seqBpm, 127.052216f },
            { ParamId::swing, 0.148062989f },
            { ParamId::routeTarget (0), 0.0f },
            { ParamId::routeTarget (1), 0.0f },
            { ParamId::routeTarget (2), 0.0f },
            { ParamId::routeTarget (3), 0.0f },
          }, {
            "7 0 3 3 3 5 5 7 10 3 3 7 7 7 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3",
            "0 2 0 0 0 1 1 2 1 0 0 1 1 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 0 0 1 0 1 1 1 0 1 0 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 1 0 0 0 0 0 0 0 0 1 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 1 0 0 1 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 1 1 0 0 0 1",
        } },
        { 4, "Chicago Warehouse 64", {  // seed 5, length 64
            { ParamId::waveform, 0.0f },
            { ParamId::decay, 0.331164867f },
            { ParamId::accent, 0.548477232f },
            { ParamId::slideTime, 48.5584869f },
            { ParamId::filterACutoff, 329.590302f },
            { ParamId::filterAResonance, 0.841081321f },
            { ParamId::filterAEnvMod, 0.654269278f },
            { ParamId::filterADecay, 0.255582839f },
            { ParamId::filterADrive, 0.486494005f },
            { ParamId::filterBCutoff, 523.363403f },
            { ParamId::filterBResonance, 0.860605359f },
            { ParamId::filterBEnvMod, 0.599447489f },
            { ParamId::filterBDecay, 0.107830673f },
            { ParamId::filterBDrive, 0.542371869f },
            { ParamId::osc1Decay, 0.256195039f },
            { ParamId::osc2Decay, 0.138913587f },
            { ParamId::subLevel, 0.728096724f },
            { ParamId::subDecay, 0.265914321f },
            { ParamId::seqBpm, 127.185562f },
            { ParamId::swing, 0.111396648f },
            { ParamId::lfoWaveform (0), 4.0f },
            { ParamId::lfoSync (0), 1.0f },
            { ParamId::lfoRateHz (0), 1.69790602f },
            { ParamId::lfoSyncRate (0), 5.0f },
            { ParamId::routeTarget (0), 15.0f },
            { ParamId::routeDepth (0), 0.341026127f },
            { ParamId::lfoWaveform (1), 1.0f },
            { ParamId::lfoSync (1), 0.0f },
            { ParamId::lfoRateHz (1), 2.86620522f },
            { ParamId::lfoSyncRate (1), 5.0f },
            { ParamId::routeTarget (1), 4.0f },
            { ParamId::routeDepth (1), 0.451222301f },
            { ParamId::routeTarget (2), 0.0f },
            { ParamId::routeTarget (3), 0.0f },
          }, {
            "0 5 5 0 3 3 7 7 3 3 7 7 10 10 3 7 7 7 7 0 0 3 3 3 0 0 0 0 0 0 0 4 4 4 5 5 0 0 0 0 7 10 10 0 4 10 10 10 10 6 1 3 10 5 6 3 5 7 7 0 5 0 0 7",
            "2 0 0 0 0 0 0 0 2 2 0 0 -1 -1 1 2 2 2 0 0 0 2 2 2 -1 -1 0 0 0 0 0 -1 -1 -1 -1 2 0 1 1 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 2 0 -1 2 0 0 0 0 0",
            "1 1 0 1 1 0 1 1 1 0 1 1 1 1 1 1 0 0 1 1 0 1 0 0 1 0 1 0 0 0 1 1 0 0 1 1 1 1 0 1 1 1 1 1 1 1 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1 0 1",
            "1 1 0 1 0 0 1 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 1 0 0 0 0 1 1 0 0 0 0 0 0 0 1 0 1 0 0 1 0 0 0 0 1 1 0 0 0",
            "1 1 0 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 1 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0",
        } },
        { 12, "Shuffled Roots 16", {  // seed 2001, length 16
            { ParamId::waveform, 0.0f },
            { ParamId::decay, 0.333503604f },
            { ParamId::accent, 0.45665881f },
            { ParamId::slideTime, 71.1831284f },
            { ParamId::filterACutoff, 719.677124f },
            { ParamId::filterAResonance, 0.498628974f },
            { ParamId::filterAEnvMod, 0.349988103f },
            { ParamId::filterADecay, 0.394818813f },
            { ParamId::filterADrive, 0.11029397f },
            { ParamId::filterBCutoff, 569.138123f },
            { ParamId::filterBResonance, 0.390676916f },
            { ParamId::filterBEnvMod, 0.152255237f },
            { ParamId::filterBDecay, 0.364393383f },
            { ParamId::filterBDrive, 0.140538141f },
            { ParamId::osc1Decay, 0.410671622f },
            { ParamId::osc2Decay, 0.494797468f },
            { ParamId::subLevel, 0.702274024f },
            { ParamId::subDecay, 0.378753185f },
            { ParamId::seqBpm, 120.953011f },
            { ParamId::swing, 0.453188002f },
            { ParamId::lfoWaveform (0), 1.0f },
            { ParamId::lfoSync (0), 0.0f },
            { ParamId::lfoRateHz (0), 0.119999997f },
            { ParamId::lfoSyncRate (0), 5.0f },
            { ParamId::routeTarget (0), 23.0f },
            { ParamId::routeDepth (0), 0.349999994f },
            { ParamId::routeTarget (1), 0.0f },
            { ParamId::routeTarget (2), 0.0f },
            { ParamId::routeTarget (3), 0.0f },
          }, {
            "3 8 0 8 8 0 0 0 8 8 0 3 8 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 1 0 1 0 0 1 0 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        } },
        { 20, "Concrete Pulse 32", {  // seed 3003, length 32
            { ParamId::waveform, 0.0f },
            { ParamId::decay, 0.0697236061f },
            { ParamId::accent, 0.624952197f },
            { ParamId::slideTime, 24.7923012f },
            { ParamId::filterACutoff, 428.433655f },
            { ParamId::filterAResonance, 0.706599414f },
            { ParamId::filterAEnvMod, 0.726335526f },
            { ParamId::filterADecay, 0.087974146f },
            { ParamId::filterADrive, 0.71369946f },
            { ParamId::filterBCutoff, 165.546326f },
            { ParamId::filterBResonance, 0.681343436f },
            { ParamId::filterBEnvMod, 0.475398481f },
            { ParamId::filterBDecay, 0.114931121f },
            { ParamId::filterBDrive, 0.52061522f },
            { ParamId::osc1Decay, 0.111945421f },
            { ParamId::osc2Decay, 0.107868597f },
            { ParamId::subLevel, 0.757747769f },
            { ParamId::subDecay, 0.169926614f },
            { ParamId::seqBpm, 137.659729f },
            { ParamId::swing, 0.00331455772f },
            { ParamId::routeTarget (0), 0.0f },
            { ParamId::routeTarget (1), 0.0f },
            { ParamId::envLoop (0), 1.0f },
            { ParamId::envAttack (0), 0.00999999978f },
            { ParamId::envDecay (0), 0.150000006f },
            { ParamId::envSustain (0), 0.0f },
            { ParamId::envRelease (0), 0.0500000007f },
            { ParamId::routeTarget (2), 3.0f },
            { ParamId::routeDepth (2), 0.400000006f },
            { ParamId::envLoop (1), 0.0f },
            { ParamId::envAttack (1), 0.00556551805f },
            { ParamId::envDecay (1), 0.742181599f },
            { ParamId::envSustain (1), 0.420059115f },
            { ParamId::envRelease (1), 0.777198672f },
            { ParamId::routeTarget (3), 7.0f },
            { ParamId::routeDepth (3), 0.23622556f },
          }, {
            "1 1 0 1 2 3 0 1 0 1 0 0 0 3 3 1 0 2 3 3 6 7 1 0 3 6 11 6 3 3 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
            "0 1 1 0 0 0 0 0 0 0 0 1 0 0 1 0 0 0 0 0 0 1 0 1 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 0 0 0 1 0 1 0 0 0 0 0 0 0 0 1 0 1 0 0 1 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        } },
        { 29, "Deep Blue 64", {  // seed 4006, length 64
            { ParamId::waveform, 0.0f },
            { ParamId::decay, 0.251584381f },
            { ParamId::accent, 0.419355899f },
            { ParamId::slideTime, 99.5875015f },
            { ParamId::filterACutoff, 876.565918f },
            { ParamId::filterAResonance, 0.397792399f },
            { ParamId::filterAEnvMod, 0.205692679f },
            { ParamId::filterADecay, 0.638058484f },
            { ParamId::filterADrive, 0.0555592105f },
            { ParamId::filterBCutoff, 479.603516f },
            { ParamId::filterBResonance, 0.270128369f },
            { ParamId::filterBEnvMod, 0.218284085f },
            { ParamId::filterBDecay, 0.46944195f },
            { ParamId::filterBDrive, 0.0143535575f },
            { ParamId::osc1Decay, 0.569157898f },
            { ParamId::osc2Decay, 0.533639491f },
            { ParamId::subLevel, 0.492817819f },
            { ParamId::subDecay, 0.40428561f },
            { ParamId::seqBpm, 123.673073f },
            { ParamId::swing, 0.347848117f },
            { ParamId::lfoWaveform (0), 0.0f },
            { ParamId::lfoSync (0), 0.0f },
            { ParamId::lfoRateHz (0), 0.0799999982f },
            { ParamId::lfoSyncRate (0), 5.0f },
            { ParamId::routeTarget (0), 3.0f },
            { ParamId::routeDepth (0), 0.25f },
            { ParamId::routeTarget (1), 0.0f },
            { ParamId::routeTarget (2), 0.0f },
            { ParamId::envLoop (1), 1.0f },
            { ParamId::envAttack (1), 0.0357297882f },
            { ParamId::envDecay (1), 0.904825926f },
            { ParamId::envSustain (1), 0.00292135379f },
            { ParamId::envRelease (1), 0.178209975f },
            { ParamId::routeTarget (3), 12.0f },
            { ParamId::routeDepth (3), 0.348752469f },
          }, {
            "7 7 7 7 7 7 5 5 5 5 5 5 5 5 5 7 5 5 5 5 7 7 7 5 2 2 2 2 2 2 2 2 2 7 7 7 7 7 7 9 9 10 7 7 7 7 7 7 7 7 5 10 10 10 10 10 10 10 10 10 10 10 11 11",
            "0 0 0 0 0 0 0 -1 -1 -1 -1 -1 -1 -1 0 -1 0 0 -1 -1 -1 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1 -1 -1 0 0 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 0 -1 -1 -1 -1 -1",
            "1 0 0 0 0 0 1 1 0 0 0 0 0 0 1 1 1 0 1 0 1 0 1 1 1 0 0 0 0 0 0 0 0 1 0 1 0 0 0 1 0 1 1 0 0 0 0 0 1 0 1 1 0 0 0 0 0 0 0 1 0 0 1 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0",
            "0 1 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 0 0",
        } },
    };

    juce::String stepRow (const PatchMap& params, juce::String (*field) (int))
    {
        juce::StringArray row;
        for (int step = 0; step < ParamId::numSteps; ++step)
            row.add (juce::String ((int) params.at (field (step))));
        return row.joinIntoString (" ");
    }
}

TEST (FactoryPresetGolden, MatchesIndependentlyComputedPresetsValueForValue)
{
    const auto presets = buildFactoryPresets();
    const std::array<juce::String (*) (int), 6> fields { ParamId::stepNoteClass, ParamId::stepOctave, ParamId::stepGate,
                                                   ParamId::stepAccent, ParamId::stepSlide, ParamId::stepTie };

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
            EXPECT_EQ (stepRow (preset.params, fields[f]), juce::String (golden.stepRows[f])) << "field " << f;
    }
}
