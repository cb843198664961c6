#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Random automation of every parameter of a processor, as a host plays back
// automation lanes: a few parameters move between blocks, to any legal value
// and often to the ends of their ranges, where faults hide. Parameters the
// caller holds keep their values.
class ParameterAutomation
{
public:
    ParameterAutomation (juce::AudioProcessor& processor, const juce::StringArray& heldIds);

    /** Moves up to maxChanges parameters; returns how many moved. */
    int step (juce::Random& random, int maxChanges);

private:
    std::vector<juce::RangedAudioParameter*> automated;
};
