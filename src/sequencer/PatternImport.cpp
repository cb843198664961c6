/*
 * Turns notes from a MIDI clip, timed in quarter notes, into a pattern on the step grid of the
 * given timing, swing included. Each note snaps to the nearest step start, and the highest pitch
 * wins a shared step. The length covers both the clip's end and every kept note. Kept notes become
 * gated steps, with accent from velocity, slide when they overlap the next kept note, and ties
 * over the steps they cover.
 */
#include "sequencer/PatternImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace
{
    constexpr int maxImportSteps = StepSequencer::maxSteps;
    constexpr int lowestOctave = -2;
    constexpr int highestOctave = 2;

    // Where each step starts, and the end of the last one.
    class StepGrid
    {
    public:
        explicit StepGrid (const PatternSettings& timing)
        {
            // starts[k] is starts[k−1] plus step k−1's swung length in quarter notes. If
            // swingFactor gave 1 at 4 steps per beat, the starts would be 0, 0.25, 0.5 and so on.
            for (int k = 1; k <= maxImportSteps; ++k)
                starts[(size_t) k] = starts[(size_t) k - 1] + StepSequencer::swingFactor (k - 1, timing.swing) / timing.stepsPerBeat;
        }

        /** The step whose start is nearest; maxImportSteps for the end of the last step and beyond. */
        int nearest (double quarterNotes) const
        {
            const auto after = std::upper_bound (starts.begin(), starts.end(), quarterNotes);
            if (after == starts.end())
                return maxImportSteps;
            if (after == starts.begin())
                return 0;
            const auto index = (int) (after - starts.begin());
            // A time exactly between two starts goes to the earlier step; negative times go to
            // step 0.
            return quarterNotes - starts[(size_t) index - 1] <= *after - quarterNotes ? index - 1 : index;
        }

    private:
        std::array<double, maxImportSteps + 1> starts {};
    };

    SequencerStep stepFor (int midiNote)
    {
        const int fromLowest = midiNote - SequencerStep {}.midiNote();
        SequencerStep step;
        step.noteClass = ((fromLowest % 12) + 12) % 12;
        // For example, 5 semitones below the lowest note gives class 7 and octave −1; beyond the
        // range the octave clamps to ±2.
        step.octave = std::clamp ((fromLowest - step.noteClass) / 12, lowestOctave, highestOctave);
        return step;
    }
}

PatternSettings PatternImport::fromNotes (const std::vector<PatternNote>& notes, double clipLength,
                                                const PatternSettings& timing)
{
    const StepGrid grid (timing);
    // Notes are shifted down by the rounded tune before mapping, so tune 2.4 shifts them by 2.
    const int noteShift = (int) std::round (timing.tune);

    // The note each step keeps.
    std::array<std::optional<PatternNote>, maxImportSteps> kept;
    int lastKept = -1;
    for (const auto& note : notes)
    {
        const int k = grid.nearest (note.start);
        if (k >= maxImportSteps)
            continue;
        auto& slot = kept[(size_t) k];
        // Between equal pitches, the first note is kept.
        if (! slot.has_value() || note.note > slot->note)
            slot = note;
        lastKept = std::max (lastKept, k);
    }

    auto result = timing;
    result.steps = {};
    // For example, a clip ending on step 16 with a last note on step 20 gives length 21.
    result.length = std::clamp (std::max (grid.nearest (clipLength), lastKept + 1), 1, maxImportSteps);

    for (int k = 0; k < result.length; ++k)
    {
        if (! kept[(size_t) k].has_value())
            continue;

        const auto& note = *kept[(size_t) k];
        int next = k + 1;
        while (next < result.length && ! kept[(size_t) next].has_value())
            ++next;

        auto step = stepFor (note.note - noteShift);
        step.gate = true;
        step.accent = PatternNotes::isAccentVelocity (note.velocity);
        // Slide when the note is still sounding at the next kept note's start.
        step.slide = next < result.length && note.start + note.length > kept[(size_t) next]->start;
        result.steps[(size_t) k] = step;

        // Ties through the steps the note covers, up to the next note.
        const int end = std::min (next, grid.nearest (note.start + note.length));
        for (int t = k + 1; t < end; ++t)
        {
            auto& tie = result.steps[(size_t) t];
            tie.noteClass = step.noteClass;
            tie.octave = step.octave;
            tie.tie = true;
        }
    }
    return result;
}
