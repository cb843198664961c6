#include "plugin/KarvoAudioProcessor.h"
#include "params/ParamIds.h"
#include "presets/GenreTable.h"
#include "presets/Randomizer.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

// Reference outcomes printed by tests/golden/randomizer.py, which replays the
// randomizer's draw order on an independent juce::Random. With every panel
// unlocked and the key override off the draws do not depend on the current
// values, so the integer results of a call on a fresh processor are fixed by
// the seed; the pattern comes last and so shows a draw out of order anywhere.

namespace
{
    struct GoldenRun
    {
        const char* name;
        int genre;
        juce::int64 seed;
        float amount;
        int mode;
        std::vector<std::pair<juce::String, int>> values;
        std::array<const char*, 6> stepRows;   // noteClass, octave, gate, accent, slide, tie for steps 0..63
    };

    const std::vector<GoldenRun> goldenRuns {
        { "Acid House, full amount", 0, 87109261327, 1.0f, 2, {
            { ParamId::waveform, 0 }, { ParamId::osc1Route, 1 }, { ParamId::osc2Route, 1 }, { ParamId::subRoute, 1 },
            { ParamId::osc1Enabled, 1 }, { ParamId::osc2Enabled, 0 }, { ParamId::osc1Detune, 12 }, { ParamId::osc2Detune, 7 },
            { ParamId::subEnabled, 0 }, { ParamId::subOctave, 1 }, { ParamId::routeTarget (0), 4 }, { ParamId::routeTarget (1), 4 },
            { ParamId::routeTarget (2), 0 }, { ParamId::routeTarget (3), 0 }, { ParamId::lfoWaveform (0), 1 }, { ParamId::lfoSync (0), 1 },
            { ParamId::lfoSyncRate (0), 5 }, { ParamId::envLoop (0), 0 }, { ParamId::lfoWaveform (1), 5 }, { ParamId::lfoSync (1), 0 },
            { ParamId::lfoSyncRate (1), 9 }, { ParamId::envLoop (1), 0 },
          }, {
            "8 10 7 3 5 10 7 1 2 2 10 5 3 1 8 5 3 5 8 11 10 5 10 1 5 5 9 8 8 4 9 8 8 1 5 1 8 0 2 0 8 9 10 8 4 5 4 5 4 3 4 8 8 4 4 1 4 5 8 8 8 8 5 3",
            "0 1 -1 0 2 0 0 1 0 0 0 0 0 1 0 0 -1 0 0 0 -1 1 -1 0 0 0 0 0 0 0 2 0 2 0 0 0 0 0 0 2 0 0 0 2 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0 -1",
            "1 0 1 1 1 1 1 1 1 1 1 1 1 0 1 1 0 1 1 1 1 1 1 0 1 1 0 1 1 1 1 0 1 1 1 1 1 0 1 1 1 1 0 1 0 1 1 1 1 1 1 1 0 1 1 1 0 1 1 1 1 0 1 0",
            "0 0 0 0 1 1 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 0 1 1 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0",
            "0 0 0 0 1 1 0 0 1 0 0 1 1 0 0 0 0 0 1 0 0 0 1 0 0 1 0 0 0 0 1 0 0 1 0 0 0 0 1 1 0 0 0 0 0 1 0 1 1 0 0 1 0 1 0 0 0 1 0 0 1 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 0 0",
        } },
        { "Afro House, amount 0.6", 2, 95028285084, 0.6f, 2, {
            { ParamId::waveform, 1 }, { ParamId::osc1Route, 1 }, { ParamId::osc2Route, 2 }, { ParamId::subRoute, 2 },
            { ParamId::osc1Enabled, 1 }, { ParamId::osc2Enabled, 1 }, { ParamId::osc1Detune, 7 }, { ParamId::osc2Detune, 7 },
            { ParamId::subEnabled, 0 }, { ParamId::subOctave, 1 }, { ParamId::routeTarget (0), 23 }, { ParamId::routeTarget (1), 0 },
            { ParamId::routeTarget (2), 0 }, { ParamId::routeTarget (3), 0 }, { ParamId::lfoWaveform (0), 2 }, { ParamId::lfoSync (0), 1 },
            { ParamId::lfoSyncRate (0), 10 }, { ParamId::envLoop (0), 0 }, { ParamId::lfoWaveform (1), 0 }, { ParamId::lfoSync (1), 1 },
            { ParamId::lfoSyncRate (1), 9 }, { ParamId::envLoop (1), 0 },
          }, {
            "8 1 4 0 4 8 1 0 4 1 8 8 8 1 4 0 1 4 4 0 1 1 1 4 1 0 0 0 4 0 8 0 1 0 4 0 4 0 0 1 4 1 1 0 0 0 0 0 1 8 8 0 0 1 0 1 2 2 4 2 0 0 0 7",
            "0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 1 1 1 1 1 0 0 1 0 1 0 1 1 1 0 1 0 1 1 0 1 1 0 1 0 1 0 1 0 1 0 1 0 1 1 1 1 0 0 1 1 0 0 0 1 1 0 1 1 1 0 1 0 1 1 1 1 1 0 1 1",
            "1 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        } },
        { "Techno, full amount", 3, 102947308841, 1.0f, 2, {
            { ParamId::waveform, 0 }, { ParamId::osc1Route, 2 }, { ParamId::osc2Route, 1 }, { ParamId::subRoute, 1 },
            { ParamId::osc1Enabled, 1 }, { ParamId::osc2Enabled, 0 }, { ParamId::osc1Detune, -7 }, { ParamId::osc2Detune, 0 },
            { ParamId::subEnabled, 0 }, { ParamId::subOctave, 1 }, { ParamId::routeTarget (0), 9 }, { ParamId::routeTarget (1), 0 },
            { ParamId::routeTarget (2), 3 }, { ParamId::routeTarget (3), 12 }, { ParamId::lfoWaveform (0), 3 }, { ParamId::lfoSync (0), 0 },
            { ParamId::lfoSyncRate (0), 9 }, { ParamId::envLoop (0), 1 }, { ParamId::lfoWaveform (1), 0 }, { ParamId::lfoSync (1), 1 },
            { ParamId::lfoSyncRate (1), 9 }, { ParamId::envLoop (1), 1 },
          }, {
            "0 10 0 11 11 5 6 1 6 4 4 1 3 4 4 1 1 10 0 11 1 5 1 11 8 5 5 10 6 6 3 5 11 3 3 3 10 0 11 3 7 6 11 5 8 4 5 9 11 11 3 9 8 9 3 9 8 8 6 6 9 1 6 9",
            "0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1 1 0 1 1 1 0 1 1 1 1 1 1 0 1 1 1 1 1 1 1 0 0 1 0 1 1 1 1 1 1 1 1 0 0 1 1 0 0 1 1 0 1 1 1 1 1 0 1",
            "0 0 0 0 0 0 1 0 0 0 1 1 1 0 1 0 0 0 1 1 0 0 0 0 0 1 1 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1",
            "0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
            "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        } },
    };
}

TEST (RandomizerGolden, MatchesIndependentlyReplayedDraws)
{
    const std::array<juce::String (*) (int), 6> fields { ParamId::stepNoteClass, ParamId::stepOctave, ParamId::stepGate,
                                                   ParamId::stepAccent, ParamId::stepSlide, ParamId::stepTie };
    const auto genres = buildGenreTable();

    for (const auto& run : goldenRuns)
    {
        SCOPED_TRACE (run.name);
        KarvoAudioProcessor processor;
        auto& state = processor.getParameterState();
        juce::Random random (run.seed);
        Randomizer (state, random, genres, {}).randomize (static_cast<RandomizeMode> (run.mode), run.amount, run.genre);

        const auto value = [&state] (const juce::String& id) { return (int) state.getRawParameterValue (id)->load(); };

        for (const auto& [id, expected] : run.values)
            EXPECT_EQ (value (id), expected) << id;

        for (size_t f = 0; f < fields.size(); ++f)
        {
            juce::StringArray row;
            for (int step = 0; step < ParamId::numSteps; ++step)
                row.add (juce::String (value (fields[f] (step))));

            EXPECT_EQ (row.joinIntoString (" "), juce::String (run.stepRows[f])) << "field " << f;
        }
    }
}
