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

int StepSequencer::stepsPerBeatOf (float seqRate) noexcept
{
    const int rateChoice = (int) seqRate;
    return rateChoice == 0 ? 2 : (rateChoice == 1 ? 4 : 8);
}

double StepSequencer::swingFactor (int stepIndex, float swing) noexcept
{
    return stepIndex % 2 != 0 ? 1.0 + 0.3 * swing : 1.0 - 0.3 * swing;
}

double StepSequencer::swungLength (int stepIndex) const noexcept
{
    return samplesPerStep * swingFactor (stepIndex, swing);
}

void StepSequencer::updateFromParameters (const StepTable& newSteps, const BlockSettings& block) noexcept
{
    setSteps (newSteps);
    follow (block);
}

void StepSequencer::follow (const BlockSettings& block) noexcept
{
    stepsPerBeat = stepsPerBeatOf (block.seqRate);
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
    // Hosts start a little before the position they show and loop to any
    // point, so the host is usually somewhere inside a step. That step runs
    // out silently and the next one starts on its boundary, keeping every
    // note on the host's grid. Swing moves the odd steps' starts, so the
    // position is placed within its two-step swing pair; before 0 the pairs
    // count back from 0, so a pre-roll starts step 0 where the host reaches 0.
    const double stepsFromZero = ppq * stepsPerBeat;
    const double pairStart = 2.0 * std::floor (stepsFromZero / 2.0);
    const double intoPair = stepsFromZero - pairStart;
    const double evenStepLength = 1.0 - 0.3 * swing;
    const bool inOddStep = intoPair >= evenStepLength;

    auto hostStep = (int64_t) pairStart + (inOddStep ? 1 : 0);
    const double stepLength = swungLength (inOddStep ? 1 : 0);
    const double samplesLeft = ((inOddStep ? 2.0 : evenStepLength) - intoPair) * samplesPerStep;

    // Within a sample of a boundary the host is on it: the step after it starts at once.
    const bool nearBoundary = samplesLeft < 1.0 || stepLength - samplesLeft < 1.0;
    if (samplesLeft < 1.0)
        ++hostStep;

    const auto stepInPattern = (int) (((hostStep % length) + length) % length);
    previousSlide = false;

    if (nearBoundary)
    {
        // Parked at the end of the step before, so the block's first tick starts the host's step.
        currentStep.store ((stepInPattern + length - 1) % length, std::memory_order_relaxed);
        currentStepLength = swungLength (stepInPattern);
        counter = currentStepLength - 1.0;
        return;
    }

    // The tick that reaches the step's length starts the next step; that is
    // the first sample at or after the boundary.
    currentStep.store (stepInPattern, std::memory_order_relaxed);
    currentStepLength = stepLength;
    counter = stepLength - samplesLeft - 1.0;
}

StepEvent StepSequencer::startNextStep() noexcept
{
    int step = currentStep.load (std::memory_order_relaxed);

    // Following the host, the part of a sample by which this tick overshot the
    // boundary is carried into the next step, so every step starts on the first
    // sample at or after its place on the host's grid and the pattern never
    // drifts from the host's bars. On its own clock each step simply lasts
    // whole samples.
    counter = synced && step >= 0 ? counter - currentStepLength : 0.0;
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
    const StepEvent note { StepEvent::Kind::note, noteFrequency (data), data.midiNote(), previousSlide, data.accent };
    previousSlide = data.slide;
    return note;
}

float StepSequencer::noteFrequency (const SequencerStep& step) const noexcept
{
    return NoteFrequency::ofMidiNote (step.midiNote(), tune);
}
