#pragma once

#include "editor/look/StaticBackdrop.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A label whose text names a control and stays put: the whole label is its
// backdrop, painted once per scale into the window's cached picture. A new
// text, colour or enabled state repaints that picture.
class CaptionLabel : public juce::Label,
                     public StaticBackdrop
{
public:
    void paintBackdrop (juce::Graphics& g) override { juce::Label::paint (g); }
    void paint (juce::Graphics& g) override { paintBackdropUnlessCached (g); }

protected:
    void textWasChanged() override;
    void colourChanged() override;
    void enablementChanged() override;
};
