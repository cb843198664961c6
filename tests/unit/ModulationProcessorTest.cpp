#include "ProcessorHarness.h"
#include "params/ParamIds.h"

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
    // Second routes of a source live outside the slots.
    processor.toggleModRoute (0, ParamId::tune);
    processor.toggleModRoute (0, ParamId::volume);
    processor.toggleModRoute (1, ParamId::volume);
    setPlain (processor, ParamId::routeTarget (1), 0);
    setPlain (processor, ParamId::routeTarget (0), 3);
    setPlain (processor, ParamId::routeDepth (0), -0.5f);
    processor.syncModRoutesFromParameters();

    const auto cutoff = routesOf (ParamId::filterACutoff);
    ASSERT_EQ (cutoff.size(), 1u);
    EXPECT_EQ (cutoff[0].source, 0);
    EXPECT_FLOAT_EQ (cutoff[0].depth, -0.5f);

    // Every source takes exactly what its slot says: the dragged routes are gone,
    // including LFO 2's, whose slot names no target.
    EXPECT_TRUE (routesOf (ParamId::volume).empty());
    EXPECT_TRUE (routesOf (ParamId::tune).empty());
}

TEST_F (ModulationProcessor, KnobEditsToggleAndClampRoutes)
{
    EXPECT_TRUE (processor.toggleModRoute (3, ParamId::filterACutoff));
    ASSERT_EQ (routesOf (ParamId::filterACutoff).size(), 1u);
    EXPECT_FLOAT_EQ (routesOf (ParamId::filterACutoff)[0].depth, 0.3f);

    processor.setModRouteDepth (3, ParamId::filterACutoff, 4.0f);
    EXPECT_FLOAT_EQ (routesOf (ParamId::filterACutoff)[0].depth, 1.0f);

    EXPECT_FALSE (processor.toggleModRoute (3, ParamId::filterACutoff));
    EXPECT_TRUE (routesOf (ParamId::filterACutoff).empty());

    // A knob that is no modulation target takes no route.
    EXPECT_FALSE (processor.toggleModRoute (2, ParamId::osc1Latency));
    EXPECT_TRUE (routesOf (ParamId::osc1Latency).empty());
}

TEST_F (ModulationProcessor, ModulatedValueFollowsTheSources)
{
    processor.toggleModRoute (0, ParamId::volume);
    struct Case { std::array<float, 4> sources; float expected; };
    const Case cases[] = {
        { { 1, 0, 0, 0 }, 0.95f },
        { { -1, 0, 0, 0 }, 0.65f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (processor.getModulatedValue (ParamId::volume, 0.8f, c.sources), c.expected, 1.0e-5f);

    EXPECT_FLOAT_EQ (processor.getModulatedValue (ParamId::tune, 3.0f, { 1, 1, 1, 1 }), 3.0f);
    EXPECT_FLOAT_EQ (processor.getModulatedValue ("noSuchParameter", 3.0f, { 1, 1, 1, 1 }), 3.0f);
}

TEST_F (ModulationProcessor, AnIdleEnvelopeRoutedToVolumeLowersTheOutput)
{
    setPlain (processor, ParamId::waveform, 2);
    setPlain (processor, ParamId::osc1Route, 0);
    setPlain (processor, ParamId::volume, 1);
    setPlain (processor, ParamId::limiterThreshold, 0);
    processor.prepareToPlay (44100.0, 2048);
    const float plainPeak = render (processor, 2048, noteOn (57, 127)).getMagnitude (0, 1500, 548);

    KarvoAudioProcessor routed;
    for (auto* id : { ParamId::waveform, ParamId::osc1Route, ParamId::volume, ParamId::limiterThreshold })
        setPlain (routed, id, plain (processor, id));
    setPlain (routed, ParamId::routeTarget (2), ModulationTargets::indexOf (ParamId::volume));
    setPlain (routed, ParamId::routeDepth (2), 1.0f);
    setPlain (routed, ParamId::envAttack (0), 3.0f);
    routed.syncModRoutesFromParameters();
    routed.prepareToPlay (44100.0, 2048);

    // The note starts the envelope's slow attack: it stays near idle (-1) over
    // the block, so volume 1 glides down towards 0.5. The target moves a little
    // at every control point and each move starts a new 20 ms ramp, so the
    // glide is slower than one ramp and the window still sees some of it.
    const float routedPeak = render (routed, 2048, noteOn (57, 127)).getMagnitude (0, 1500, 548);
    EXPECT_GT (routedPeak / plainPeak, 0.5f);
    EXPECT_LT (routedPeak / plainPeak, 0.65f);
    EXPECT_LT (routed.getPublishedValues().modSourceValues[2].load(), -0.95f);
}

TEST_F (ModulationProcessor, RestoringAStateReplacesTheRoutesByItsOwn)
{
    KarvoAudioProcessor saved;
    setPlain (saved, ParamId::routeTarget (2), 3);
    setPlain (saved, ParamId::routeDepth (2), 0.6f);
    saved.syncModRoutesFromParameters();
    juce::MemoryBlock state;
    saved.getStateInformation (state);

    processor.toggleModRoute (2, ParamId::volume);
    processor.setStateInformation (state.getData(), (int) state.getSize());

    // The restored routes replace the one the knob had made.
    EXPECT_TRUE (routesOf (ParamId::volume).empty());
    const auto cutoff = routesOf (ParamId::filterACutoff);
    ASSERT_EQ (cutoff.size(), 1u);
    EXPECT_EQ (cutoff[0].source, 2);
    EXPECT_FLOAT_EQ (cutoff[0].depth, 0.6f);

    // A rejected blob changes nothing, the routes included.
    processor.toggleModRoute (0, ParamId::volume);
    const char garbage[] = "VC2!\x05\x00\x00\x00<bad";
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    EXPECT_EQ (routesOf (ParamId::volume).size(), 1u);
    EXPECT_EQ (routesOf (ParamId::filterACutoff).size(), 1u);
}

TEST_F (ModulationProcessor, PresetsAndTheBlankPatchRebuildTheRoutes)
{
    const auto& presets = processor.getFactoryPresets();
    const auto afro = std::find_if (presets.begin(), presets.end(),
                                    [] (const FactoryPreset& p) { return p.genre == "Afro House"; });
    ASSERT_NE (afro, presets.end());

    processor.toggleModRoute (3, ParamId::volume);
    processor.applyPatch (*afro);
    const auto pan = routesOf (ParamId::osc2Pan);
    ASSERT_EQ (pan.size(), 1u);
    EXPECT_EQ (pan[0].source, 0);
    EXPECT_NEAR (pan[0].depth, 0.35f, 1.0e-6f);

    processor.resetToBlankPatch();
    for (int i = 1; i < 30; ++i)
        EXPECT_TRUE (routesOf (ModulationTargets::ids[(size_t) i]).empty());
    EXPECT_EQ (plain (processor, ParamId::osc1Enabled), 1.0f);
    EXPECT_EQ (plain (processor, ParamId::stepGate (2)), 1.0f);
    EXPECT_EQ (plain (processor, ParamId::stepGate (3)), 0.0f);
}
