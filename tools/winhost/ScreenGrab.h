#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ScreenGrab
{
    /** The client area of a native window, in physical screen pixels. */
    juce::Rectangle<int> clientAreaOnScreen (void* nativeWindow);

    /** Copies what the screen shows in an area. A plug-in editor draws into
        its own child window, so rendering the host's component would only
        show that component's own (empty) background. */
    juce::Image grab (juce::Rectangle<int> screenArea);
}
