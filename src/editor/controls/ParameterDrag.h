#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Writes that the mouse makes to parameters. A host in touch or latch mode
// records automation only between a parameter's begin and end gestures, so a
// drag opens the gesture of each parameter at its first write and closes them
// all when it ends; a single click is a drag that ends at once.
class ParameterDrag
{
public:
    ParameterDrag() = default;
    ~ParameterDrag();

    /** Writes a normalised value (clamped into 0..1), notifying the host. A value
        that is not finite, or a parameter that does not exist, writes nothing. */
    void setNormalised (juce::RangedAudioParameter* parameter, float normalised);

    /** The same for a value in the parameter's own range. */
    void setPlain (juce::RangedAudioParameter* parameter, float plain);

    /** Ends the gesture of every parameter written since the drag began. */
    void end();

private:
    std::vector<juce::RangedAudioParameter*> inGesture;

    JUCE_DECLARE_NON_COPYABLE (ParameterDrag)
};

/** A parameter's value in its own range; a parameter that does not exist reads as 0. */
float readPlain (const juce::RangedAudioParameter* parameter);
