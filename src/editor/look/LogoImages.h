#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

// The product and maker logos, decoded once per process from the PNGs compiled
// into the plug-in. The product logo is drawn in the accent colour, so the
// tinted copy is made here once, pixel by pixel, and never while painting.
class LogoImages : public juce::DeletedAtShutdown
{
public:
    LogoImages();
    ~LogoImages() override;

    /** The product wordmark as stored: only its shape and alpha matter. */
    const juce::Image& getProductLogo() const noexcept { return productLogo; }

    /** The product wordmark in the accent colour, with the stored alpha. */
    const juce::Image& getTintedProductLogo() const noexcept { return tintedProductLogo; }

    const juce::Image& getMakerLogo() const noexcept { return makerLogo; }

    /** Every pixel that is not fully transparent becomes colour at that pixel's alpha. */
    static juce::Image tinted (const juce::Image& image, juce::Colour colour);

    JUCE_DECLARE_SINGLETON (LogoImages, false)

private:
    juce::Image productLogo, tintedProductLogo, makerLogo;

    JUCE_DECLARE_NON_COPYABLE (LogoImages)
};
