/*
 * Fills all 64 steps of a factory patch's PatchMap from a genre and a shared generator. Both
 * functions drive one StepWriter, which writes all six values of each step. A gated step takes the
 * line's next note, a freshly drawn octave, an accent and a slide. An ungated step repeats the
 * line's previous note and the last octave. writePerStepPattern picks from the genre's note pool
 * step by step; writeChordBlockPattern splits the steps into chord blocks and picks from each
 * block's chord.
 */
#include "presets/StepPatterns.h"

#include "params/ParamIds.h"
#include "presets/MelodyLine.h"
#include "presets/PatternRules.h"

#include <algorithm>

namespace
{
    // Writes steps while carrying the line and the last octave, which an
    // ungated step repeats so that a tie holds the note before it.
    class StepWriter
    {
    public:
        StepWriter (const GenreProfile& g, juce::Random& r, PatchMap& p)
            : genre (g), random (r), patch (p) {}

        void gated (int step, const std::vector<int>& candidates)
        {
            const auto note = line.next (candidates, genre.chromaticProbability, random);
            // Kept in the writer so the rests that follow repeat this octave.
            octave = genre.octavePool[(size_t) random.nextInt ((int) genre.octavePool.size())];
            const bool accent = genre.accentProbability > random.nextFloat();
            const bool slide = genre.slideProbability > random.nextFloat();
            write (step, note, true, accent, slide, false);
        }

        void ungated (int step, bool tie)
        {
            // line.previous is the last note the line chose, so a tie after a gated step holds its
            // pitch.
            write (step, line.previous, false, false, false, tie);
        }

    private:
        void write (int step, int note, bool gate, bool accent, bool slide, bool tie)
        {
            patch[ParamId::stepNoteClass (step)] = (float) note;
            patch[ParamId::stepOctave (step)] = (float) octave;
            patch[ParamId::stepGate (step)] = gate ? 1.0f : 0.0f;
            patch[ParamId::stepAccent (step)] = accent ? 1.0f : 0.0f;
            patch[ParamId::stepSlide (step)] = slide ? 1.0f : 0.0f;
            patch[ParamId::stepTie (step)] = tie ? 1.0f : 0.0f;
        }

        const GenreProfile& genre;
        juce::Random& random;
        PatchMap& patch;
        MelodyLine line;
        int octave = 0;
    };
}

void writePerStepPattern (const GenreProfile& genre, juce::Random& random, int patternLength, PatchMap& patch)
{
    StepWriter writer (genre, random, patch);
    // Duplicates in the note pool collapse to one candidate per pitch class.
    const auto candidates = distinctPitchClasses (genre.notePool);

    for (int step = 0; step < ParamId::numSteps; ++step)
    {
        // Within the length, step 0 and pulse steps are always gated; step 0 never ties. Past the
        // length the tie chance is still drawn for every step but step 0.
        if (step < patternLength
            && (step == 0 || isPulseStep (genre.pulseInterval, step) || genre.gateProbability > random.nextFloat()))
            writer.gated (step, candidates);
        else
            writer.ungated (step, step > 0 && genre.tieProbability > random.nextFloat());
    }
}

void writeChordBlockPattern (const GenreProfile& genre, juce::Random& random, int patternLength, PatchMap& patch)
{
    StepWriter writer (genre, random, patch);

    for (int position = 0; position < ParamId::numSteps;)
    {
        auto blockLength = chordBlockLengths[(size_t) random.nextInt ((int) chordBlockLengths.size())];
        // Blocks always span all 64 steps, even past the pattern length, and the last one is
        // trimmed to fit.
        blockLength = std::min (blockLength, ParamId::numSteps - position);
        const auto root = genre.chordRootPool[(size_t) random.nextInt ((int) genre.chordRootPool.size())];
        const auto& chord = genre.chords[(size_t) random.nextInt ((int) genre.chords.size())];

        // Every other block plays sparser, so the harmony breathes.
        auto gateChance = genre.gateProbability;
        // Position is divided by this block's own length. A block of 8 at position 8 gives 1 and
        // plays at half the gate chance; a block of 12 at position 4 gives 0.
        if ((position / std::max (blockLength, 1)) % 2 == 1)
            gateChance *= 0.5f;

        std::vector<int> candidates;
        for (auto interval : chord)
            candidates.push_back (pitchClassOf (root + interval));

        for (int step = position; step < position + blockLength; ++step)
        {
            // Past the length nothing is drawn and no tie is set.
            if (step >= patternLength)
                writer.ungated (step, false);
            else if (step == 0 || gateChance > random.nextFloat())
                writer.gated (step, candidates);
            else
                writer.ungated (step, genre.tieProbability > random.nextFloat());
        }

        position += blockLength;
    }
}
