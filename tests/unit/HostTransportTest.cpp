/*
 * Each render builds a fresh processor, runs the host's script before every block, renders blocks
 * of uneven size and appends the left channel, so two renders match sample for sample only if the
 * instrument did exactly the same thing. The host's play head moves on by each block's length
 * while it plays, and the processor's published running flag is read after the last block. Most
 * tests compare such renders against a reference: the same scene with the host reporting every
 * block, or with the sequencer's own clock. The last test drives HostTransport directly, giving it
 * positions and silent blocks and checking the quarter notes it counts.
 */
#include "unit/support/TestPlayHead.h"
#include "engine/HostTransport.h"
#include "params/ParamIds.h"
#include "ProcessorHarness.h"
#include "common/SignalAnalysis.h"

#include <functional>
#include <iterator>

// How the instrument follows a host transport that reports every block, only
// when something changes, or never, and what it does with no host transport
// at all: the Standalone and offline renders play on their own clock.

using namespace ProcessorHarness;

namespace
{
    // Uneven host blocks, so a position carried on from the last one must
    // count each block's own length.
    constexpr int blockSizes[] { 512, 301, 77, 1024, 1, 640 };
    // The six block sizes add up to 2,555 samples, so 300 blocks are 50 rounds, or 127,750 samples
    // at 44.1 kHz.
    constexpr int numBlocks = 300;   // about 2.9 s

    /** What the host does before the plug-in renders block n (the play head may change). */
    using HostScript = std::function<void (TestPlayHead&, int block)>;

    /** A synced pattern of short dry notes with a host-locked LFO on the cutoff. */
    void setUpSyncedScene (KarvoAudioProcessor& processor)
    {
        setPlain (processor, ParamId::waveform, 1);
        setPlain (processor, ParamId::osc1Route, 0);
        setPlain (processor, ParamId::decay, 0.03f);
        setPlain (processor, ParamId::osc1Decay, 0.03f);
        setPlain (processor, ParamId::patternLength, 16);
        // Syncing LFO 0 and routing it to filter A's cutoff makes the output depend on the host's
        // position as well as on the notes.
        setPlain (processor, ParamId::lfoSync (0), 1);
        processor.toggleModRoute (0, ParamId::filterACutoff);
        processor.setModRouteDepth (0, ParamId::filterACutoff, 0.7f);
    }

    // The whole left channel and whether the sequencer was still running after the last block.
    struct Rendered
    {
        std::vector<float> left;
        bool runningAtEnd = false;
    };

    // The play head given to the processor and the host the script drives are separate, so a test
    // can attach nothing or another play head and still run a script. prepareToPlay allows 1,024
    // samples, the largest of blockSizes.
    Rendered renderWith (KarvoAudioProcessor& processor, juce::AudioPlayHead* playHead, TestPlayHead& host,
                         const HostScript& script)
    {
        processor.setPlayHead (playHead);
        processor.prepareToPlay (44100.0, 1024);
        Rendered result;
        for (int block = 0; block < numBlocks; ++block)
        {
            // The script runs before the render, so anything it changes already applies to the
            // block about to play.
            script (host, block);
            const int size = blockSizes[(size_t) block % std::size (blockSizes)];
            const auto buffer = render (processor, size);
            result.left.insert (result.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + size);
            // A host that is not playing keeps reporting the same position from block to block.
            if (host.playing)
                host.advance (size);
        }
        result.runningAtEnd = processor.getPublishedValues().isRunning.load();
        // The play head is detached before returning, since it is a local of the caller.
        processor.setPlayHead (nullptr);
        return result;
    }

    // A new processor for each render, so renders differ only by their scripts. The host starts at
    // quarter note 1 and otherwise keeps TestPlayHead's defaults, which the reference render needs
    // to be playing.
    Rendered renderSynced (const HostScript& script)
    {
        KarvoAudioProcessor processor;
        setUpSyncedScene (processor);
        TestPlayHead host;
        host.ppq = 1.0;
        return renderWith (processor, &host, host, script);
    }

    int countOnsets (const std::vector<float>& left)
    {
        return (int) SignalAnalysis::onsets (left.data(), (int) left.size()).size();
    }

    // The block where the scripted stop happens, two thirds of the way through the 300 blocks.
    constexpr int stopBlock = 200;
}

TEST (HostTransport, BlocksWithoutAPositionAreNoNewsNotAStop)
{
    // The reference: a host that reports its position on every block and plays to the end.
    const auto everyBlock = renderSynced ([] (TestPlayHead&, int) {});
    const auto everyBlockThenStop = renderSynced ([] (TestPlayHead& host, int block) { host.playing = block < stopBlock; });
    // Without notes and a running sequencer the equality checks below would pass without saying
    // anything.
    ASSERT_GE (countOnsets (everyBlock.left), 8);
    ASSERT_TRUE (everyBlock.runningAtEnd);

    struct Case
    {
        const char* name;
        HostScript script;
        // Refers to one of the two renders above, which outlive the loop.
        const Rendered& expected;
    };

    const Case cases[] {
        { "a position in the first block only", [] (TestPlayHead& host, int block) { host.hasPosition = block == 0; },
          everyBlock },
        { "a position every eighth block", [] (TestPlayHead& host, int block) { host.hasPosition = block % 8 == 0; },
          everyBlock },
        { "a start, then a stop, each said once",
          [] (TestPlayHead& host, int block)
          {
              // The host reports only at the start and at the stop, yet the output must match a
              // host reporting on every block and stopping at block 200.
              host.hasPosition = block == 0 || block == stopBlock;
              host.playing = block < stopBlock;
          },
          everyBlockThenStop },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto rendered = renderSynced (c.script);
        EXPECT_EQ (rendered.runningAtEnd, c.expected.runningAtEnd);
        EXPECT_TRUE (rendered.left == c.expected.left);
    }
}

// The Run switch is on and sync is left at its default, yet a host with no position from the first
// block keeps the sequencer stopped and silent.
TEST (HostTransport, AHostThatNeverGivesAPositionKeepsTheSequencerStopped)
{
    KarvoAudioProcessor processor;
    setUpSyncedScene (processor);
    setPlain (processor, ParamId::seqRun, 1);
    TestPlayHead host;
    host.hasPosition = false;
    const auto rendered = renderWith (processor, &host, host, [] (TestPlayHead&, int) {});

    EXPECT_FALSE (rendered.runningAtEnd);
    EXPECT_EQ (countOnsets (rendered.left), 0);
}

TEST (HostTransport, WithoutAHostTransportSyncFallsBackToTheOwnClockAndRun)
{
    // The sequencer's own clock as the Run switch drives it with sync off.
    KarvoAudioProcessor unsynced;
    setUpSyncedScene (unsynced);
    setPlain (unsynced, ParamId::seqSync, 0);
    setPlain (unsynced, ParamId::seqRun, 1);
    // Something for renderWith to script and advance; no processor reads it.
    TestPlayHead unused;
    const auto ownClock = renderWith (unsynced, nullptr, unused, [] (TestPlayHead&, int) {});
    ASSERT_GE (countOnsets (ownClock.left), 8);

    // The Standalone's player: a play head with a sample count and nothing musical.
    struct SampleCountPlayHead : juce::AudioPlayHead
    {
        // Only a time in samples, with no quarter-note position or tempo.
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setTimeInSamples (0);
            return info;
        }
    } sampleCount;

    struct Case
    {
        const char* name;
        juce::AudioProcessor::WrapperType wrapper;
        juce::AudioPlayHead* playHead;
    };
    const Case cases[] {
        { "no play head (offline renders)", juce::AudioProcessor::wrapperType_Undefined, nullptr },
        { "the Standalone", juce::AudioProcessor::wrapperType_Standalone, &sampleCount },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The wrapper type applies to the next processor constructed, so it is put back to
        // Undefined at once and later processors are not affected.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        KarvoAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        setUpSyncedScene (processor);
        setPlain (processor, ParamId::seqRun, 1);
        // Sync is still on, so matching the own-clock render shows the fallback, not sync being
        // off.
        ASSERT_EQ (plain (processor, ParamId::seqSync), 1.0f);

        const auto rendered = renderWith (processor, c.playHead, unused, [] (TestPlayHead&, int) {});
        EXPECT_TRUE (rendered.runningAtEnd);
        EXPECT_TRUE (rendered.left == ownClock.left);
    }
}

// Driven against a HostTransport of its own rather than through the processor; the processor here
// only supplies parameter handles.
TEST (HostTransport, ThePositionCountsFromWhereTheHostLastStartedJumpedOrChangedTempo)
{
    KarvoAudioProcessor processor;
    const ParameterHandles handles (processor.getParameterState());
    TestPlayHead host;
    HostTransport transport;
    transport.prepare (44100.0);

    host.ppq = 4.0;
    EXPECT_EQ (transport.read (handles, &host, 1000, 512).ppq, 4.0);

    // A host position within a rounding error of the count is the same place.
    host.ppq = 4.0 + 512.0 / host.samplesPerQuarter() + 1.0e-6;
    // The host's 1e-6 quarter difference is not treated as a jump: the carried-on count comes back
    // within 1e-12.
    const auto carriedOn = transport.read (handles, &host, 1512, 512).ppq;
    ASSERT_TRUE (carriedOn.has_value());
    EXPECT_NEAR (*carriedOn, 4.0 + 512.0 / host.samplesPerQuarter(), 1.0e-12);

    host.hasPosition = false;
    // 352,800 samples at 44.1 kHz is 8 s, and 16 quarter notes in 8 s is 120 BPM; the count runs
    // from sample 1000, the last reported position, not from the later block.
    EXPECT_EQ (transport.quarterNotesAt (1000 + 352800), 4.0 + 16.0);

    struct Case
    {
        const char* name;
        double ppq, bpm;
        bool playing;
        double quarterNotesLater;   // 22,050 samples after the news
    };
    // The news comes a second apart.
    const Case cases[] {
        { "a jump", 8.0, 120.0, true, 8.0 + 1.0 },
        { "a new tempo where the old one was heading", 10.0, 60.0, true, 10.0 + 0.5 },
        { "a stop where the new tempo was heading", 11.0, 60.0, false, 11.0 },
        { "a restart from the same place", 11.0, 60.0, true, 11.0 + 0.5 },
    };

    // Each case comes 44,100 samples, one second, after the last. At 120 BPM, one second after
    // quarter 8 is 10, where the new tempo is reported; one second at 60 BPM after 10 is 11, where
    // the stop is reported. Half a second later (22,050 samples) 120 BPM has added 1 quarter and
    // 60 BPM 0.5, and a stopped host adds nothing.
    int64_t blockStart = 100000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        host.hasPosition = true;
        host.ppq = c.ppq;
        host.bpm = c.bpm;
        host.playing = c.playing;
        const auto news = transport.read (handles, &host, blockStart, 512);
        EXPECT_EQ (news.ppq, c.ppq);
        EXPECT_EQ (news.tempo, c.bpm);
        EXPECT_EQ (news.hostPlaying, c.playing);

        host.hasPosition = false;
        const auto later = transport.read (handles, &host, blockStart + 22050, 512);
        EXPECT_EQ (later.ppq, c.quarterNotesLater);
        EXPECT_EQ (later.hostPlaying, c.playing);
        blockStart += 44100;
    }

    // Preparing again forgets the count, so no position is known until the host reports one.
    transport.prepare (44100.0);
    EXPECT_FALSE (transport.quarterNotesAt (0).has_value());
}
