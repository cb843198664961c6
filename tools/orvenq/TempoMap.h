#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Seconds for the tick times of a MIDI file, from its header's time format
// and the tempo events of all its tracks. Built once, so converting every
// event costs a search rather than a walk over every tempo change, which
// made a file of many tempo events take minutes.
class TempoMap
{
public:
    /** The file's times must still be in ticks, its time format not 0. */
    explicit TempoMap (const juce::MidiFile& file);

    double secondsAt (double ticks) const;

private:
    struct Step
    {
        double ticks;
        double seconds;        // at ticks
        double secondsPerTick; // from ticks on
    };

    void addSteps (const juce::MidiFile& file);

    int timeFormat;
    std::vector<Step> steps; // ascending ticks; the first is the start of the file
};
