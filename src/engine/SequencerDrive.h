#pragma once

#include "engine/BlockTransport.h"
#include "engine/PublishedValues.h"
#include "params/ParameterHandles.h"
#include "sequencer/StepSequencer.h"

// Feeds the step sequencer from the parameters: once per block the timing and
// whether to run, which with sync on is the host's playing flag and otherwise
// the Run switch; the 64 steps and the modulated tune whenever they change.
class SequencerDrive
{
public:
    void prepare (double sampleRate) noexcept { sequencer.prepare (sampleRate); }

    /** The timing, the run flag and the host's position, at the start of each block. */
    void update (const ParameterHandles& handles, const BlockTransport& transport, float tune, int numSamples) noexcept;

    /** Reads the 64 steps (384 values), for the steps that start from now on. */
    void takeSteps (const ParameterHandles& handles) noexcept;

    void setTune (float semitones) noexcept { sequencer.setTune (semitones); }

    bool isRunning() const noexcept { return sequencer.isRunning(); }

    /** The pattern's length in steps, as the last block took it. */
    int getLength() const noexcept { return sequencer.getLength(); }

    /** Once per sample while running, before the sample is rendered. */
    StepEvent tick() noexcept { return sequencer.tick(); }

    /** The playing step and the running flag, for the step display. */
    void publish (PublishedValues& published) const noexcept;

private:
    StepSequencer sequencer;
};
