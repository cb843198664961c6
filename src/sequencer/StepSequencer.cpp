#include "sequencer/StepSequencer.h"

#include "dsp/HostPosition.h"
#include "dsp/NoteFrequency.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
    // Host positions that disagree with the clock by more than this are jumps.
    constexpr double resyncToleranceQuarterNotes = 0.02;
}

SequencerStep SequencerStep::fromParameters (float noteClass, float octave, float gate,
                                             float accent, float slide, float tie) noexcept
{
    return { (int) noteClass, (int) octave, gate > 0.5f, accent > 0.5f, slide > 0.5f, tie > 0.5f };
}

void StepSequencer::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateSamplesPerStep();
}

void StepSequencer::updateSamplesPerStep() noexcept
{
    // A tempo of 0 or below gives very long steps rather than a division by zero.
    samplesPerStep = sampleRate / std::max (0.001, tempo / 60.0 * stepsPerBeat);
}

double StepSequencer::swungLength (int stepIndex) const noexcept
{
    // Swing shortens the even steps and lengthens the odd ones, so the odd steps start early.
    return samplesPerStep * (stepIndex % 2 != 0 ? 1.0 + 0.3 * swing : 1.0 - 0.3 * swing);
}

void StepSequencer::updateFromParameters (const StepTable& newSteps, const BlockSettings& block) noexcept
{
    steps = newSteps;

    const int rateChoice = (int) block.seqRate;
    stepsPerBeat = rateChoice == 0 ? 2 : (rateChoice == 1 ? 4 : 8);
    swing = std::clamp (block.swing, 0.0f, 1.0f);
    length = std::clamp ((int) block.patternLength, 1, maxSteps);
    tune = block.tune;
    tempo = block.tempo;
    updateSamplesPerStep();

    if (block.runNow && ! isRunning())
    {
        counter = 0.0;
        currentStep.store (-1, std::memory_order_relaxed);
        previousSlide = false;
    }

    running.store (block.runNow, std::memory_order_relaxed);

    if (! block.runNow || ! block.syncOn)
    {
        synced = false;
        return;
    }

    // Without a position the sequencer keeps its own clock.
    if (const auto position = HostPosition::usable (block.ppq))
        followHost (*position, block.numSamples);
}

void StepSequencer::followHost (double ppq, int numSamples) noexcept
{
    // Where the host should be if it played on from the last position seen:
    // that position plus the length of the block it was reported for, so
    // changing block sizes are not mistaken for jumps.
    const double expected = lastPpq + lastBlockQuarterNotes;
    const bool jumped = ! synced || std::abs (ppq - expected) > resyncToleranceQuarterNotes;

    lastPpq = ppq;
    lastBlockQuarterNotes = sampleRate > 0.0 ? numSamples / sampleRate * tempo / 60.0 : 0.0;
    synced = true;

    if (jumped)
        jumpToHostPosition (ppq);
}

void StepSequencer::jumpToHostPosition (double ppq) noexcept
{
    const auto hostStep = (int64_t) std::floor (ppq * stepsPerBeat);
    const auto stepInPattern = (int) (((hostStep % length) + length) % length);

    // Parked at the end of the step before, so the block's first tick starts the host's step.
    currentStep.store ((stepInPattern + length - 1) % length, std::memory_order_relaxed);
    currentStepLength = swungLength (stepInPattern);
    counter = currentStepLength;
    previousSlide = false;
}

StepEvent StepSequencer::tick() noexcept
{
    counter = counter + 1.0;
    int step = currentStep.load (std::memory_order_relaxed);

    if (counter < currentStepLength && step >= 0)
        return {};

    counter = 0.0;
    step = (step + 1) % length;
    currentStep.store (step, std::memory_order_relaxed);
    currentStepLength = swungLength (step);

    const auto& data = steps[(size_t) step];

    if (data.tie)
        return {};

    if (! data.gate)
    {
        previousSlide = false;
        return { StepEvent::Kind::rest };
    }

    // A slide belongs to the step that slides out: it makes this note glide from the last one.
    const StepEvent note { StepEvent::Kind::note, noteFrequency (data), previousSlide, data.accent };
    previousSlide = data.slide;
    return note;
}

float StepSequencer::noteFrequency (const SequencerStep& step) const noexcept
{
    // Octave 0 of the pattern is MIDI notes 36 to 47.
    return NoteFrequency::ofMidiNote (step.noteClass + 12 * step.octave + 36, tune);
}
