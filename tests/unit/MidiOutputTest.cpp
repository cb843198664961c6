/*
 * Runs the processor block by block through ProcessorHarness and records every MIDI message left
 * in the buffer, with its sample position counted from the fixture's first block. setPattern
 * writes a pattern and fixes the sequencer at 120 BPM, unsynced. run passes host MIDI only to the
 * first block of each call and appends to `sent`. Expected output comes from PatternNotes or from
 * what a change must end.
 */
#include "ProcessorHarness.h"
#include "params/ParamIds.h"
#include "presets/PatternParameters.h"
#include "unit/support/AllocationCounter.h"
#include "unit/support/PatternText.h"

#include <cmath>
#include <functional>
#include <vector>

// The running pattern on the plug-in's MIDI output, as a host collects it
// from the buffer after each block.

using namespace ProcessorHarness;

namespace
{
    constexpr double outputRate = 48000.0;
    constexpr int blockSize = 512;
    // 120 BPM is two quarters a second, so 48000 / 2 = 24000 samples per quarter.
    constexpr double outputSamplesPerQuarter = outputRate / 2.0;   // 120 BPM

    struct Sent
    {
        int sample;   // from the first block
        bool on;
        int note;
        int velocity;

        bool operator== (const Sent& o) const { return sample == o.sample && on == o.on && note == o.note && velocity == o.velocity; }
    };

    std::ostream& operator<< (std::ostream& out, const Sent& s)
    {
        return out << (s.on ? "on " : "off ") << s.note << " v" << s.velocity << " @" << s.sample;
    }

    struct MidiOutput : ::testing::Test
    {
        KarvoAudioProcessor processor;
        // Grows by a whole block each time, because run rounds up to blocks: run (1000) processes
        // two blocks and adds 1024.
        int samplesDone = 0;
        std::vector<Sent> sent;

        void setPattern (const std::string& text, float seqRate = 1.0f)
        {
            auto pattern = PatternText::pattern (text, seqRate);
            PatternParameters::write (processor.getParameterState(), pattern);
            setPlain (processor, ParamId::seqRate, seqRate);
            setPlain (processor, ParamId::seqBpm, 120.0f);
            setPlain (processor, ParamId::seqSync, 0);
        }

        void run (int numSamples, juce::MidiBuffer input = {})
        {
            for (int done = 0; done < numSamples; done += blockSize)
            {
                juce::AudioBuffer<float> buffer (2, blockSize);
                auto midi = done == 0 ? input : juce::MidiBuffer();
                processor.processBlock (buffer, midi);
                for (const auto metadata : midi)
                {
                    const auto message = metadata.getMessage();
                    // Any message that is not a note-on is recorded as off, with velocity 0.
                    sent.push_back ({ samplesDone + metadata.samplePosition, message.isNoteOn(), message.getNoteNumber(),
                                      message.isNoteOn() ? message.getVelocity() : 0 });
                }
                samplesDone += blockSize;
            }
        }
    };
}

TEST_F (MidiOutput, ThePluginDeclaresAMidiOutput)
{
    EXPECT_TRUE (processor.producesMidi());
    // The output is declared but switched off until setMidiOutput (true).
    EXPECT_FALSE (processor.isMidiOutputOn());
}

// Every note-on and note-off at the sample that the pattern's notes put it on.
TEST_F (MidiOutput, SendsThePatternsNotesWhereTheSequencerPlaysThem)
{
    setPattern ("0a t 3 5s 7 - 10s t 0^ -");
    processor.setMidiOutput (true);
    setPlain (processor, ParamId::seqRun, 1);
    processor.prepareToPlay (outputRate, blockSize);

    const auto pattern = PatternParameters::read (processor.getParameterState());
    const double span = 2.0 * PatternNotes::passLength (pattern);
    // Runs two full passes of the pattern.
    run ((int) std::lround (span * outputSamplesPerQuarter));

    std::vector<Sent> expected;
    // Asking for notes over a longer span and keeping only events before samplesDone drops notes
    // that start or end after the run. Times are rounded to the nearest sample.
    for (const auto& note : PatternNotes::play (pattern, 2.0 * span))
    {
        const auto start = (int) std::lround (note.start * outputSamplesPerQuarter);
        const auto end = (int) std::lround ((note.start + note.length) * outputSamplesPerQuarter);
        if (start < samplesDone)
            expected.push_back ({ start, true, note.note, note.velocity });
        if (end < samplesDone)
            expected.push_back ({ end, false, note.note, 0 });
    }
    std::stable_sort (expected.begin(), expected.end(), [] (const Sent& a, const Sent& b)
    {
        // At the same sample, note-offs sort before note-ons. Both lists use the same order, so
        // the order within a block does not matter.
        return a.sample != b.sample ? a.sample < b.sample : (! a.on && b.on);
    });

    auto heard = sent;
    std::stable_sort (heard.begin(), heard.end(), [] (const Sent& a, const Sent& b)
    {
        return a.sample != b.sample ? a.sample < b.sample : (! a.on && b.on);
    });
    EXPECT_EQ (heard, expected);
}

TEST_F (MidiOutput, LeavesNoNoteHanging)
{
    setPattern ("0 t t t");
    processor.setMidiOutput (true);
    setPlain (processor, ParamId::seqRun, 1);
    processor.prepareToPlay (outputRate, blockSize);

    struct Case { const char* name; std::function<void()> change; };
    const std::vector<Case> cases {
        { "stopping", [&] { setPlain (processor, ParamId::seqRun, 0); } },
        { "a new length", [&] { setPlain (processor, ParamId::patternLength, 3); } },
        { "switching the output off", [&] { processor.setMidiOutput (false); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from the same state: stopped, length 4, output on, one idle block, then
        // four running blocks.
        setPlain (processor, ParamId::seqRun, 0);
        setPlain (processor, ParamId::patternLength, 4);
        processor.setMidiOutput (true);
        run (blockSize);
        setPlain (processor, ParamId::seqRun, 1);
        run (blockSize * 4);
        sent.clear();

        c.change();
        run (blockSize);
        ASSERT_FALSE (sent.empty());
        EXPECT_FALSE (sent.front().on);
        EXPECT_EQ (sent.front().note, 36);
        // The note-off for note 36 must come at the first sample of the block that follows the
        // change.
        EXPECT_EQ (sent.front().sample, samplesDone - blockSize);
    }
}

// Once a plug-in produces MIDI, hosts send on what the buffer holds after the block.
TEST_F (MidiOutput, NeverEchoesTheHostsMidi)
{
    processor.prepareToPlay (outputRate, blockSize);
    // A host note-on at sample 10 must not appear in the output, whether the output is off or on.
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "output on" : "output off");
        processor.setMidiOutput (on);
        sent.clear();
        run (blockSize, noteOn (60, 100, 10));
        EXPECT_TRUE (sent.empty());
    }
}

TEST_F (MidiOutput, AllocatesNothingInAHostsPreparedBuffer)
{
    setPattern ("0 3s 5 t", 2.0f);
    processor.setMidiOutput (true);
    setPlain (processor, ParamId::seqRun, 1);
    processor.prepareToPlay (outputRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Reserves room in the buffer, and the first processBlock, outside the counting scope, lets
    // any one-time setup happen first.
    midi.ensureSize (4096);
    processor.processBlock (buffer, midi);

    const AllocationCounter::Scope scope;
    // 200 blocks are counted so that a later step of the running pattern would also show any
    // allocation.
    for (int block = 0; block < 200; ++block)
        processor.processBlock (buffer, midi);
    EXPECT_EQ (scope.allocations(), 0u);
}
