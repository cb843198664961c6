#include "ProcessorHarness.h"

// The route list as the processor keeps it: built from the route slots, edited
// by knobs, and applied to the sound.

using namespace ProcessorHarness;

namespace
{
    struct ModulationProcessor : ::testing::Test
    {
        KarvoAudioProcessor processor;

        std::vector<ModRoute> routesOf (const juce::String& target) { return processor.getRoutesForTarget (target); }
    };
}

TEST_F (ModulationProcessor, StartsWithoutRoutes)
{
    for (int i = 1; i < 30; ++i)
        EXPECT_TRUE (routesOf (ModulationTargets::ids[(size_t) i]).empty());
}

TEST_F (ModulationProcessor, SlotSyncReplacesOnlyTheRoutesOfItsSource)
{
    processor.toggleModRoute (0, "volume");
    processor.toggleModRoute (1, "volume");
    setPlain (processor, "modRoute0Target", 3);
    setPlain (processor, "modRoute0Depth", -0.5f);
    processor.syncModRoutesFromParameters();

    const auto cutoff = routesOf ("filterACutoff");
    ASSERT_EQ (cutoff.size(), 1u);
    EXPECT_EQ (cutoff[0].source, 0);
    EXPECT_FLOAT_EQ (cutoff[0].depth, -0.5f);

    // Every source takes exactly what its slot says: the dragged routes are gone,
    // including LFO 2's, whose slot names no target.
    EXPECT_TRUE (routesOf ("volume").empty());
}

TEST_F (ModulationProcessor, KnobEditsToggleAndClampRoutes)
{
    EXPECT_TRUE (processor.toggleModRoute (3, "filterACutoff"));
    ASSERT_EQ (routesOf ("filterACutoff").size(), 1u);
    EXPECT_FLOAT_EQ (routesOf ("filterACutoff")[0].depth, 0.3f);

    processor.setModRouteDepth (3, "filterACutoff", 4.0f);
    EXPECT_FLOAT_EQ (routesOf ("filterACutoff")[0].depth, 1.0f);

    EXPECT_FALSE (processor.toggleModRoute (3, "filterACutoff"));
    EXPECT_TRUE (routesOf ("filterACutoff").empty());

    processor.toggleModRoute (2, "osc1Latency");
    processor.removeModRoute (2, "osc1Latency");
    EXPECT_TRUE (routesOf ("osc1Latency").empty());
}

TEST_F (ModulationProcessor, ModulatedValueFollowsTheSources)
{
    processor.toggleModRoute (0, "volume");
    struct Case { std::array<float, 4> sources; float expected; };
    const Case cases[] = {
        { { 1, 0, 0, 0 }, 0.95f },
        { { -1, 0, 0, 0 }, 0.65f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (processor.getModulatedValue ("volume", 0.8f, c.sources), c.expected, 1.0e-5f);

    EXPECT_FLOAT_EQ (processor.getModulatedValue ("tune", 3.0f, { 1, 1, 1, 1 }), 3.0f);
    EXPECT_FLOAT_EQ (processor.getModulatedValue ("noSuchParameter", 3.0f, { 1, 1, 1, 1 }), 3.0f);
}

TEST_F (ModulationProcessor, AnIdleEnvelopeRoutedToVolumeLowersTheOutput)
{
    setPlain (processor, "waveform", 2);
    setPlain (processor, "osc1Route", 0);
    setPlain (processor, "volume", 1);
    setPlain (processor, "limiterThreshold", 0);
    processor.prepareToPlay (44100.0, 2048);
    const float plainPeak = render (processor, 2048, noteOn (57, 127)).getMagnitude (0, 1500, 548);

    KarvoAudioProcessor routed;
    for (auto* id : { "waveform", "osc1Route", "volume", "limiterThreshold" })
        setPlain (routed, id, plain (processor, id));
    setPlain (routed, "modRoute2Target", ModulationTargets::indexOf ("volume"));
    setPlain (routed, "modRoute2Depth", 1.0f);
    routed.syncModRoutesFromParameters();
    routed.prepareToPlay (44100.0, 2048);

    // The envelope is idle during the first block (-1): volume 1 ramps down to 0.5.
    const float routedPeak = render (routed, 2048, noteOn (57, 127)).getMagnitude (0, 1500, 548);
    EXPECT_NEAR (routedPeak / plainPeak, 0.5f, 0.01f);
    EXPECT_EQ (routed.getPublishedValues().modSourceValues[2].load(), -1.0f);
}

TEST_F (ModulationProcessor, RestoringAStateRebuildsTheRoutesFromItsSlots)
{
    KarvoAudioProcessor saved;
    setPlain (saved, "modRoute2Target", 3);
    setPlain (saved, "modRoute2Depth", 0.6f);
    juce::MemoryBlock state;
    saved.getStateInformation (state);

    processor.toggleModRoute (2, "volume");
    processor.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_TRUE (routesOf ("volume").empty());
    const auto cutoff = routesOf ("filterACutoff");
    ASSERT_EQ (cutoff.size(), 1u);
    EXPECT_EQ (cutoff[0].source, 2);
    EXPECT_FLOAT_EQ (cutoff[0].depth, 0.6f);

    // A rejected blob changes no parameter but still leaves the routes as the slots say.
    processor.toggleModRoute (0, "volume");
    const char garbage[] = "VC2!\x05\x00\x00\x00<bad";
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    EXPECT_TRUE (routesOf ("volume").empty());
    EXPECT_EQ (routesOf ("filterACutoff").size(), 1u);
}

TEST_F (ModulationProcessor, PresetsAndTheBlankPatchRebuildTheRoutes)
{
    const auto& presets = processor.getFactoryPresets();
    const auto afro = std::find_if (presets.begin(), presets.end(),
                                    [] (const FactoryPreset& p) { return p.genre == "Afro House"; });
    ASSERT_NE (afro, presets.end());

    processor.toggleModRoute (3, "volume");
    processor.applyPatch (*afro);
    const auto pan = routesOf ("osc2Pan");
    ASSERT_EQ (pan.size(), 1u);
    EXPECT_EQ (pan[0].source, 0);
    EXPECT_NEAR (pan[0].depth, 0.35f, 1.0e-6f);

    processor.resetToBlankPatch();
    for (int i = 1; i < 30; ++i)
        EXPECT_TRUE (routesOf (ModulationTargets::ids[(size_t) i]).empty());
    EXPECT_EQ (plain (processor, "osc1Enabled"), 1.0f);
    EXPECT_EQ (plain (processor, "s2_gate"), 1.0f);
    EXPECT_EQ (plain (processor, "s3_gate"), 0.0f);
}
