/*
 * Drives the processor's step sequencer through its audio callback and checks the samples where
 * notes start against the step grid. The fixture owns one processor; each test sets parameters,
 * attaches a TestPlayHead where the host matters, calls prepareToPlay, and then renders.
 * renderLeft gathers channel 0 across blocks, and the onset analysis and firstSampleReaching turn
 * those samples into positions on the grid. A test that attaches a local host calls setPlayHead
 * (nullptr) before it ends, so the processor does not keep a pointer to a host that is gone.
 */
#include "unit/support/AllocationCounter.h"
#include "unit/support/TestPlayHead.h"
#include "params/ParamIds.h"
#include "ProcessorHarness.h"
#include "common/SignalAnalysis.h"

#include <limits>
#include <random>

// The step sequencer driving the voice through the audio callback: the note
// grid it plays, MIDI while it runs, and the callback's real-time behaviour
// under everything the host and the user can throw at it.

using namespace ProcessorHarness;

namespace
{
    // Each test gets a new processor, so one test's parameter changes never reach another.
    struct SequencerProcessor : ::testing::Test
    {
        KarvoAudioProcessor processor;

        /** Short dry sine notes, so every gated step stands out as an onset. */
        void shortDryNotes()
        {
            setPlain (processor, ParamId::waveform, 2);
            setPlain (processor, ParamId::osc1Route, 0);
            setPlain (processor, ParamId::decay, 0.03f);
            setPlain (processor, ParamId::osc1Decay, 0.03f);
            setPlain (processor, ParamId::phase, 0.25f);
        }

        // The last block is cut to what is left: 88200 samples in blocks of 512 gives 172 full
        // blocks (88064 samples) and then 136.
        std::vector<float> renderLeft (int numSamples, int blockSize, juce::MidiBuffer midi = {})
        {
            std::vector<float> left;
            for (int done = 0; done < numSamples; done += blockSize)
            {
                // The MIDI goes only into the first block, so a note-on is not sent again with
                // every block.
                const auto buffer = render (processor, std::min (blockSize, numSamples - done), done == 0 ? midi : juce::MidiBuffer());
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
            }
            return left;
        }
    };
}

TEST_F (SequencerProcessor, FreeRunningPatternLandsOnTheStepGrid)
{
    shortDryNotes();
    setPlain (processor, ParamId::seqSync, 0);
    setPlain (processor, ParamId::seqRun, 1);
    processor.prepareToPlay (44100.0, 512);

    // 120 BPM in sixteenths: 5512.5 samples a step, so each step lasts 5513;
    // the default pattern gates every other step.
    const auto left = renderLeft (44100 * 2, 512);
    // Onsets are the sample indices where the short notes begin; the gated steps are two steps
    // apart, so two seconds hold about eight of them.
    const auto found = SignalAnalysis::onsets (left.data(), (int) left.size());
    ASSERT_GE (found.size(), 7u);
    EXPECT_LT (found[0], 64);
    // Onset n is expected 2n steps after the first: for n = 3 that is 6 × 5513 = 33078 samples,
    // give or take one sample.
    for (size_t n = 1; n < found.size(); ++n)
        EXPECT_NEAR (found[n] - found[0], (int) n * 2 * 5513, 1) << "onset " << n;
}

TEST_F (SequencerProcessor, IgnoresMidiWhileRunningAndPlaysItAfterStopping)
{
    shortDryNotes();
    // With every gate off, the running sequencer stays silent, so any sound in the next render
    // could only come from the MIDI note.
    for (int s = 0; s < 64; ++s)
        setPlain (processor, "s" + juce::String (s) + "_gate", 0);
    setPlain (processor, ParamId::seqSync, 0);
    setPlain (processor, ParamId::seqRun, 1);
    processor.prepareToPlay (44100.0, 512);

    // Silence here shows the note-on was dropped while the sequencer ran.
    EXPECT_EQ (render (processor, 4096, noteOn (60, 100)).getMagnitude (0, 4096), 0.0f);
    EXPECT_TRUE (processor.getPublishedValues().isRunning.load());

    setPlain (processor, ParamId::seqRun, 0);
    // One block after the stop lets the processor publish isRunning as false before the next note
    // is sent.
    render (processor, 512);
    EXPECT_FALSE (processor.getPublishedValues().isRunning.load());
    EXPECT_GT (render (processor, 4096, noteOn (60, 100)).getMagnitude (0, 4096), 0.1f);
}

TEST_F (SequencerProcessor, HostSyncStartsAtTheHostPosition)
{
    shortDryNotes();
    setPlain (processor, ParamId::patternLength, 16);
    TestPlayHead host;
    // At position 2.0 quarters, with four sixteenths to a quarter, the sequencer should start on
    // step 8.
    host.ppq = 2.0;
    processor.setPlayHead (&host);
    processor.prepareToPlay (44100.0, 512);

    render (processor, 512);
    EXPECT_EQ (processor.getPublishedValues().currentStep.load(), 8);

    host.playing = false;
    render (processor, 512);
    EXPECT_FALSE (processor.getPublishedValues().isRunning.load());

    // Blocks without a position after a stop: the host is still stopped and MIDI plays.
    host.hasPosition = false;
    EXPECT_GT (render (processor, 4096, noteOn (60, 100)).getMagnitude (0, 4096), 0.1f);
    // Detaches the local host before it goes out of scope.
    processor.setPlayHead (nullptr);
}

TEST_F (SequencerProcessor, AHostTempoThatIsNotANumberIsIgnored)
{
    // LFO 1 synced and routed to Osc 1's level: a NaN tempo reaching its
    // phase would silence the voice with NaN for good.
    setPlain (processor, ParamId::lfoRetrigger (0), 0);
    setPlain (processor, ParamId::routeTarget (0), ModulationTargets::indexOf (ParamId::osc1Level));
    // Called after the route parameters change and before rendering, as every test here that
    // changes routes does.
    processor.syncModRoutesFromParameters();
    TestPlayHead host;
    host.playing = false;
    host.hasPosition = true;
    processor.setPlayHead (&host);
    processor.prepareToPlay (44100.0, 512);

    // The tempos run in order on the same processor, so a state spoiled by NaN or infinity would
    // also fail the final 120 BPM block.
    for (double tempo : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 120.0 })
    {
        host.bpm = tempo;
        const auto buffer = render (processor, 4096, noteOn (45, 100));
        EXPECT_TRUE (allSamplesSane (buffer, 6.0f)) << tempo;
        EXPECT_GT (buffer.getMagnitude (0, 4096), 0.01f) << tempo;
    }
    processor.setPlayHead (nullptr);
}

TEST_F (SequencerProcessor, RendersWithoutAllocatingUnderRoutesShapesAndTransportJumps)
{
    setPlain (processor, ParamId::osc2Enabled, 1);
    setPlain (processor, ParamId::subEnabled, 1);
    setPlain (processor, ParamId::osc2Route, 2);
    setPlain (processor, ParamId::lfoWaveform (0), 7);
    setPlain (processor, ParamId::lfoWaveform (1), 6);
    setPlain (processor, ParamId::lfoSync (1), 1);
    setPlain (processor, ParamId::envLoop (0), 1);
    setPlain (processor, ParamId::routeTarget (0), 3);
    setPlain (processor, ParamId::routeTarget (1), 18);
    setPlain (processor, ParamId::routeTarget (2), 9);
    setPlain (processor, ParamId::routeTarget (3), 24);
    processor.syncModRoutesFromParameters();

    TestPlayHead host;
    processor.setPlayHead (&host);
    processor.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // One block is rendered before the counting scope opens, so any work done on the first call is
    // not counted.
    processor.processBlock (buffer, midi);

    // Only allocations made while this scope is alive are counted.
    const AllocationCounter::Scope scope;
    for (int block = 0; block < 300; ++block)
    {
        // At 120 BPM each block moves 512 / 44100 × 2 ≈ 0.023 quarters; on blocks 49, 99 and so on
        // the position jumps back to 0.
        host.ppq = block % 50 == 49 ? 0.0 : host.ppq + 512.0 / 44100.0 * 2.0; // loops back now and then
        // In every 100 blocks the host plays for 90 and is stopped for 10.
        host.playing = block % 100 < 90;
        processor.processBlock (buffer, midi);
    }
    EXPECT_EQ (scope.allocations(), 0u);
    processor.setPlayHead (nullptr);
}

TEST_F (SequencerProcessor, RandomAutomationOfEveryParameterStaysFiniteAndBounded)
{
    // A fixed seed makes each run automate the same values, so a failure can be repeated.
    std::mt19937 random (99);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    auto& all = processor.getParameters();
    TestPlayHead host;
    processor.setPlayHead (&host);
    processor.prepareToPlay (48000.0, 1024);

    for (int block = 0; block < 400; ++block)
    {
        for (int change = 0; change < 40; ++change)
            all[(int) (unit (random) * (float) all.size()) % all.size()]->setValueNotifyingHost (unit (random));
        if (block % 40 == 0)
            processor.syncModRoutesFromParameters();

        // One time in ten the transport jumps back three quarters; otherwise it moves forward by
        // 0.05.
        host.ppq += unit (random) < 0.1f ? -3.0 : 0.05;
        host.playing = unit (random) < 0.8f;

        // Block sizes run from 0 to 1023, so empty blocks are tested too.
        const int blockSize = (int) (unit (random) * 1024.0f);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, (int) (unit (random) * 127.0f), (juce::uint8) 100), 0);
        ASSERT_TRUE (allSamplesSane (render (processor, blockSize, midi), 6.0f)) << "block " << block;
    }
    processor.setPlayHead (nullptr);
}

namespace
{
    /** A fresh voice is exactly silent until its first note starts. */
    int firstSound (const std::vector<float>& samples)
    {
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != 0.0f)
                return (int) i;
        return -1;
    }

    /** The first sample of a transport that starts at startPpq whose position has reached targetPpq. */
    int firstSampleReaching (double targetPpq, double startPpq, double samplesPerQuarter)
    {
        // The small epsilon stops a distance that is an exact whole number of samples from being
        // rounded up. Example: target 1.5 and start 1.3 at 132 BPM give 0.2 × 20045.45 ≈ 4009.09,
        // so sample 4010.
        return std::max (0, (int) std::ceil ((targetPpq - startPpq) * samplesPerQuarter - 1.0e-9));
    }
}

TEST_F (SequencerProcessor, HostSyncedNotesStartOnTheHostsGrid)
{
    // 1/16 steps and the default pattern, which gates the even steps. Hosts
    // start a little before the position they show, or anywhere in a step.
    struct Case
    {
        const char* name;
        double bpm, startPpq;
        float swing;
        // Sets a step's gate on top of the default pattern, for the case where a swung odd step
        // has to sound.
        int extraGatedStep;   // -1 for none
        bool givesPpq;
        // The host position at which the first note should start; when it is the start itself, the
        // note begins at sample 0.
        double firstNotePpq;
    };

    // One sample's length in quarters at 120 BPM: 1 / 22050.
    const double quarterSample120 = 1.0 / (44100.0 * 60.0 / 120.0);
    const Case cases[] {
        { "pre-roll: step 0 where the host reaches 0", 132.0, -0.0174, 0.0f, -1, true, 0.0 },
        { "pre-roll with swing", 132.0, -0.0174, 0.5f, -1, true, 0.0 },
        { "inside step 5: nothing until step 6", 132.0, 1.3, 0.0f, -1, true, 1.5 },
        { "inside step 5 with swing", 132.0, 1.3, 0.5f, -1, true, 1.5 },
        { "inside step 4 with swing: step 5 starts early", 132.0, 1.125, 0.5f, 5, true, 1.2125 },
        { "on a step boundary: at once", 120.0, 2.0, 0.0f, -1, true, 2.0 },
        { "on a boundary with swing: at once", 120.0, 2.0, 0.5f, -1, true, 2.0 },
        { "under a sample past a boundary: at once", 120.0, 2.0 + 0.4 * quarterSample120, 0.0f, -1, true, 2.0 },
        { "under a sample before a boundary: at once", 120.0, 2.0 - 0.4 * quarterSample120, 0.0f, -1, true, 2.0 - 0.4 * quarterSample120 },
        { "only a sample position and a tempo", 132.0, 1.3, 0.0f, -1, false, 1.5 },
        { "only a sample position, in a pre-roll", 132.0, -0.0174, 0.0f, -1, false, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KarvoAudioProcessor fresh;
        setPlain (fresh, ParamId::waveform, 2);
        setPlain (fresh, ParamId::osc1Route, 0);
        setPlain (fresh, ParamId::phase, 0.25f);
        setPlain (fresh, ParamId::patternLength, 16);
        setPlain (fresh, ParamId::swing, c.swing);
        if (c.extraGatedStep >= 0)
            setPlain (fresh, ParamId::stepGate (c.extraGatedStep), 1);

        TestPlayHead host;
        host.bpm = c.bpm;
        host.ppq = c.startPpq;
        // When false, the host gives only a sample position and a tempo, and the plug-in works out
        // the quarter position itself.
        host.givesPpq = c.givesPpq;
        fresh.setPlayHead (&host);
        fresh.prepareToPlay (44100.0, 512);

        // The host's own position for its first block, as the plug-in sees it.
        const double reportedStart = c.givesPpq ? c.startPpq
                                                : std::llround (c.startPpq * host.samplesPerQuarter()) / host.samplesPerQuarter();
        std::vector<float> left;
        for (int block = 0; block < 40; ++block)
        {
            const auto buffer = render (fresh, 512);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
            host.advance (512);
        }

        // A fresh voice is exactly silent before its first note, so its first nonzero sample marks
        // where the note starts.
        EXPECT_EQ (firstSound (left), firstSampleReaching (c.firstNotePpq, reportedStart, host.samplesPerQuarter()));
        fresh.setPlayHead (nullptr);
    }
}

TEST_F (SequencerProcessor, ALoopBackLandingInsideAStepStartsTheNextStepOnItsBoundary)
{
    shortDryNotes();
    setPlain (processor, ParamId::patternLength, 16);
    // Only step 1 is gated, so the only sound can come from step 1.
    for (int s = 0; s < 16; ++s)
        setPlain (processor, ParamId::stepGate (s), s == 1 ? 1.0f : 0.0f);

    TestPlayHead host;
    // Position 3.0 is where step 12 starts; steps 12 to 15 are rests, so every block before the
    // loop must be silent.
    host.ppq = 3.0;
    processor.setPlayHead (&host);
    processor.prepareToPlay (44100.0, 512);

    // Steps 12 to 15 are rests; then the loop from 4.0 lands a little after 0.1,
    // inside step 0, so step 1 (at 0.25) falls between two samples.
    while (host.ppq < 4.0)
    {
        // A block that is not silent would mean a note sounded outside step 1.
        EXPECT_EQ (render (processor, 512).getMagnitude (0, 512), 0.0f);
        host.advance (512);
    }

    // Adding 0.37 of a sample puts the landing point between two samples, so the start of step 1
    // does not fall on a whole sample.
    const double landing = 0.1 + 0.37 / host.samplesPerQuarter();
    host.ppq = landing;
    std::vector<float> left;
    for (int block = 0; block < 12; ++block)
    {
        const auto buffer = render (processor, 512);
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
        host.advance (512);
    }

    // The first sound must land on the first sample at or after position 0.25, counted from the
    // landing point.
    EXPECT_EQ (firstSound (left), firstSampleReaching (0.25, landing, host.samplesPerQuarter()));
    processor.setPlayHead (nullptr);
}
