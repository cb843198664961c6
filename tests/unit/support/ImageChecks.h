#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

// Reading pixels back from a component rendered into an image. JUCE stores
// images premultiplied, so a colour at low alpha comes back rounded: alpha is
// compared exactly, colour channels within what premultiplication can lose.
namespace ImageChecks
{
    /** Pixels in area whose alpha is not 0. */
    inline int inkIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        const auto clipped = area.getIntersection (image.getBounds());
        for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
            for (int x = clipped.getX(); x < clipped.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    ++count;
        return count;
    }

    inline int inkIn (const juce::Image& image) { return inkIn (image, image.getBounds()); }

    /** Pixels in area for which predicate (juce::Colour) holds. */
    template <typename Predicate>
    int countWhere (const juce::Image& image, juce::Rectangle<int> area, Predicate&& predicate)
    {
        int count = 0;
        const auto clipped = area.getIntersection (image.getBounds());
        for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
            for (int x = clipped.getX(); x < clipped.getRight(); ++x)
                if (predicate (image.getPixelAt (x, y)))
                    ++count;
        return count;
    }

    /** Pixels in area within tolerance of colour, alpha included. */
    inline int pixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 2)
    {
        auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
        int count = 0;
        const auto clipped = area.getIntersection (image.getBounds());
        for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
            for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (near (c.getAlpha(), colour.getAlpha()) && near (c.getRed(), colour.getRed())
                    && near (c.getGreen(), colour.getGreen()) && near (c.getBlue(), colour.getBlue()))
                    ++count;
            }
        return count;
    }

    /** Channel difference that premultiplying at this alpha can cause. */
    inline int premultipliedTolerance (juce::uint8 alpha)
    {
        return alpha == 0 ? 255 : (int) std::ceil (255.0 / alpha) + 1;
    }

    inline void expectColour (juce::Colour actual, juce::Colour expected, int tolerance = 1)
    {
        EXPECT_EQ (actual.getAlpha(), expected.getAlpha()) << actual.toDisplayString (true).toStdString();
        EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance);
    }
}
