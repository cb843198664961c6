#include "plugin/KarvoAudioProcessor.h"
#include "params/ParamIds.h"
#include "presets/ApplyPatch.h"
#include "presets/GenreTable.h"
#include "presets/Randomizer.h"
#include "presets/ScaleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace
{
    const std::array<const char*, 8> lockIds { ParamId::osc1Locked, ParamId::osc2Locked, ParamId::masterLocked, ParamId::modLocked,
                                               ParamId::limiterLocked, ParamId::seqLocked, ParamId::subLocked, ParamId::filterLocked };

    const std::array<const char*, 4> rhythmFields { "gate", ParamId::accent, "slide", "tie" };
    const std::array<const char*, 2> melodyFields { "noteClass", "octave" };

    juce::int64 seedFor (int i)
    {
        return (juce::int64) i * 7919 * 1000003;
    }

    struct RandomizerFixture : ::testing::Test
    {
        KarvoAudioProcessor processor;
        juce::AudioProcessorValueTreeState& state = processor.getParameterState();
        std::vector<GenreProfile> genres = buildGenreTable();
        juce::Random random { 1 };
        int rebuilds = 0;
        Randomizer randomizer { state, random, genres, [this] { ++rebuilds; } };

        float plain (const juce::String& id) { return state.getRawParameterValue (id)->load(); }
        void setPlain (const juce::String& id, float value) { setPlainValue (*state.getParameter (id), value); }

        void lockAllBut (std::initializer_list<const char*> unlocked)
        {
            for (auto* id : lockIds)
            {
                const bool open = std::any_of (unlocked.begin(), unlocked.end(),
                                               [id] (const char* u) { return juce::String (u) == id; });
                setPlain (id, open ? 0.0f : 1.0f);
            }
        }

        void unlockAll()
        {
            for (auto* id : lockIds)
                setPlain (id, 0.0f);
        }

        std::map<juce::String, float> snapshot()
        {
            std::map<juce::String, float> values;
            for (auto* parameter : processor.getParameters())
            {
                auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
                values[ranged->getParameterID()] = ranged->getValue();
            }
            return values;
        }

        std::set<juce::String> changedSince (const std::map<juce::String, float>& before)
        {
            std::set<juce::String> changed;
            for (const auto& [id, value] : snapshot())
                if (before.at (id) != value)
                    changed.insert (id);
            return changed;
        }

        // A pattern the randomizer is unlikely to reproduce, so that writes show.
        void fillPattern()
        {
            for (int step = 0; step < ParamId::numSteps; ++step)
            {
                setPlain (ParamId::stepNoteClass (step), 11.0f);
                setPlain (ParamId::stepOctave (step), -2.0f);
                setPlain (ParamId::stepGate (step), 1.0f);
                setPlain (ParamId::stepAccent (step), 1.0f);
                setPlain (ParamId::stepSlide (step), 1.0f);
                setPlain (ParamId::stepTie (step), 1.0f);
            }
        }
    };

    bool isStepParameter (const juce::String& id, const char* field)
    {
        return id.startsWith ("s") && id.endsWith (juce::String ("_") + field);
    }
}

TEST_F (RandomizerFixture, EveryLockOnChangesNothingAndKeepsTheRoutes)
{
    lockAllBut ({});
    const auto before = snapshot();

    for (int genre = 0; genre < 5; ++genre)
        for (int mode = 0; mode < 3; ++mode)
            randomizer.randomize (static_cast<RandomizeMode> (mode), 1.0f, genre);

    EXPECT_TRUE (changedSince (before).empty());
    EXPECT_EQ (rebuilds, 0);
}

TEST_F (RandomizerFixture, EachLockProtectsItsPanel)
{
    struct Case { const char* lock; std::vector<juce::String> protectedIds; };
    const std::vector<Case> cases {
        { ParamId::masterLocked, { ParamId::decay, ParamId::accent, ParamId::slideTime } },
        { ParamId::filterLocked, { ParamId::filterACutoff, ParamId::filterBDrive, ParamId::osc1Route, ParamId::subRoute } },
        { ParamId::osc1Locked, { ParamId::osc1Enabled, ParamId::waveform, ParamId::osc1Decay, ParamId::osc1Level, ParamId::osc1Detune, ParamId::osc1Pan } },
        { ParamId::osc2Locked, { ParamId::osc2Enabled, ParamId::osc2Decay, ParamId::osc2Level, ParamId::osc2Detune, ParamId::osc2Pan } },
        { ParamId::subLocked, { ParamId::subEnabled, ParamId::subLevel, ParamId::subDecay, ParamId::subOctave } },
        { ParamId::limiterLocked, { ParamId::limiterThreshold } },
        { ParamId::seqLocked, { ParamId::swing, ParamId::stepGate (0), ParamId::stepNoteClass (0), ParamId::stepOctave (15), ParamId::stepTie (63) } },
        { ParamId::modLocked, { ParamId::routeTarget (0), ParamId::routeDepth (3), ParamId::lfoWaveform (0), ParamId::lfoSync (1), ParamId::envAttack (0), ParamId::envLoop (1) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lock);
        unlockAll();
        setPlain (c.lock, 1.0f);
        setPlain (ParamId::waveform, 3.0f);   // a wave the randomizer never draws
        const auto before = snapshot();

        for (int i = 0; i < 8; ++i)
            randomizer.randomize (RandomizeMode::both, 1.0f, i % 5);

        const auto changed = changedSince (before);
        for (const auto& id : c.protectedIds)
            EXPECT_EQ (changed.count (id), 0u) << id;
    }
}

TEST_F (RandomizerFixture, NeverTouchesTheUsersSetup)
{
    unlockAll();
    const auto before = snapshot();

    for (int i = 0; i < 40; ++i)
        randomizer.randomize (RandomizeMode::both, 1.0f, i % 5);

    const auto changed = changedSince (before);
    for (const auto& id : juce::StringArray { ParamId::tune, ParamId::volume, ParamId::phase, ParamId::osc2Phase, ParamId::osc2Waveform, ParamId::subWaveform, ParamId::subPan, ParamId::osc1Latency,
                      ParamId::osc2LatencySync, ParamId::seqRun, ParamId::seqSync, ParamId::seqRate, ParamId::seqBpm, ParamId::patternLength, ParamId::useFlats,
                      ParamId::keyOverrideEnabled, ParamId::breakpointX (0, 3), ParamId::lfoRetrigger (1), ParamId::lfoTriplet (0), ParamId::envSustain (0), ParamId::envSustain (1) })
        EXPECT_EQ (changed.count (id), 0u) << id;

    for (const auto& id : juce::StringArray { ParamId::decay, ParamId::filterACutoff, ParamId::osc1Pan, ParamId::subLevel, ParamId::limiterThreshold, ParamId::swing, ParamId::stepNoteClass (0), ParamId::stepGate (1) })
        EXPECT_EQ (changed.count (id), 1u) << id;
}

TEST_F (RandomizerFixture, RoutesAreRebuiltOnlyWhenModulationRuns)
{
    lockAllBut ({ ParamId::masterLocked });
    randomizer.randomize (RandomizeMode::both, 1.0f, 0);
    EXPECT_EQ (rebuilds, 0);

    lockAllBut ({ ParamId::modLocked });
    randomizer.randomize (RandomizeMode::both, 1.0f, 0);
    EXPECT_EQ (rebuilds, 1);
}

TEST_F (RandomizerFixture, ModesWriteOnlyTheirHalfOfThePattern)
{
    lockAllBut ({ ParamId::seqLocked });

    struct Case { int mode; const char* name; bool notes; bool rhythm; };
    const std::vector<Case> cases { { 0, "Melody", true, false }, { 1, "Rhythm", false, true }, { 2, "Both", true, true },
                                    { 7, "out of range means Both", true, true } };

    for (const auto& c : cases)
    {
        for (int genre = 0; genre < 5; ++genre)
        {
            SCOPED_TRACE (juce::String (c.name) + ", genre " + juce::String (genre));
            fillPattern();
            const auto before = snapshot();
            randomizer.randomize (static_cast<RandomizeMode> (c.mode), 1.0f, genre);
            const auto changed = changedSince (before);

            bool anyNote = false, anyRhythm = false;
            for (const auto& id : changed)
            {
                for (auto* field : melodyFields)
                    anyNote |= isStepParameter (id, field);
                for (auto* field : rhythmFields)
                    anyRhythm |= isStepParameter (id, field);
            }

            EXPECT_EQ (anyNote, c.notes);
            EXPECT_EQ (anyRhythm, c.rhythm);
        }
    }
}

TEST_F (RandomizerFixture, StepsPastThePatternLengthAreNeverTouched)
{
    lockAllBut ({ ParamId::seqLocked });
    setPlain (ParamId::patternLength, 16.0f);

    for (int genre = 0; genre < 5; ++genre)
    {
        SCOPED_TRACE (genre);
        fillPattern();
        const auto before = snapshot();
        randomizer.randomize (RandomizeMode::both, 1.0f, genre);

        bool anyBelow = false;
        for (const auto& id : changedSince (before))
        {
            if (! id.startsWith ("s") || ! id.containsChar ('_'))
                continue;

            const auto step = id.substring (1).getIntValue();
            EXPECT_LT (step, 16) << id;
            anyBelow = true;
        }
        EXPECT_TRUE (anyBelow);
    }
}

TEST_F (RandomizerFixture, RhythmKeepsTheGenresPulseButNotADownbeat)
{
    lockAllBut ({ ParamId::seqLocked });
    int downbeatRests = 0;

    for (int i = 0; i < 30; ++i)
    {
        random.setSeed (seedFor (i + 1));
        randomizer.randomize (RandomizeMode::rhythm, 1.0f, 3);   // Techno: pulse 5
        for (int step = 0; step < 64; step += 5)
            EXPECT_EQ (plain (ParamId::stepGate (step)), 1.0f) << step;

        randomizer.randomize (RandomizeMode::rhythm, 1.0f, 4);   // Deep House: no pulse, sparse gates
        downbeatRests += plain (ParamId::stepGate (0)) < 0.5f ? 1 : 0;
    }

    EXPECT_GT (downbeatRests, 0);
}

TEST_F (RandomizerFixture, KeyOverrideKeepsPerStepMelodiesInScale)
{
    // Without chromatic neighbours a per-step melody uses only the scale's
    // pitch classes: A minor pentatonic is A C D E G.
    auto inKey = buildGenreTable();
    inKey[0].chromaticProbability = 0.0f;
    Randomizer strict (state, random, inKey, {});

    lockAllBut ({ ParamId::seqLocked });
    setPlain (ParamId::keyOverrideEnabled, 1.0f);
    setPlain (ParamId::keyOverrideRoot, 9.0f);
    setPlain (ParamId::keyOverrideScale, 3.0f);

    const std::set<int> scale { 9, 0, 2, 4, 7 };
    std::set<int> used;

    for (int i = 0; i < 10; ++i)
    {
        random.setSeed (seedFor (i + 1));
        strict.randomize (RandomizeMode::melody, 1.0f, 0);
        for (int step = 0; step < ParamId::numSteps; ++step)
        {
            const auto note = (int) plain (ParamId::stepNoteClass (step));
            EXPECT_EQ (scale.count (note), 1u) << "step " << step << " note " << note;
            used.insert (note);
        }
    }
    EXPECT_EQ (used, scale);

    // With the genre's own chromatic colour every note is in key or a semitone away.
    for (int i = 0; i < 10; ++i)
    {
        randomizer.randomize (RandomizeMode::melody, 1.0f, 0);
        for (int step = 0; step < ParamId::numSteps; ++step)
        {
            const auto note = (int) plain (ParamId::stepNoteClass (step));
            EXPECT_TRUE (scale.count (note) || scale.count ((note + 1) % 12) || scale.count ((note + 11) % 12)) << note;
        }
    }
}

TEST_F (RandomizerFixture, ChordMelodiesStayOnTheChordsOfTheKey)
{
    // A chord block's notes are a chord built on a scale degree. With C major
    // and chords of root and fifth only, every note is a scale degree or its fifth.
    auto fifths = buildGenreTable();
    fifths[4].chords = { { 0, 7 } };
    Randomizer chords (state, random, fifths, {});

    lockAllBut ({ ParamId::seqLocked });
    setPlain (ParamId::keyOverrideEnabled, 1.0f);
    setPlain (ParamId::keyOverrideRoot, 0.0f);
    setPlain (ParamId::keyOverrideScale, 4.0f);   // Major Pentatonic: C D E G A

    const std::set<int> allowed { 0, 2, 4, 7, 9, 11 };   // the degrees and their fifths G A B D E
    for (int i = 0; i < 10; ++i)
    {
        random.setSeed (seedFor (i + 1));
        chords.randomize (RandomizeMode::melody, 1.0f, 4);
        for (int step = 0; step < ParamId::numSteps; ++step)
            EXPECT_EQ (allowed.count ((int) plain (ParamId::stepNoteClass (step))), 1u) << step;
    }
}

TEST_F (RandomizerFixture, AtLeastOneOscillatorStaysOn)
{
    lockAllBut ({ ParamId::osc2Locked });
    setPlain (ParamId::osc1Enabled, 0.0f);

    for (int i = 0; i < 60; ++i)
    {
        setPlain (ParamId::osc2Enabled, 0.0f);
        randomizer.randomize (RandomizeMode::both, 1.0f, i % 5);
        EXPECT_EQ (plain (ParamId::osc2Enabled), 1.0f);
        EXPECT_EQ (plain (ParamId::osc1Enabled), 0.0f);
    }

    // Both unlocked: whatever the draws, never both off.
    lockAllBut ({ ParamId::osc1Locked, ParamId::osc2Locked });
    for (int i = 0; i < 60; ++i)
    {
        randomizer.randomize (RandomizeMode::both, 1.0f, 0);
        EXPECT_TRUE (plain (ParamId::osc1Enabled) > 0.5f || plain (ParamId::osc2Enabled) > 0.5f);
    }
}

TEST_F (RandomizerFixture, FifthDetunesOnlyInScalesWithAFifth)
{
    lockAllBut ({ ParamId::osc1Locked, ParamId::osc2Locked });
    setPlain (ParamId::keyOverrideEnabled, 1.0f);

    struct Case { int scale; const char* name; bool fifths; };
    const std::vector<Case> cases { { 8, "Locrian", false }, { 10, "Hexatonic", false }, { 0, "Major", true }, { 9, "Blues", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setPlain (ParamId::keyOverrideScale, (float) c.scale);
        std::set<int> detunes;

        for (int i = 0; i < 80; ++i)
        {
            randomizer.randomize (RandomizeMode::both, 1.0f, 0);
            detunes.insert ((int) plain (ParamId::osc1Detune));
            detunes.insert ((int) plain (ParamId::osc2Detune));
        }

        const std::set<int> expected = c.fifths ? std::set<int> { -12, -7, 0, 7, 12 } : std::set<int> { -12, 0, 12 };
        EXPECT_EQ (detunes, expected);
    }
}

TEST_F (RandomizerFixture, BlendsByAmountInDrawOrder)
{
    // Only the master panel runs and the key override makes no draws, so the
    // first three draws are the targets of decay, accent and slide time.
    lockAllBut ({ ParamId::masterLocked });
    setPlain (ParamId::keyOverrideEnabled, 1.0f);
    setPlain (ParamId::decay, 1.0f);
    setPlain (ParamId::accent, 0.1f);
    setPlain (ParamId::slideTime, 200.0f);

    random.setSeed (seedFor (5));
    juce::Random peek (seedFor (5));
    const auto decayTarget = 0.2f + 0.2f * peek.nextFloat();     // Acid House decay 0.2..0.4
    const auto accentTarget = 0.5f + 0.25f * peek.nextFloat();   // 0.5..0.75
    const auto slideTarget = 40.0f + 50.0f * peek.nextFloat();   // 40..90

    randomizer.randomize (RandomizeMode::both, 0.5f, 0);

    EXPECT_NEAR (plain (ParamId::decay), 1.0f + (decayTarget - 1.0f) * 0.5f, 0.001f);
    EXPECT_NEAR (plain (ParamId::accent), 0.1f + (accentTarget - 0.1f) * 0.5f, 0.001f);
    EXPECT_NEAR (plain (ParamId::slideTime), 200.0f + (slideTarget - 200.0f) * 0.5f, 0.1f);
}

TEST (Randomizer, OutOfRangeGenreAndAmountFallBack)
{
    struct Run { int genre; float amount; };
    const auto finalState = [] (Run run)
    {
        KarvoAudioProcessor processor;
        auto genres = buildGenreTable();
        juce::Random random (seedFor (3));
        Randomizer randomizer (processor.getParameterState(), random, genres, {});
        randomizer.randomize (RandomizeMode::both, run.amount, run.genre);

        std::vector<float> values;
        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());
        return values;
    };

    const auto reference = finalState ({ 0, 1.0f });
    EXPECT_EQ (finalState ({ 5, 1.0f }), reference);
    EXPECT_EQ (finalState ({ -1, 1.0f }), reference);
    EXPECT_EQ (finalState ({ 0, 3.5f }), reference);
    EXPECT_NE (finalState ({ 3, 1.0f }), reference);
}

TEST (ScaleTable, ScalesByIndexAndChromaticBeyond)
{
    EXPECT_EQ (scaleIntervals (3), (std::vector<int> { 0, 3, 5, 7, 10 }));
    EXPECT_EQ (scaleIntervals (8), (std::vector<int> { 0, 1, 3, 5, 6, 8, 10 }));
    EXPECT_EQ (scaleIntervals (11).size(), 12u);
    EXPECT_EQ (scaleIntervals (40).size(), 12u);
}

// Which lock protects a control changed without changing a single draw: with
// every panel unlocked, a seed gives exactly the values it gave before, down
// to the last bit of every parameter (digests taken before the change).
TEST (Randomizer, UnlockedRunsGiveExactlyTheValuesTheyGaveBeforeTheLocksFollowedThePanels)
{
    struct Case { int genre; juce::int64 seed; RandomizeMode mode; float amount; const char* digest; };
    const Case cases[] = {
        { 0, 87109261327, RandomizeMode::both, 1.0f, "28f001e8e7e274ff" },
        { 2, 95028285084, RandomizeMode::melody, 0.6f, "b7fab54d3c22c1f3" },
        { 4, 424242, RandomizeMode::rhythm, 1.0f, "627e6c552e2d7f9c" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.genre);
        KarvoAudioProcessor processor;
        processor.seedRandomizer (c.seed);
        processor.randomize (c.mode, c.amount, c.genre);
        processor.randomize (c.mode, c.amount, (c.genre + 1) % 5);

        juce::MemoryOutputStream values;
        for (auto* parameter : processor.getParameters())
            values.writeFloat (parameter->getValue());
        const auto digest = values.getMemoryBlock().toBase64Encoding().hashCode64();
        EXPECT_EQ (juce::String::toHexString (digest), c.digest);
    }
}
