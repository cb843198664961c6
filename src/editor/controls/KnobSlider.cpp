#include "editor/controls/KnobSlider.h"

#include "editor/look/SkeuomorphicLookAndFeel.h"

// Under another look the knob is that look's to draw, backdrop and all.
void KnobSlider::paintBackdrop (juce::Graphics& g)
{
    if (auto* look = dynamic_cast<SkeuomorphicLookAndFeel*> (&getLookAndFeel()); look != nullptr && isRotary())
    {
        const auto rotary = getRotaryParameters();
        look->drawRotaryBackdrop (g, look->getSliderLayout (*this).sliderBounds,
                                  rotary.startAngleRadians, rotary.endAngleRadians);
    }
}

void KnobSlider::paint (juce::Graphics& g)
{
    paintBackdropUnlessCached (g);
    juce::Slider::paint (g);
}
