/*
 * Decodes the logos once into a singleton, and tints the product logo at construction, so painting
 * only draws ready images. tinted keeps each pixel's alpha and replaces its colour; pixels with
 * zero alpha stay as the cleared new image left them.
 */
#include "editor/look/LogoImages.h"

#include "BinaryData.h"
#include "editor/look/Palette.h"

JUCE_IMPLEMENT_SINGLETON (LogoImages)

LogoImages::LogoImages()
    : productLogo (juce::ImageFileFormat::loadFrom (BinaryData::orvenq_logo_png, (size_t) BinaryData::orvenq_logo_pngSize)),
      tintedProductLogo (tinted (productLogo, Palette::accent)),
      makerLogo (juce::ImageFileFormat::loadFrom (BinaryData::vendrix_logo_png, (size_t) BinaryData::vendrix_logo_pngSize))
{
}

LogoImages::~LogoImages()
{
    clearSingletonInstance();
}

juce::Image LogoImages::tinted (const juce::Image& image, juce::Colour colour)
{
    // An image that failed to decode gives back a null image.
    if (! image.isValid())
        return {};

    // A private ARGB copy in memory: a copy of a native image could share pixels.
    juce::Image result (juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    {
        // Both pixel accesses live in this inner scope, so they end before the image is returned.
        const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData target (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto alpha = source.getPixelColour (x, y).getAlpha(); alpha != 0)
                    target.setPixelColour (x, y, colour.withAlpha (alpha));
    }
    return result;
}
