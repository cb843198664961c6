#include "TempoMap.h"

#include <algorithm>

// Renders made before this map converted with juce::MidiFile's own
// conversion; the steps here do the same sums in the same order, so every
// time comes out the same to the last bit and no render moves by a sample.

TempoMap::TempoMap (const juce::MidiFile& file)
    : timeFormat (file.getTimeFormat())
{
    if (timeFormat > 0)
        addSteps (file);
}

void TempoMap::addSteps (const juce::MidiFile& file)
{
    // The framework also breaks its sums at time signatures, and at equal
    // ticks the last tempo event of the last track holds.
    std::vector<const juce::MidiMessage*> marks;
    for (int track = 0; track < file.getNumTracks(); ++track)
        for (const auto* event : *file.getTrack (track))
            if (event->message.isTempoMetaEvent())
                marks.push_back (&event->message);
    for (int track = 0; track < file.getNumTracks(); ++track)
        for (const auto* event : *file.getTrack (track))
            if (event->message.isTimeSignatureMetaEvent())
                marks.push_back (&event->message);
    std::stable_sort (marks.begin(), marks.end(), [] (const auto* a, const auto* b)
                      { return a->getTimeStamp() < b->getTimeStamp(); });

    const double tickLength = 1.0 / (timeFormat & 0x7fff);
    Step step { 0.0, 0.0, 0.5 * tickLength }; // 120 BPM until a tempo event says otherwise
    steps.push_back (step);

    for (size_t i = 0; i < marks.size();)
    {
        const double ticks = marks[i]->getTimeStamp();
        step.seconds += (ticks - step.ticks) * step.secondsPerTick;
        step.ticks = ticks;

        for (; i < marks.size() && marks[i]->getTimeStamp() == ticks; ++i)
            if (marks[i]->isTempoMetaEvent())
                step.secondsPerTick = tickLength * marks[i]->getTempoSecondsPerQuarterNote();

        steps.push_back (step);
    }
}

double TempoMap::secondsAt (double ticks) const
{
    if (timeFormat < 0) // frames a second and ticks a frame: no tempo
        return ticks / (-(timeFormat >> 8) * (timeFormat & 0xff));

    // The last step strictly before the time: a tempo at the very tick of an
    // event applies only to what follows it.
    const auto after = std::lower_bound (steps.begin() + 1, steps.end(), ticks,
                                         [] (const Step& step, double t) { return step.ticks < t; });
    const auto& step = *(after - 1);
    return step.seconds + (ticks - step.ticks) * step.secondsPerTick;
}
