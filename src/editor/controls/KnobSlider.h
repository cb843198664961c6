#pragma once

#include "editor/controls/FineDragSlider.h"
#include "editor/look/StaticBackdrop.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary slider whose drop shadow and empty track, which do not move with
// the value, are painted once per scale into the window's cached picture; the
// look then draws the value arc, the cap and the pointer over them.
class KnobSlider : public FineDragSlider,
                   public StaticBackdrop
{
public:
    using FineDragSlider::FineDragSlider;

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
};
