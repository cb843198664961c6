#pragma once

#include "plugin/KarvoAudioProcessor.h"

// Parameter set-ups shared by the benchmarks and the tests that compare the
// product with the reference. The set-up goes into a processor's parameters;
// a reference engine borrowing those parameters plays the same scene.
namespace Scenes
{
    void setPlain (KarvoAudioProcessor& processor, const juce::String& id, float value);

    /** The defaults: Osc 1 alone into Filter A. */
    void osc1IntoFilterA (KarvoAudioProcessor& processor);

    /** All three sources, Osc 1 into Filter A, Osc 2 into Filter B, the Sub dry; both filters resonant and driven. */
    void allSourcesGliding (KarvoAudioProcessor& processor);

    /** The sequencer playing allSourcesGliding at its own tempo with slides, and four routes from
        deterministic sources: a custom LFO shape, a triangle LFO and a looping envelope. Filter A's
        resonance stays at 0.7 or above under its route. */
    void fullScene (KarvoAudioProcessor& processor);

    /** The MIDI of block n when the sequencer does not play: overlapping notes keep the voice gliding. */
    juce::MidiBuffer glidingNotes (int block);
}
