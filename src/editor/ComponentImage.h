#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing a component without a window: for `orvenq snapshot`, the tests and
// the paint benchmark. JUCE's software renderer, as hosts on every platform
// can fall back to.
namespace ComponentImage
{
    /** The component and its children painted at the given scale into a new ARGB image,
        over a fill of background (transparent by default). */
    juce::Image render (juce::Component& component, float scale = 1.0f,
                        juce::Colour background = juce::Colours::transparentBlack);

    /** Paints the component into an existing image, as render() does, reusing its pixels. */
    void paintInto (juce::Image& image, juce::Component& component, float scale,
                    juce::Colour background = juce::Colours::transparentBlack);

    /** Runs the timer callback of the component and of every descendant that is a
        juce::Timer, ticks times over, as if that many timer periods had passed. */
    void advanceTimers (juce::Component& component, int ticks);
}
