/*
 * Renders the same scenes with many different host block sizes and requires every output sample to
 * equal the render made in blocks of 512, then checks the control period ControlGrid picks for
 * each sample rate. Each render builds a fresh processor, lets the scene's setUp write its
 * parameters, attaches a TestPlayHead and prepares. It then feeds MIDI pinned to absolute sample
 * positions and collects interleaved stereo output. Because processor, play head and MIDI
 * positions are rebuilt identically for every render, the only thing that varies between renders
 * is how the samples are cut into blocks.
 */
#include "ProcessorHarness.h"

#include "engine/ControlGrid.h"
#include "reference/Scenes.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Modulation, routes and settings follow a control grid of the instrument's
// own, so the host's block size must not change a single sample.
namespace
{
    using namespace ProcessorHarness;

    // Used both for prepareToPlay and for turning the sample count into the play head's ppq
    // position.
    constexpr double testRate = 44100.0;
    // Three seconds of frames; the last block is cut short so that every render yields exactly
    // this many frames, whatever the cut.
    constexpr int totalSamples = 3 * 44100;

    // setUp runs before prepareToPlay; playsMidi decides whether the fixed note list from
    // midiEvents is sent at all.
    struct RateScene
    {
        const char* name;
        std::function<void (KarvoAudioProcessor&)> setUp;
        bool playsMidi = false;
    };

    // Points the route slot numbered source at a target, stored as the target's index in
    // ModulationTargets, and sets that slot's depth.
    void routeTo (KarvoAudioProcessor& processor, int source, const char* target, float depth)
    {
        setPlain (processor, ParamId::routeTarget (source), (float) ModulationTargets::indexOf (target));
        setPlain (processor, ParamId::routeDepth (source), depth);
    }

    const std::vector<RateScene>& rateScenes()
    {
        // Static, so the scene list and its std::function setups are built once and shared by
        // every render.
        static const std::vector<RateScene> all {
            { "sequencer on its own clock, four routes, a looping envelope", Scenes::fullScene },
            { "MIDI notes, a free LFO on the cutoff",
              [] (KarvoAudioProcessor& p)
              {
                  Scenes::allSourcesGliding (p);
                  setPlain (p, ParamId::lfoSync (0), 0);
                  setPlain (p, ParamId::lfoRateHz (0), 3.7f);
                  setPlain (p, ParamId::lfoRetrigger (0), 0);
                  routeTo (p, 0, ParamId::filterACutoff, 0.8f);
              },
              true },
            { "looping envelopes on the volume, a decay and the tune",
              [] (KarvoAudioProcessor& p)
              {
                  Scenes::fullScene (p);
                  setPlain (p, ParamId::envLoop (1), 1);
                  setPlain (p, ParamId::envAttack (1), 0.013f);
                  setPlain (p, ParamId::envDecay (1), 0.05f);
                  routeTo (p, 2, ParamId::volume, -0.5f);
                  routeTo (p, 3, ParamId::filterADecay, 0.6f);
                  routeTo (p, 1, ParamId::tune, 0.1f);
              } },
            { "host-synced pattern with swing and a synced LFO",
              [] (KarvoAudioProcessor& p)
              {
                  Scenes::fullScene (p);
                  setPlain (p, ParamId::seqSync, 1);
                  setPlain (p, ParamId::swing, 0.4f);
                  setPlain (p, ParamId::lfoSync (1), 1);
                  setPlain (p, ParamId::lfoWaveform (1), 2);
              } },
        };
        return all;
    }

    /** MIDI at fixed samples of the render, whatever the blocks. */
    std::vector<std::pair<int, juce::MidiMessage>> midiEvents()
    {
        std::vector<std::pair<int, juce::MidiMessage>> events;
        for (int k = 0; k < 24; ++k)
        {
            // Note k starts at 1237 + 5003k samples and stops 6100 samples later; for example, k =
            // 1 plays note 43 at velocity 80 from sample 6240 to 12340. Every third note (k = 0,
            // 3, ...) has velocity 120, and pitches stay within 36..59. The last note off, at
            // sample 122406, falls inside the 132300-sample render.
            events.push_back ({ 1237 + k * 5003, juce::MidiMessage::noteOn (1, 36 + (k * 7) % 24, (juce::uint8) (k % 3 == 0 ? 120 : 80)) });
            events.push_back ({ 1237 + k * 5003 + 6100, juce::MidiMessage::noteOff (1, 36 + (k * 7) % 24) });
        }
        return events;
    }

    /** Renders the scene with blocks of the sizes nextBlockSize gives. */
    std::vector<float> renderScene (const RateScene& scene, const std::function<int()>& nextBlockSize)
    {
        KarvoAudioProcessor processor;
        // The scene's parameters are set before the play head is attached and before
        // prepareToPlay.
        scene.setUp (processor);
        TestPlayHead host;   // playing at 120 BPM from the first block on
        processor.setPlayHead (&host);
        processor.prepareToPlay (testRate, 512);

        const auto events = midiEvents();
        std::vector<float> out;
        out.reserve ((size_t) totalSamples * 2);

        for (int start = 0; start < totalSamples;)
        {
            // Clamped so the final block ends exactly at totalSamples. A random cut can return 0;
            // that empty block is still processed, start does not move, and the loop simply asks
            // for another size.
            const int count = std::min (nextBlockSize(), totalSamples - start);
            juce::MidiBuffer midi;
            // The half-open test puts each event in exactly one block, and the event is shifted to
            // its offset within that block, so a note lands on the same absolute sample however
            // the render is cut.
            if (scene.playsMidi)
                for (const auto& [position, message] : events)
                    if (position >= start && position < start + count)
                        midi.addEvent (message, position - start);

            juce::AudioBuffer<float> buffer (2, count);
            processor.processBlock (buffer, midi);

            // Output is interleaved left, right for each frame, which is why the failure message
            // divides the mismatch index by 2 to report a frame.
            for (int i = 0; i < count; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    out.push_back (buffer.getSample (channel, i));

            start += count;
            // At 120 BPM there are two beats per second, so ppq = seconds * 2; after 22050 samples
            // it is 1.0. It is set after each block so the next block sees its own start position.
            host.ppq = start / testRate * 2.0;
        }

        // Detached before host goes out of scope at the end of this function.
        processor.setPlayHead (nullptr);
        return out;
    }
}

TEST (ControlRate, EveryBlockSizeRendersTheSameSamples)
{
    for (const auto& scene : rateScenes())
    {
        SCOPED_TRACE (scene.name);
        const auto expected = renderScene (scene, [] { return 512; });
        // A silent scene would match at every block size without testing anything.
        ASSERT_GT (*std::max_element (expected.begin(), expected.end()), 0.05f) << "the scene must sound";

        struct Cut { const char* name; std::function<int()> next; };
        // A fixed seed, so the random cut sizes are the same on every run; it is created per scene
        // and captured by reference.
        std::mt19937 random (7);
        const std::vector<Cut> cuts {
            { "1", [] { return 1; } },       { "7", [] { return 7; } },       { "16", [] { return 16; } },
            { "32", [] { return 32; } },     { "64", [] { return 64; } },     { "2048", [] { return 2048; } },
            { "8192", [] { return 8192; } },
            { "random 0..4096", [&random] { return std::uniform_int_distribution<int> (0, 4096) (random); } },
        };

        for (const auto& cut : cuts)
        {
            const auto rendered = renderScene (scene, cut.next);
            ASSERT_EQ (rendered.size(), expected.size());
            const auto mismatch = std::mismatch (rendered.begin(), rendered.end(), expected.begin());
            // Samples must be bit-identical, since std::mismatch uses exact equality and there is
            // no tolerance.
            EXPECT_EQ (mismatch.first, rendered.end())
                << "blocks of " << cut.name << " differ from blocks of 512 at sample "
                << (mismatch.first - rendered.begin()) / 2;
        }
    }
}

TEST (ControlRate, ThePeriodStaysNearSevenTenthsOfAMillisecond)
{
    // For example, 32 samples is 0.73 ms at 44.1 kHz and 0.67 ms at 48 kHz, and 16 samples is 0.73
    // ms at 22.05 kHz. A rate of 0 is expected to give 32.
    const std::vector<std::pair<double, int>> cases {
        { 22050.0, 16 }, { 32000.0, 32 }, { 44100.0, 32 }, { 48000.0, 32 }, { 88200.0, 64 },
        { 96000.0, 64 }, { 176400.0, 128 }, { 192000.0, 128 }, { 0.0, 32 },
    };

    for (const auto& [rate, period] : cases)
        EXPECT_EQ (ControlGrid::periodFor (rate), period) << rate;
}
