#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events delivered straight to a component, as JUCE would deliver them
// from a real pointer: a press, drags measured from the press, a release.
class SyntheticMouse
{
public:
    explicit SyntheticMouse (juce::Component& target) : component (target) {}

    void down (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        pressPosition = lastPosition = position;
        pressButtons = buttons;
        component.mouseDown (event (position, false));
    }

    void drag (juce::Point<float> position) { lastPosition = position; component.mouseDrag (event (position, true)); }

    /** Keys held from the next event on (Shift, Ctrl...), with the buttons pressed. */
    void holdKeys (juce::ModifierKeys keys) { pressButtons = pressButtons.withOnlyMouseButtons().withFlags (keys.getRawFlags()); }
    void up() { component.mouseUp (event (lastPosition, lastPosition != pressPosition)); }

    void click (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        down (position, buttons);
        up();
    }

    void dragFromTo (juce::Point<float> from, juce::Point<float> to)
    {
        down (from);
        drag (to);
        up();
    }

private:
    juce::MouseEvent event (juce::Point<float> position, bool dragged) const
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, pressButtons,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, pressPosition, now, 1, dragged };
    }

    juce::Component& component;
    juce::Point<float> pressPosition, lastPosition;
    juce::ModifierKeys pressButtons;
};
