#pragma once

#include <juce_core/juce_core.h>

// The audio device of the Standalone application. In a plug-in the host owns
// the device; the Standalone opens one itself, and when it cannot (no sound
// card, the JACK server not running, a saved device that is gone) the player
// runs silently. The window then has to say so.
namespace StandaloneAudio
{
    /** What keeps the Standalone silent, for the window; empty while a device is
        open, and always empty outside the Standalone. Message thread only. */
    juce::String describeProblem();
}
