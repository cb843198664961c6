#include "ProcessorHarness.h"
#include "params/ModulationTargets.h"

#include <atomic>
#include <thread>

// The audio thread renders while the message thread edits routes, applies
// presets and restores states, as happens when a producer works on a playing
// pattern. The two share the parameters' atomics, the route list under its
// lock and the published values; ThreadSanitizer checks the sharing when the
// suite is built with it, and every build checks that the sound stays sane.

using namespace ProcessorHarness;

TEST (Concurrency, RenderingWhileTheMessageThreadEditsStaysSane)
{
    KarvoAudioProcessor processor;
    setPlain (processor, ParamId::seqSync, 0);
    setPlain (processor, ParamId::seqRun, 1);
    processor.prepareToPlay (48000.0, 256);

    KarvoAudioProcessor donor;
    donor.applyPatch (donor.getFactoryPresets()[7]);
    juce::MemoryBlock savedState;
    donor.getStateInformation (savedState);

    std::atomic<bool> editing { true };
    std::atomic<bool> sane { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (editing.load())
        {
            processor.processBlock (buffer, midi);
            if (! allSamplesSane (buffer, 6.0f))
                sane = false;
        }
    });

    juce::Random random (3);
    for (int round = 0; round < 200; ++round)
    {
        const int source = random.nextInt (4);
        const auto* target = ModulationTargets::ids[(size_t) (1 + random.nextInt (ModulationTargets::count - 1))];
        processor.toggleModRoute (source, target);
        processor.setModRouteDepth (source, target, random.nextFloat() * 2.0f - 1.0f);

        switch (round % 4)
        {
            case 0: processor.applyPatch (processor.getFactoryPresets()[(size_t) random.nextInt (30)]); break;
            case 1: processor.setStateInformation (savedState.getData(), (int) savedState.getSize()); break;
            case 2: processor.randomize (RandomizeMode::both, 1.0f, random.nextInt (5)); break;
            default: processor.removeModRoute (source, target); break;
        }
    }

    editing = false;
    audio.join();
    EXPECT_TRUE (sane.load());
}
