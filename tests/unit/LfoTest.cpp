/*
 * Tests the block-rate LFO. Each advanceBlock call moves the phase on by a block of samples and
 * returns the shape's value at the new phase. The phase comes from a free clock running at a hertz
 * rate or tempo division, except when both the first flag and the LFO's own sync are on and the
 * host position is usable; the phase then comes straight from that position in quarter notes. When
 * host-locked, random shapes take one value per cycle from a generator seeded by the cycle number,
 * so replaying the same bars replays the same values. Settings come from raw parameter values
 * through LfoSettings::fromParameters, and prepare sets the sample rate the free clock counts in.
 */
#include "modulation/Lfo.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    // Division indices of the sync rate table.
    constexpr float division1_1 = 5.0f;   // 0.25 cycle per quarter note
    // At 120 BPM, two quarter notes pass per second, so 1/4 runs at 2 Hz.
    constexpr float division1_4 = 7.0f;   // 1 cycle per quarter note

    LfoSettings settingsFor (Lfo::Shape shape, bool sync, float syncRate, float rateHz = 2.0f,
                             bool triplet = false, double tempo = 120.0, bool retrigger = true)
    {
        // The enum and the booleans go in as the float parameter values fromParameters reads: the
        // shape as its index, and the flags as 0 or 1.
        return LfoSettings::fromParameters ((float) shape, sync ? 1.0f : 0.0f, retrigger ? 1.0f : 0.0f,
                                            rateHz, syncRate, triplet ? 1.0f : 0.0f, tempo);
    }

    // The host-locked random value of a cycle, worked out without juce::Random:
    // one step of the 48-bit generator (multiplier 0x5DEECE66D, increment 11)
    // from the seed cycle * 2654435761 + 1, bits 16..47 over 2^32.
    float referenceCycleValue (int64_t cycle)
    {
        const uint64_t seed = (uint64_t) cycle * 2654435761ull + 1ull;
        const uint64_t state = (seed * 0x5DEECE66Dull + 11ull) & 0xFFFFFFFFFFFFull;
        float unit = (float) (uint32_t) (state >> 16) / 4294967296.0f;
        // Converting a 32-bit value near 2^32 to float can round up to 4294967296, giving exactly
        // 1. Pulling it back to the largest float below 1 keeps the result under 1.
        if (unit == 1.0f)
            unit = 0.99999994f;
        return 2.0f * unit - 1.0f;
    }

    // Host position (quarter notes) at a place inside a "1/1" cycle (4 quarter notes long).
    double ppqInWholeNoteCycle (int64_t cycle, double phase)
    {
        // For example, cycle 1 at phase 0.5 gives ppq 6.0.
        return ((double) cycle + phase) * 4.0;
    }
}

TEST (Lfo, FreeRunningRateFollowsTempoDivisionTripletOrHertz)
{
    struct Case { std::string name; LfoSettings settings; bool syncOn; double expectedPhase; };
    // 48 kHz, 6000 samples = 0.125 s: phase = rate in Hz / 8.
    const std::vector<Case> cases {
        { "1/4 at 120 BPM is 2 Hz", settingsFor (Lfo::saw, true, division1_4), false, 0.25 },
        { "synced without a host position runs on the tempo", settingsFor (Lfo::saw, true, division1_4), true, 0.25 },
        { "triplet runs 1.5 times faster", settingsFor (Lfo::saw, true, division1_4, 2.0f, true), false, 0.375 },
        { "1/1 at 90 BPM is 0.375 Hz", settingsFor (Lfo::saw, true, division1_1, 2.0f, false, 90.0), false, 0.046875 },
        { "division index past the table uses 1/32", settingsFor (Lfo::saw, true, 20.0f, 2.0f, false, 30.0), false, 0.5 },
        { "unsynced uses hertz", settingsFor (Lfo::saw, false, division1_4, 5.0f), false, 0.625 },
        { "a rate below 0.01 Hz runs at 0.01 Hz", settingsFor (Lfo::saw, false, division1_4, 0.0f), false, 0.00125 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lfo lfo;
        lfo.prepare (48000.0);
        lfo.setSettings (c.settings);
        // With no host position, even a synced LFO with the first flag on must run on its own
        // clock.
        const float value = lfo.advanceBlock (c.syncOn, std::nullopt, 6000);

        EXPECT_NEAR (lfo.getPhase(), c.expectedPhase, 1.0e-9);
        // The saw's value is 2 × phase − 1.
        EXPECT_NEAR (value, 2.0 * c.expectedPhase - 1.0, 1.0e-6);
    }
}

TEST (Lfo, PhaseWrapsAndAdvancesAcrossBlocks)
{
    Lfo lfo;
    lfo.prepare (48000.0);
    lfo.setSettings (settingsFor (Lfo::saw, false, division1_4, 2.0f));

    // 30000 samples at 48 kHz is 0.625 s, or 1.25 cycles at 2 Hz, which wraps to 0.25. The later
    // 12000 samples (0.25 s) add 0.5.
    lfo.advanceBlock (false, std::nullopt, 30000);   // 1.25 cycles
    EXPECT_NEAR (lfo.getPhase(), 0.25, 1.0e-9);

    lfo.advanceBlock (false, std::nullopt, 0);       // an empty block leaves the phase alone
    EXPECT_NEAR (lfo.getPhase(), 0.25, 1.0e-9);

    lfo.advanceBlock (false, std::nullopt, 12000);
    EXPECT_NEAR (lfo.getPhase(), 0.75, 1.0e-9);
}

TEST (Lfo, ShapesAtKnownPhases)
{
    struct Case { Lfo::Shape shape; int samples; float expected; };
    // 1 Hz at 1000 Hz sample rate: phase = samples / 1000.
    const std::vector<Case> cases {
        { Lfo::sine, 250, 1.0f }, { Lfo::sine, 750, -1.0f }, { Lfo::sine, 500, 0.0f },
        { Lfo::triangle, 0, -1.0f }, { Lfo::triangle, 250, 0.0f }, { Lfo::triangle, 500, 1.0f },
        { Lfo::saw, 250, -0.5f }, { Lfo::sawDown, 250, 0.5f },
        { Lfo::square, 250, 1.0f }, { Lfo::square, 500, -1.0f }, { Lfo::square, 999, -1.0f },
        { Lfo::sampleAndHold, 400, 0.0f }, { Lfo::smoothRandom, 400, 0.0f },   // nothing drawn yet
        { (Lfo::Shape) 9, 250, 1.0f },    // an unknown shape plays the sine
        { (Lfo::Shape) -1, 250, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "shape " << (int) c.shape << " at " << c.samples);
        Lfo lfo;
        lfo.prepare (1000.0);
        lfo.setSettings (settingsFor (c.shape, false, division1_4, 1.0f));
        EXPECT_NEAR (lfo.advanceBlock (false, std::nullopt, c.samples), c.expected, 1.0e-6);
    }
}

TEST (Lfo, CustomShapeUsesTheRebuiltBreakpoints)
{
    Lfo lfo;
    lfo.prepare (1000.0);
    lfo.setSettings (settingsFor (Lfo::custom, false, division1_4, 1.0f));

    std::array<BreakpointSlot, BreakpointShape::capacity> slots {};
    slots[3] = { 0.75f, 1.0f, 0.0f, true };
    slots[9] = { 0.25f, -1.0f, 0.0f, true };
    // Breakpoints sit at position 0.75 with value 1 and position 0.25 with value -1. At phase 0.9
    // the curve runs from 0.75 towards 0.25 of the next cycle: 0.15 of the 0.5 gap gives 1 − 2 ×
    // 0.3 = 0.4. The result follows position order, not slot order.
    lfo.rebuildBreakpoints (slots);

    EXPECT_NEAR (lfo.advanceBlock (false, std::nullopt, 900), 0.4f, 1.0e-5);
}

TEST (Lfo, HostLockedPhaseAndCycleComeFromThePosition)
{
    struct Case { std::string name; double ppq; bool triplet; double expectedPhase; int64_t expectedCycle; };
    // ppq 6 / 4 = 1.5 cycles, so cycle 1 at phase 0.5. −2 / 4 = −0.5 floors to cycle −1 at phase
    // 0.5. A triplet runs 1.5 times as fast, so 2.25 cycles.
    const std::vector<Case> cases {
        { "1/1 at ppq 6.0", 6.0, false, 0.5, 1 },
        { "pre-roll before the song start", -2.0, false, 0.5, -1 },
        { "triplet at ppq 6.0: 2.25 cycles", 6.0, true, 0.25, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lfo lfo;
        // No prepare call: the host-locked path takes its phase from ppq, not from the sample
        // rate.
        lfo.setSettings (settingsFor (Lfo::smoothRandom, true, division1_1, 2.0f, c.triplet));

        // The first cycle seen: held is still 0, next is the cycle's value.
        const float value = lfo.advanceBlock (true, c.ppq, 512);

        EXPECT_NEAR (lfo.getPhase(), c.expectedPhase, 1.0e-12);
        // Smooth random is held + (next − held) × phase, and held is still 0 here.
        EXPECT_NEAR (value, referenceCycleValue (c.expectedCycle) * (float) c.expectedPhase, 1.0e-6);
    }
}

TEST (Lfo, HostPositionIsIgnoredUnlessBothLfoAndSequencerAreSynced)
{
    Lfo sequencerFree;
    sequencerFree.prepare (48000.0);
    sequencerFree.setSettings (settingsFor (Lfo::saw, true, division1_4));
    // With the first flag off, the position 6.3 is ignored and the tempo clock gives 2 Hz × 0.125
    // s = 0.25.
    sequencerFree.advanceBlock (false, 6.3, 6000);
    EXPECT_NEAR (sequencerFree.getPhase(), 0.25, 1.0e-9);

    Lfo lfoFree;
    lfoFree.prepare (48000.0);
    lfoFree.setSettings (settingsFor (Lfo::saw, false, division1_4, 5.0f));
    // With the LFO's own sync off, the position is ignored and 5 Hz × 0.125 s gives 0.625.
    lfoFree.advanceBlock (true, 6.3, 6000);
    EXPECT_NEAR (lfoFree.getPhase(), 0.625, 1.0e-9);
}

TEST (Lfo, UnusableHostPositionFallsBackToTheFreeClock)
{
    // NaN, infinity, and a finite value far beyond any song position all leave the free clock in
    // charge: 2 Hz × 0.125 s = 0.25.
    for (const double ppq : { std::nan (""), HUGE_VAL, 1.0e300 })
    {
        SCOPED_TRACE (ppq);
        Lfo lfo;
        lfo.prepare (48000.0);
        lfo.setSettings (settingsFor (Lfo::saw, true, division1_4));
        lfo.advanceBlock (true, ppq, 6000);
        EXPECT_NEAR (lfo.getPhase(), 0.25, 1.0e-9);
    }
}

TEST (Lfo, HostLockedRandomValuesRepeatForTheSameCycles)
{
    // Two LFOs with differently seeded free-running generators, played through
    // the same bars, including a jump back: identical values, each held value
    // being the value of the cycle seen before.
    const std::vector<int64_t> cycles { 0, 1, 2, 3, 1, 2 };

    for (const auto shape : { Lfo::sampleAndHold, Lfo::smoothRandom })
    {
        SCOPED_TRACE ((int) shape);
        Lfo first, second;
        first.setSettings (settingsFor (shape, true, division1_1));
        second.setSettings (settingsFor (shape, true, division1_1));
        // Moves second's free clock and generator on 777 samples before the locked blocks start.
        second.advanceBlock (false, std::nullopt, 777);   // its own clock moved on: must not matter

        float held = 0.0f;

        for (const auto cycle : cycles)
        {
            const double ppq = ppqInWholeNoteCycle (cycle, 0.25);
            const float value = first.advanceBlock (true, ppq, 256);
            EXPECT_FLOAT_EQ (value, second.advanceBlock (true, ppq, 256));

            const float next = referenceCycleValue (cycle);
            // held is the value of the previously seen cycle, so after the jump back from 3 to 1
            // it is cycle 3's value.
            EXPECT_NEAR (value, shape == Lfo::sampleAndHold ? held : held + (next - held) * 0.25f, 1.0e-6);
            held = next;
        }
    }
}

TEST (Lfo, RetriggerRestartsTheFreeCycleButNotTheHostLockedPhase)
{
    Lfo lfo;
    lfo.prepare (1000.0);
    lfo.setSettings (settingsFor (Lfo::sampleAndHold, false, division1_4, 1.0f));
    // At 1 Hz and 1000 Hz, 300 samples leave the phase at 0.3, which the retrigger must return to
    // 0.
    lfo.advanceBlock (false, std::nullopt, 300);
    lfo.retrigger();
    EXPECT_EQ (lfo.getPhase(), 0.0);

    // Host-locked: the retrigger moves the random values on (held = next) but the
    // next block takes its phase from the host again.
    Lfo locked;
    locked.setSettings (settingsFor (Lfo::sampleAndHold, true, division1_1));
    // The first locked block returns 0, because sample-and-hold outputs held, which is still 0.
    EXPECT_EQ (locked.advanceBlock (true, ppqInWholeNoteCycle (1, 0.5), 64), 0.0f);
    locked.retrigger();
    // After the retrigger, held is cycle 1's value, and the same position still gives phase 0.5.
    EXPECT_FLOAT_EQ (locked.advanceBlock (true, ppqInWholeNoteCycle (1, 0.5), 64), referenceCycleValue (1));
    EXPECT_NEAR (locked.getPhase(), 0.5, 1.0e-12);
}

TEST (Lfo, RetriggerOffLeavesThePhaseRunning)
{
    Lfo lfo;
    lfo.prepare (1000.0);
    // With retrigger off, the 0.3 phase after 300 samples must survive the retrigger call.
    lfo.setSettings (settingsFor (Lfo::saw, false, division1_4, 1.0f, false, 120.0, false));
    lfo.advanceBlock (false, std::nullopt, 300);
    lfo.retrigger();
    EXPECT_NEAR (lfo.getPhase(), 0.3, 1.0e-12);
}

TEST (Lfo, BlockWorkAllocatesNothingAfterConstruction)
{
    Lfo lfo;
    std::array<BreakpointSlot, BreakpointShape::capacity> slots {};
    // Filling every slot, with positions falling from 15/16, makes the rebuild handle a full,
    // unordered set.
    for (int p = 0; p < BreakpointShape::capacity; ++p)
        slots[(size_t) p] = { (float) (15 - p) / 16.0f, 0.1f * (float) (p % 3), 0.2f, true };

    // Counting starts only after the LFO and the slots exist. Settings, rebuild, both clock paths
    // and retrigger inside the loop must then allocate nothing.
    const AllocationCounter::Scope scope;

    for (int block = 0; block < 4; ++block)
    {
        lfo.setSettings (settingsFor (Lfo::custom, true, division1_4));
        lfo.rebuildBreakpoints (slots);
        lfo.advanceBlock (true, 0.5 * block, 512);
        lfo.advanceBlock (false, std::nullopt, 512);
        lfo.retrigger();
    }

    EXPECT_EQ (scope.allocations(), 0u);
}
