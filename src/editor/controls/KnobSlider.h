#pragma once

#include "editor/look/StaticBackdrop.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary slider whose drop shadow and empty track, which do not move with
// the value, are painted once per scale into the window's cached picture; the
// look then draws the value arc, the cap and the pointer over them.
class KnobSlider : public juce::Slider,
                   public StaticBackdrop
{
public:
    using juce::Slider::Slider;

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
};
