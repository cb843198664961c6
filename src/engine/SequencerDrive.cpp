/*
 * Moves values between the parameters, the step sequencer and the editor's published values.
 * takeSteps rebuilds the whole step table from the handles, update packs one block's timing and
 * run state into BlockSettings for follow, and publish stores the sequencer's position for the
 * display.
 */
#include "engine/SequencerDrive.h"

void SequencerDrive::takeSteps (const ParameterHandles& handles) noexcept
{
    StepSequencer::StepTable steps;

    for (size_t s = 0; s < steps.size(); ++s)
    {
        const auto& step = handles.steps[s];
        // Each step's six values are read from its handles and turned into one step by
        // SequencerStep::fromParameters.
        steps[s] = SequencerStep::fromParameters (step.noteClass->load(), step.octave->load(), step.gate->load(),
                                                  step.accent->load(), step.slide->load(), step.tie->load());
    }

    sequencer.setSteps (steps);
}

void SequencerDrive::update (const ParameterHandles& handles, const BlockTransport& transport,
                             float tune, int numSamples) noexcept
{
    StepSequencer::BlockSettings block;
    block.seqRate = handles.seqRate->load();
    block.swing = handles.swing->load();
    block.patternLength = handles.patternLength->load();
    block.tempo = transport.tempo;
    block.tune = tune;
    // With sync on the host's playing flag decides; without it the Run switch counts as on only
    // above 0.5.
    block.runNow = transport.syncOn ? transport.hostPlaying : handles.seqRun->load() > 0.5f;
    block.syncOn = transport.syncOn;
    block.ppq = transport.ppq;
    block.numSamples = numSamples;
    sequencer.follow (block);
}

void SequencerDrive::publish (PublishedValues& published) const noexcept
{
    // Relaxed stores keep the two values unordered, so the editor may pair a step and a running
    // flag from different blocks.
    published.currentStep.store (sequencer.getCurrentStep(), std::memory_order_relaxed);
    published.isRunning.store (sequencer.isRunning(), std::memory_order_relaxed);
}
