#pragma once

#include "engine/BlockTransport.h"
#include "engine/PublishedValues.h"
#include "params/ParameterHandles.h"
#include "sequencer/StepSequencer.h"

// Feeds the step sequencer from the parameters once per block: the 64 steps,
// the timing, and whether to run, which with sync on is the host's playing
// flag and otherwise the Run switch.
class SequencerDrive
{
public:
    void prepare (double sampleRate) noexcept { sequencer.prepare (sampleRate); }

    void update (const ParameterHandles& handles, const BlockTransport& transport, float tune, int numSamples) noexcept;

    bool isRunning() const noexcept { return sequencer.isRunning(); }

    /** Once per sample while running, before the sample is rendered. */
    StepEvent tick() noexcept { return sequencer.tick(); }

    /** The playing step and the running flag, for the step display. */
    void publish (PublishedValues& published) const noexcept;

private:
    StepSequencer sequencer;
    StepSequencer::StepTable steps {};
};
