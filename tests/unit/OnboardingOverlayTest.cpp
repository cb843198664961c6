#include "editor/ComponentImage.h"
#include "editor/OnboardingOverlay.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    void pumpMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    using Rect = juce::Rectangle<int>;

    // Owns an overlay the way the editor does: its dismissal action removes and destroys it.
    struct Owner : juce::Component
    {
        Owner()
        {
            setSize (1320, 974);
            overlay = std::make_unique<OnboardingOverlay>();
            overlay->setBounds (getLocalBounds());
            // Like the editor's, the action goes on using what it captured after the overlay is gone.
            overlay->onDismiss = [this]
            {
                removeChildComponent (overlay.get());
                overlay.reset();
                ++dismissals;
            };
            addAndMakeVisible (*overlay);
        }

        std::unique_ptr<OnboardingOverlay> overlay;
        int dismissals = 0;
    };
}

TEST (OnboardingOverlay, CardRowsAndButtonFollowTheSizeAndNeverLeaveTheCard)
{
    struct Case { int width, height; Rect card; std::array<Rect, 5> rows; Rect button; };
    const Case cases[] = {
        { 1320, 974, { 198, 175, 924, 624 },
          { { { 226, 203, 868, 30 }, { 226, 243, 868, 24 }, { 226, 273, 868, 24 }, { 226, 303, 868, 24 }, { 226, 333, 868, 20 } } },
          { 226, 761, 868, 30 } },
        { 200, 100, { 30, 18, 140, 64 },
          { { { 58, 46, 84, 8 }, { 58, 54, 84, 0 }, { 58, 54, 84, 0 }, { 58, 54, 84, 0 }, { 58, 54, 84, 0 } } },
          { 58, 44, 84, 30 } },
        { 100, 60, { 15, 10, 70, 40 },
          { { { 43, 38, 14, 0 }, { 43, 38, 14, 0 }, { 43, 38, 14, 0 }, { 43, 38, 14, 0 }, { 43, 38, 14, 0 } } },
          { 43, 18, 14, 24 } },
        { 60, 20, { 9, 3, 42, 14 },
          { { { 37, 31, 0, 0 }, { 37, 31, 0, 0 }, { 37, 31, 0, 0 }, { 37, 31, 0, 0 }, { 37, 31, 0, 0 } } },
          { 37, 11, 0, 0 } },
        { 0, 0, { 0, 0, 0, 0 },
          { { { 28, 28, 0, 0 }, { 28, 28, 0, 0 }, { 28, 28, 0, 0 }, { 28, 28, 0, 0 }, { 28, 28, 0, 0 } } },
          { 28, 8, 0, 0 } },
    };

    SkeuomorphicLookAndFeel look;
    OnboardingOverlay overlay;
    overlay.setLookAndFeel (&look);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        overlay.setSize (c.width, c.height);
        EXPECT_EQ (overlay.getCardBounds(), c.card);
        const auto rows = overlay.getTextRows();
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ (rows[i], c.rows[i]) << "row " << i;
        EXPECT_EQ (overlay.getDismissButton().getBounds(), c.button);
        ComponentImage::render (overlay);
    }
    overlay.setLookAndFeel (nullptr);
}

TEST (OnboardingOverlay, DrawsTheDimmedScreenTheCardAndItsTexts)
{
    SkeuomorphicLookAndFeel look;
    OnboardingOverlay overlay;
    overlay.setLookAndFeel (&look);
    overlay.setSize (1320, 974);
    const auto image = ComponentImage::render (overlay);
    overlay.setLookAndFeel (nullptr);

    ImageChecks::expectColour (image.getPixelAt (50, 50), Palette::background.withAlpha ((juce::uint8) 224), 2);
    ImageChecks::expectColour (image.getPixelAt (600, 500), Palette::darkFill, 0);
    auto yellowish = [] (juce::Colour c) { return c.getRed() > 110 && c.getGreen() > 90 && c.getBlue() < 40; };
    EXPECT_GT (ImageChecks::countWhere (image, { 198, 175, 924, 3 }, yellowish), 800) << "card outline";

    const auto rows = overlay.getTextRows();
    EXPECT_GT (ImageChecks::pixelsNear (image, rows[0], Palette::accent, 2), 50) << "title";
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT (ImageChecks::pixelsNear (image, rows[(size_t) i], Palette::cream, 2), 50) << "step " << i;
    EXPECT_GT (ImageChecks::countWhere (image, rows[4], [] (juce::Colour c) { return c.getRed() > 80; }), 20) << "footer";
}

TEST (OnboardingOverlay, ItsOwnButtonDismissesItSafelyAndOnlyWhenAnActionIsSet)
{
    Owner owner;
    auto* overlay = owner.overlay.get();
    overlay->onDismiss = nullptr;
    overlay->getDismissButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (owner.overlay.get(), overlay) << "no action: the button does nothing";

    Owner destroying;
    destroying.overlay->getDismissButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (destroying.overlay, nullptr);
    EXPECT_EQ (destroying.dismissals, 1);
    EXPECT_EQ (destroying.getNumChildComponents(), 0);
}
