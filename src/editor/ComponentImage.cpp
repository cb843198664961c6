/*
 * Paints a component tree into a software image at a given scale, and fires its timer callbacks by
 * hand; render() sizes the image and leaves the drawing to paintInto().
 */
#include "editor/ComponentImage.h"

namespace
{
    void tickOnce (juce::Component& component)
    {
        // The parent ticks before its children are listed, so children added by this callback are
        // in the snapshot and tick in the same pass.
        if (auto* timer = dynamic_cast<juce::Timer*> (&component))
            timer->timerCallback();

        // A callback may add or remove children: walk a snapshot of the list.
        juce::Array<juce::Component::SafePointer<juce::Component>> children;
        for (auto* child : component.getChildren())
            children.add (child);

        for (auto& child : children)
            if (child != nullptr)
                tickOnce (*child);
    }
}

juce::Image ComponentImage::render (juce::Component& component, float scale, juce::Colour background)
{
    const auto width = juce::roundToInt ((float) component.getWidth() * scale);
    const auto height = juce::roundToInt ((float) component.getHeight() * scale);
    // A 0-wide component at any scale still gets a 1-pixel-wide image.
    juce::Image image (juce::Image::ARGB, juce::jmax (width, 1), juce::jmax (height, 1), true, juce::SoftwareImageType());
    paintInto (image, component, scale, background);
    return image;
}

void ComponentImage::paintInto (juce::Image& image, juce::Component& component, float scale, juce::Colour background)
{
    image.clear (image.getBounds(), background);
    juce::Graphics g (image);
    // The scale transform lets the component draw in its own coordinates.
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
}

void ComponentImage::advanceTimers (juce::Component& component, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        tickOnce (component);
}
