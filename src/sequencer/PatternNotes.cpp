/*
 * Renders a pattern into timed notes by walking its steps on its own clock, by the same rules as
 * StepSequencer::startNextStep. stepStart and passLength sum the swing factors of the steps before
 * an index, so with swing 0.5 and 4 steps per beat the factors are 0.85 and 1.15 and step 2 starts
 * at 2.0 / 4 = 0.5 quarter notes. play keeps the index of the sounding note: a rest or the next
 * gated step sets its length, and a tie leaves it sounding.
 */
#include "sequencer/PatternNotes.h"

#include <algorithm>
#include <cmath>
#include <optional>

double PatternNotes::stepStart (const PatternSettings& pattern, int stepIndex)
{
    double steps = 0.0;
    for (int k = 0; k < stepIndex; ++k)
        steps += StepSequencer::swingFactor (k, pattern.swing);
    return steps / pattern.stepsPerBeat;
}

double PatternNotes::passLength (const PatternSettings& pattern)
{
    return stepStart (pattern, pattern.length);
}

std::vector<PatternNote> PatternNotes::play (const PatternSettings& pattern, double span)
{
    std::vector<PatternNote> notes;
    std::optional<size_t> sounding;
    bool previousSlide = false;   // as the sequencer keeps it: the last gated step's, a rest clears it

    auto endSounding = [&] (double at)
    {
        if (sounding.has_value())
            notes[*sounding].length = std::min (at, span) - notes[*sounding].start;
        sounding.reset();
    };

    const int noteShift = (int) std::round (pattern.tune);
    const int length = std::clamp (pattern.length, 1, StepSequencer::maxSteps);
    double time = 0.0;

    // Swing is taken from the step's index in the pattern, not from a running count, so with an
    // odd length each pass swings the other way.
    for (int step = 0; time < span; step = (step + 1) % length)
    {
        const auto& data = pattern.steps[(size_t) step];

        if (! data.tie && ! data.gate)
        {
            endSounding (time);
            previousSlide = false;
        }
        else if (! data.tie)
        {
            const int note = data.midiNote() + noteShift;
            // The overlap is only added when the last gated step slides, a note is sounding, and
            // the new pitch differs.
            endSounding (previousSlide && sounding.has_value() && notes[*sounding].note != note ? time + slideOverlapQuarterNotes : time);
            notes.push_back ({ time, 0.0, note, data.accent ? accentVelocity : plainVelocity });
            sounding = notes.size() - 1;
            previousSlide = data.slide;
        }

        time += StepSequencer::swingFactor (step, pattern.swing) / pattern.stepsPerBeat;
    }

    endSounding (span);
    return notes;
}
