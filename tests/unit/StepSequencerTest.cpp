/*
 * Unit tests for StepSequencer that run it sample by sample, as an audio callback would, and check
 * step timing, swing, pattern wrap, start and stop, note pitch, slides, ties and host sync.
 * SequencerRun holds one sequencer, its step table and block settings. Each block passes through
 * updateFromParameters before the per-sample tick calls, and every tick that changes the step or
 * returns an event is recorded with its running sample index. Host-synced runs advance the song
 * position by each block's length at the block tempo, so a steady host can be simulated.
 */
#include "sequencer/StepSequencer.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    using Kind = StepEvent::Kind;

    // One recorded tick: where in the run it fell, the step current after it, and the event tick
    // returned.
    struct Started
    {
        int sample;      // index of the tick, counted from the first tick of the run
        // Read after the tick, so it is the step that tick began, not the one it ended.
        int step;
        StepEvent event;
    };

    // Drives a sequencer block by block as the audio callback does, recording
    // the ticks that began a step (all steps are gated unless a test changes them).
    struct SequencerRun
    {
        StepSequencer sequencer;
        // Step fields run noteClass, octave, gate, accent, slide, tie, as the fromParameters test
        // confirms.
        StepSequencer::StepTable steps {};
        StepSequencer::BlockSettings block;
        // Counts only ticks actually run; blocks skipped while stopped add nothing.
        int samplesTicked = 0;
        std::vector<Started> started;

        SequencerRun()
        {
            sequencer.prepare (44100.0);
            block.runNow = true;
            block.seqRate = 1.0f;   // "1/16"
            block.tempo = 120.0;
            // Each step gets note class s % 12 in octave 0, gated, with no accent, slide or tie,
            // so the started step can be checked from its pitch.
            for (int s = 0; s < StepSequencer::maxSteps; ++s)
                steps[(size_t) s] = { s % 12, 0, true, false, false, false };
        }

        void runBlock (int numSamples, std::optional<double> ppq = std::nullopt)
        {
            block.numSamples = numSamples;
            block.ppq = ppq;
            sequencer.updateFromParameters (steps, block);

            // The sequencer is not ticked while it is stopped, so nothing is recorded and the
            // sample count stands still.
            if (! sequencer.isRunning())
                return;

            for (int i = 0; i < numSamples; ++i, ++samplesTicked)
            {
                const int before = sequencer.getCurrentStep();
                const auto event = sequencer.tick();
                const int after = sequencer.getCurrentStep();
                // A step change alone counts as a start, but so does an event on the same index,
                // as when a one-step pattern wraps back to step 0.
                if (after != before || event.kind != Kind::none)
                    started.push_back ({ samplesTicked, after, event });
            }
        }

        // Runs host-synced blocks of a fixed size starting at a position, the host playing on steadily.
        double runHostBlocks (int blocks, int blockSize, double startPpq)
        {
            block.syncOn = true;
            double ppq = startPpq;
            for (int b = 0; b < blocks; ++b)
            {
                runBlock (blockSize, ppq);
                // Quarter notes per block are seconds times beats per second: 512 samples at 120
                // BPM advance 512 / 44100 × 2 ≈ 0.0232.
                ppq += blockSize / 44100.0 * block.tempo / 60.0;
            }
            return ppq;
        }

        // The sample index of every recorded start, in order.
        std::vector<int> startSamples() const
        {
            std::vector<int> samples;
            for (const auto& s : started)
                samples.push_back (s.sample);
            return samples;
        }

        // The step index of every recorded start, in order.
        std::vector<int> startSteps() const
        {
            std::vector<int> indices;
            for (const auto& s : started)
                indices.push_back (s.step);
            return indices;
        }
    };
}

TEST (StepSequencer, StepsLastTheCeilingOfTheirSwungLength)
{
    // Swing lengthens odd steps and shortens even ones by the same fraction, and each step is
    // rounded up to a whole tick: full swing gives 5512.5 × 0.7 = 3858.75, so 3859, and 5512.5 ×
    // 1.3 = 7166.25, so 7167.
    struct Case { std::string name; float swing; int evenStep; int oddStep; };
    // 120 BPM, "1/16", 44.1 kHz: 5512.5 samples per step.
    const std::vector<Case> cases {
        { "no swing", 0.0f, 5513, 5513 },
        { "half swing: 0.85 and 1.15", 0.5f, 4686, 6340 },
        { "full swing: 0.7 and 1.3", 1.0f, 3859, 7167 },
        { "swing above 1 is clamped", 3.0f, 3859, 7167 },
        { "swing below 0 is clamped", -1.0f, 5513, 5513 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SequencerRun run;
        run.block.swing = c.swing;
        // Two even-odd pairs plus one tick is just enough to see the fifth start at 2 × pair.
        run.runBlock (2 * (c.evenStep + c.oddStep) + 1);

        // The unrounded length stays 5512.5 even though each free-running step is rounded up.
        EXPECT_DOUBLE_EQ (run.sequencer.getSamplesPerStep(), 5512.5);
        const int pair = c.evenStep + c.oddStep;
        EXPECT_EQ (run.startSamples(), (std::vector<int> { 0, c.evenStep, pair, pair + c.evenStep, 2 * pair }));
        EXPECT_EQ (run.startSteps(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    }
}

TEST (StepSequencer, StepsPerBeatAndTempoSetTheStepLength)
{
    // The rate picks steps per beat: 1/8 at 120 BPM is 44100 × 60 / 120 / 2 = 11025, and 1/16 at
    // 90 BPM is 44100 × 60 / 90 / 4 = 7350.
    struct Case { std::string name; float seqRate; double tempo; double expected; };
    const std::vector<Case> cases {
        { "1/8", 0.0f, 120.0, 11025.0 },
        { "1/16", 1.0f, 120.0, 5512.5 },
        { "1/32", 2.0f, 120.0, 2756.25 },
        { "any other choice is 1/32", 7.0f, 120.0, 2756.25 },
        { "1/16 at 90 BPM", 1.0f, 90.0, 7350.0 },
        { "tempo 0 gives very long steps", 1.0f, 0.0, 44100.0 / 0.001 },
        { "negative tempo too", 1.0f, -40.0, 44100.0 / 0.001 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SequencerRun run;
        run.block.seqRate = c.seqRate;
        run.block.tempo = c.tempo;
        run.runBlock (1);
        EXPECT_DOUBLE_EQ (run.sequencer.getSamplesPerStep(), c.expected);
    }
}

TEST (StepSequencer, PatternLengthIsClampedAndWraps)
{
    // The length is clamped to at least 1 and truncated: 0 plays like 1 and 3.9 cycles 0, 1, 2. A
    // 200-step pattern is checked over a single tick, so only step 0 is seen.
    struct Case { float patternLength; int ticks; std::vector<int> expectedSteps; };
    const std::vector<Case> cases {
        { 1.0f, 3 * 5513 + 1, { 0, 0, 0, 0 } },
        { 0.0f, 2 * 5513 + 1, { 0, 0, 0 } },
        { 3.9f, 4 * 5513 + 1, { 0, 1, 2, 0, 1 } },
        { 200.0f, 1, { 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.patternLength);
        SequencerRun run;
        run.block.patternLength = c.patternLength;
        run.runBlock (c.ticks);

        EXPECT_EQ (run.startSteps(), c.expectedSteps);
        for (const auto& s : run.started)
            EXPECT_EQ (s.event.kind, Kind::note);   // every start re-applies its step
    }
}

TEST (StepSequencer, StartsFromStepZeroWhenTheRunFlagRisesAndKeepsItsPlaceWhenStopped)
{
    SequencerRun run;
    // Before any block the current step is -1 and the sequencer is idle.
    EXPECT_EQ (run.sequencer.getCurrentStep(), -1);
    EXPECT_FALSE (run.sequencer.isRunning());

    run.runBlock (5513 * 2 + 100);
    EXPECT_EQ (run.sequencer.getCurrentStep(), 2);

    run.block.runNow = false;
    run.runBlock (512);
    EXPECT_FALSE (run.sequencer.isRunning());
    // Stopping keeps the step index; only a fresh rising run flag sends it back to 0.
    EXPECT_EQ (run.sequencer.getCurrentStep(), 2);

    run.block.runNow = true;
    run.started.clear();
    run.runBlock (1);
    EXPECT_TRUE (run.sequencer.isRunning());
    EXPECT_EQ (run.startSteps(), std::vector<int> { 0 });
}

TEST (StepSequencer, TempoChangeWaitsForTheNextStep)
{
    SequencerRun run;
    run.runBlock (1000);
    // Step 1 still gets the old 5513 ticks, because the new length only takes effect when the next
    // step begins.
    run.block.tempo = 60.0;   // 11025 samples per step from the next step on
    run.runBlock (5513 + 11025 + 1 - 1000);

    EXPECT_EQ (run.startSamples(), (std::vector<int> { 0, 5513, 5513 + 11025 }));
}

TEST (StepSequencer, NoteFrequencyFollowsPitchOctaveAndRoundedTune)
{
    // The expected pitches fit MIDI 36 + 12 × octave + note class + rounded tune, on a 440 Hz A at
    // MIDI 69: tune 0.49 rounds to nothing, 0.5 to one semitone up.
    struct Case { std::string name; int noteClass; int octave; float tune; float expected; };
    const std::vector<Case> cases {
        { "A of octave 0 is MIDI 45", 9, 0, 0.0f, 110.0f },
        { "C of octave 0 is MIDI 36", 0, 0, 0.0f, 65.406395f },
        { "A of octave 2 is MIDI 69", 9, 2, 0.0f, 440.0f },
        { "A of octave -2", 9, -2, 0.0f, 27.5f },
        { "tune 0.5 rounds up a semitone", 9, 0, 0.5f, 116.54094f },
        { "tune -0.5 rounds down a semitone", 9, 0, -0.5f, 103.82617f },
        { "tune 0.49 does nothing", 9, 0, 0.49f, 110.0f },
        { "tune 12 is an octave", 9, 0, 12.0f, 220.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SequencerRun run;
        run.steps[0] = { c.noteClass, c.octave, true, true, false, false };
        run.block.tune = c.tune;
        run.runBlock (1);

        ASSERT_EQ (run.started.size(), 1u);
        EXPECT_EQ (run.started[0].event.kind, Kind::note);
        // The tolerance is relative, one part in a million of the expected frequency.
        EXPECT_NEAR (run.started[0].event.frequency, c.expected, c.expected * 1.0e-6f);
        EXPECT_TRUE (run.started[0].event.accent);
    }
}

TEST (StepSequencer, SlidesTiesAndRests)
{
    const SequencerStep gate { 0, 0, true, false, false, false };
    const SequencerStep slid { 0, 0, true, false, true, false };
    const SequencerStep tie { 0, 0, false, false, false, true };
    const SequencerStep gateAndTie { 0, 0, true, false, true, true };
    const SequencerStep rest { 0, 0, false, false, false, false };

    // slideAllowed marks an event that should glide from the previous note.
    struct Expected { Kind kind; bool slideAllowed; };
    struct Case { std::string name; std::vector<SequencerStep> pattern; std::vector<Expected> expected; };
    const std::vector<Case> cases {
        { "a slid step makes the next note glide", { slid, gate, gate },
          { { Kind::note, false }, { Kind::note, true }, { Kind::note, false } } },
        { "a tie in between keeps the slide", { slid, tie, gate },
          { { Kind::note, false }, { Kind::none, false }, { Kind::note, true } } },
        { "a rest in between cancels it", { slid, rest, gate },
          { { Kind::note, false }, { Kind::rest, false }, { Kind::note, false } } },
        { "gate and tie together is a tie", { slid, gateAndTie, gate },
          { { Kind::note, false }, { Kind::none, false }, { Kind::note, true } } },
        { "a slid note glides in and slides on", { slid, slid, gate },
          { { Kind::note, false }, { Kind::note, true }, { Kind::note, true } } },
        { "the first step of a run never glides", { gate, gate, slid },
          { { Kind::note, false }, { Kind::note, false }, { Kind::note, false } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SequencerRun run;
        run.block.patternLength = (float) c.pattern.size();
        for (size_t s = 0; s < c.pattern.size(); ++s)
            run.steps[s] = c.pattern[s];

        // Two passes: the wrap from the last step back to the first also carries the slide.
        std::vector<StepEvent> events;
        // Each step is given exactly 5513 ticks with a fresh update, and only its first tick may
        // carry an event.
        for (int s = 0; s < 2 * (int) c.pattern.size(); ++s)
        {
            run.block.numSamples = 5513;
            run.sequencer.updateFromParameters (run.steps, run.block);
            events.push_back (run.sequencer.tick());
            for (int i = 1; i < 5513; ++i)
                ASSERT_EQ (run.sequencer.tick().kind, Kind::none);
        }

        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (events[i].kind, c.expected[i].kind);
            EXPECT_EQ (events[i].slideAllowed, c.expected[i].slideAllowed);
        }

        // A tie wins over a gate, so a last step that is gated, slid and tied does not carry its
        // slide across the wrap.
        const bool lastSlides = c.pattern.back().slide && c.pattern.back().gate && ! c.pattern.back().tie;
        // Index pattern.size() is the first step of the second pass, the one reached by wrapping.
        EXPECT_EQ (events[c.pattern.size()].slideAllowed, lastSlides);
    }
}

TEST (StepSequencer, HostStartBeginsTheNextStepOnTheHostsGrid)
{
    // "1/16", length 16: four steps per quarter note, 5512.5 samples a step.
    // A host position inside a step lets that step run out silently; the next
    // step starts on the first sample at or after its boundary.
    struct Case { std::string name; double ppq; float swing; int expectedStep; int firstSample; int secondSample; };
    // Position × 4 gives the step at 1/16: 2.1 is step 8.4, so step 9 starts after 0.6 × 5512.5 =
    // 3307.5, which is sample 3308. With full swing, 2.25 is 0.3 into the 1.3-long step 9, leaving
    // exactly one step, 5513 samples. A position of -0.0174 quarter notes is 0.0174 × 0.5 s ×
    // 44100 ≈ 383.7 samples before zero, so 384.
    const std::vector<Case> cases {
        { "ppq 2.0 is step 8, at once", 2.0, 0.0f, 8, 0, 5513 },
        { "0.4 into step 8: step 9 after 0.6 of a step", 2.1, 0.0f, 9, 3308, 8820 },   // 3307.5 + 5512.5
        { "swing 1: 2.25 is 0.3 into the long step 9", 2.25, 1.0f, 10, 5513, 5513 + 3859 },
        { "swing 1: an even step gets its short length", 2.0, 1.0f, 8, 0, 3859 },
        { "positions wrap by the pattern length", 5.0, 0.0f, 4, 0, 5513 },
        { "a pre-roll of a whole step starts step 15 at once", -0.25, 0.0f, 15, 0, 5513 },
        { "a short pre-roll starts step 0 where the host reaches 0", -0.0174, 0.0f, 0, 384, 384 + 5513 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SequencerRun run;
        run.block.patternLength = 16.0f;
        run.block.swing = c.swing;
        // One block long enough to reach the second start.
        run.runHostBlocks (1, c.secondSample + 1, c.ppq);

        ASSERT_EQ (run.started.size(), 2u);
        EXPECT_EQ (run.started[0].sample, c.firstSample);
        EXPECT_EQ (run.started[0].step, c.expectedStep);
        EXPECT_EQ (run.started[0].event.kind, Kind::note);
        // Note class step % 12 at octave 0 is MIDI 36 + class, so 440 × 2^((class − 33) / 12).
        EXPECT_NEAR (run.started[0].event.frequency, 440.0f * std::pow (2.0f, (float) (c.expectedStep % 12 - 33) / 12.0f), 1.0e-3);
        EXPECT_EQ (run.started[1].sample, c.secondSample);
    }
}

TEST (StepSequencer, HostPlayingOnSteadilyKeepsTheStepsOnItsGrid)
{
    // Both steady hosts, fixed and changing block sizes, must keep the steps
    // on the host's grid: the first sample at or after every 5512.5 samples,
    // never drifting by the half sample a whole-sample step would add.
    const std::vector<int> expected { 0, 5513, 11025, 16538, 22050 };

    SequencerRun fixedBlocks;
    fixedBlocks.block.patternLength = 16.0f;
    // 44 × 512 = 22528 samples covers the fifth start at 22050 but not a sixth at 27562.5.
    fixedBlocks.runHostBlocks (44, 512, 0.0);
    EXPECT_EQ (fixedBlocks.startSamples(), expected);

    SequencerRun changingBlocks;
    changingBlocks.block.patternLength = 16.0f;
    double ppq = 0.0;
    for (const int size : { 1024, 64, 2048, 32, 1024, 4096, 100, 8192, 7000 })
        ppq = changingBlocks.runHostBlocks (1, size, ppq);
    ASSERT_GE (changingBlocks.samplesTicked, 22053);
    EXPECT_EQ (changingBlocks.startSamples(), expected);
}

TEST (StepSequencer, HostSyncedPatternStaysOnTheGridThroughALongSong)
{
    // At 132 BPM a sixteenth is 5011.36 samples. Sixteen bars later the 256th
    // step must still start on the first sample at or after its place on the
    // host's grid; whole-sample steps would be 162 samples (3.7 ms) late.
    SequencerRun run;
    run.block.tempo = 132.0;
    run.runHostBlocks (2600, 512, 0.0);

    // 44100 × 60 / 132 / 4 ≈ 5011.36 samples per sixteenth.
    const double samplesPerStep = 44100.0 * 60.0 / 132.0 / 4.0;
    // 2600 × 512 samples is about 265 steps, so index 256 exists.
    ASSERT_GT (run.started.size(), 256u);
    // started[k] is the k-th start after the one at sample 0.
    for (const size_t k : { (size_t) 1, (size_t) 17, (size_t) 256 })
        EXPECT_EQ (run.started[k].sample, (int) std::ceil ((double) k * samplesPerStep)) << "step " << k;
}

TEST (StepSequencer, HostLoopingBackResynchronisesToStepZeroWithoutASlide)
{
    SequencerRun run;
    run.block.patternLength = 16.0f;
    for (auto& step : run.steps)
        step.slide = true;
    // Eight blocks from 3.9, so the sequencer is mid-pattern and sliding before the host jumps
    // back to 0.
    run.runHostBlocks (8, 512, 3.9);

    run.started.clear();
    run.runHostBlocks (1, 16, 0.0);
    ASSERT_FALSE (run.started.empty());
    // The jump block begins at sample 8 × 512, and step 0 must start on its very first sample.
    EXPECT_EQ (run.started[0].sample, 8 * 512);
    EXPECT_EQ (run.started[0].step, 0);
    EXPECT_FALSE (run.started[0].event.slideAllowed);
}

TEST (StepSequencer, SmallHostDriftWithinToleranceDoesNotResynchronise)
{
    SequencerRun run;
    run.block.patternLength = 16.0f;
    const double ppq = run.runHostBlocks (2, 512, 0.0);

    // An offset of 0.019 quarter notes is within tolerance and the later blocks continue from the
    // drifted position, so the step must not restart.
    run.runHostBlocks (1, 512, ppq + 0.019);   // within 0.02 quarter notes
    run.runHostBlocks (4, 512, ppq + 0.019 + 512 / 44100.0 * 2.0);
    EXPECT_EQ (run.startSteps(), std::vector<int> { 0 });

    // Beyond it: the host is now 0.846 into step 0, so step 1 follows 0.154 of a step later.
    const int jumpSample = run.samplesTicked;
    // Adding 0.03 crosses the tolerance. The position is then about 0.2115 quarter notes, or 0.846
    // of a step, so 0.154 × 5512.5 ≈ 848.9 samples, rounded up to 849.
    run.runHostBlocks (1, 1024, ppq + 0.019 + 5 * 512 / 44100.0 * 2.0 + 0.03);
    EXPECT_EQ (run.startSteps(), (std::vector<int> { 0, 1 }));
    EXPECT_EQ (run.started.back().sample - jumpSample, 849);
}

TEST (StepSequencer, HostWithoutPositionRunsOnItsOwnClock)
{
    SequencerRun run;
    run.block.syncOn = true;
    run.block.tempo = 90.0;   // the host's tempo
    // Without a position the sequencer free-runs at the host's 90 BPM, 7350 samples a step. 30
    // blocks of 512 reach sample 15360, past the third start at 14700.
    for (int b = 0; b < 30; ++b)
        run.runBlock (512, std::nullopt);

    EXPECT_EQ (run.startSamples(), (std::vector<int> { 0, 7350, 14700 }));
    EXPECT_EQ (run.startSteps(), (std::vector<int> { 0, 1, 2 }));

    // A position that cannot be used counts as none.
    run.runBlock (512, std::nan (""));
    EXPECT_EQ (run.sequencer.getCurrentStep(), 2);
}

TEST (StepSequencer, SyncOffIgnoresHostPositions)
{
    SequencerRun run;
    run.block.syncOn = false;
    // With sync off the 2.0 and 0.0 positions must move nothing, so the run only ever shows its
    // own first step.
    run.runBlock (100, 2.0);
    run.runBlock (100, 0.0);
    EXPECT_EQ (run.startSteps(), std::vector<int> { 0 });
}

TEST (StepSequencer, BlockWorkAllocatesNothing)
{
    SequencerRun run;
    run.block.syncOn = true;

    // Counts heap allocations for as long as the scope lives, covering the update and about 3.6
    // steps of ticks.
    const AllocationCounter::Scope scope;
    run.sequencer.updateFromParameters (run.steps, run.block);
    for (int i = 0; i < 20000; ++i)
        run.sequencer.tick();
    EXPECT_EQ (scope.allocations(), 0u);
}

TEST (StepSequencer, StepFieldsFromParameterValues)
{
    // Floats become integer fields, and 1 and 0 become true and false in the order noteClass,
    // octave, gate, accent, slide, tie.
    const auto step = SequencerStep::fromParameters (11.0f, -2.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ (step.noteClass, 11);
    EXPECT_EQ (step.octave, -2);
    EXPECT_TRUE (step.gate);
    EXPECT_FALSE (step.accent);
    EXPECT_TRUE (step.slide);
    EXPECT_FALSE (step.tie);
}
