/*
 * Checks how the onboarding overlay lays out its card, text rows and dismiss button, what it
 * paints, and which inputs dismiss it. Layout and painting are tested on a bare overlay with the
 * look set and later cleared. Dismissal is tested through `Owner`, whose action destroys the
 * overlay from inside its own handler. `triggerClick` in JUCE posts its click as a message, so
 * each click or key is followed by `MessagePump::runPending` before the effects are checked.
 */
#include "editor/ComponentImage.h"
#include "editor/OnboardingOverlay.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "unit/support/ImageChecks.h"
#include "unit/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
    using Rect = juce::Rectangle<int>;

    // Owns an overlay the way the editor does: its dismissal action removes and destroys it.
    struct Owner : juce::Component
    {
        Owner()
        {
            // This is the same 1320 x 974 design size whose card geometry the first test pins
            // down.
            setSize (1320, 974);
            overlay = std::make_unique<OnboardingOverlay>();
            overlay->setBounds (getLocalBounds());
            // Like the editor's, the action goes on using what it captured after the overlay is gone.
            overlay->onDismiss = [this]
            {
                // The overlay is removed from the child list before it is destroyed, so the owner
                // never keeps a pointer to a deleted child; the dismissal test checks that the
                // child count drops to 0.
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

TEST (OnboardingOverlay, CardIsAsHighAsItsContentAndNothingLeavesIt)
{
    SkeuomorphicLookAndFeel look;
    OnboardingOverlay overlay;
    overlay.setLookAndFeel (&look);

    // At the design size: the texts, a gap of 16 and the button, 28 in from the card's edges, centred.
    overlay.setSize (1320, 974);
    // The card is centred: (1320 - 924) / 2 = 198 and (974 - 252) / 2 = 361. The height is 28 +
    // the rows from 389 to 539 + the gap of 16 + the button of 30 + 28, which is 252.
    EXPECT_EQ (overlay.getCardBounds(), Rect (198, 361, 924, 252));
    const std::array<Rect, 5> designRows { { { 226, 389, 868, 30 }, { 226, 429, 868, 24 }, { 226, 459, 868, 24 },
                                             { 226, 489, 868, 24 }, { 226, 519, 868, 20 } } };
    EXPECT_EQ (overlay.getTextRows(), designRows);
    EXPECT_EQ (overlay.getDismissButton().getBounds(), Rect (226, 555, 868, 30));

    // Smaller editors squeeze the card into their margins; nothing gets a negative size or leaves the card.
    for (const auto size : { juce::Point<int> (600, 300), juce::Point<int> (200, 100), juce::Point<int> (60, 20),
                             juce::Point<int> (0, 0) })
    {
        SCOPED_TRACE (size.toString());
        overlay.setSize (size.x, size.y);
        const auto card = overlay.getCardBounds();
        // The card stays inside a margin of 18% of the height above and below it. At 300 high,
        // (int) 54 is taken twice, so the card is at most 192 high.
        EXPECT_LE (card.getHeight(), size.y - 2 * (int) (0.18f * (float) size.y));
        EXPECT_GE (card.getHeight(), 0);
        for (const auto& row : overlay.getTextRows())
            EXPECT_TRUE (row.isEmpty() || card.contains (row)) << row.toString();
        const auto button = overlay.getDismissButton().getBounds();
        EXPECT_TRUE (button.isEmpty() || card.contains (button)) << button.toString();
        // Painting at each shrunk size, down to 0 x 0, must not fail, even though nothing in the
        // image is checked.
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

    // A point far outside the card shows the background at alpha 224, the dimmed screen.
    ImageChecks::expectColour (image.getPixelAt (50, 50), Palette::background.withAlpha ((juce::uint8) 224), 2);
    // The point (600, 545) lies in the 16 px gap between the footer row, which ends at 539, and
    // the button at 555. It must therefore be the exact card fill.
    ImageChecks::expectColour (image.getPixelAt (600, 545), Palette::darkFill, 0);
    auto yellowish = [] (juce::Colour c) { return c.getRed() > 110 && c.getGreen() > 90 && c.getBlue() < 40; };
    // The top three pixel rows of the card are its outline and must be mostly yellowish.
    EXPECT_GT (ImageChecks::countWhere (image, { 198, 361, 924, 3 }, yellowish), 800) << "card outline";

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
    // With no action set, the click must leave the overlay in place and in its owner.
    overlay->onDismiss = nullptr;
    overlay->getDismissButton().triggerClick();
    MessagePump::runPending();
    EXPECT_EQ (owner.overlay.get(), overlay) << "no action: the button does nothing";

    Owner destroying;
    // In this case the handler destroys the overlay while the overlay is still handling its own
    // click.
    destroying.overlay->getDismissButton().triggerClick();
    MessagePump::runPending();
    EXPECT_EQ (destroying.overlay, nullptr);
    EXPECT_EQ (destroying.dismissals, 1);
    EXPECT_EQ (destroying.getNumChildComponents(), 0);
}

TEST (OnboardingOverlay, EscapeAndAClickOutsideTheCardDismissItAsItsButtonDoes)
{
    struct Case { const char* name; std::function<void (OnboardingOverlay&)> act; int dismissals; };
    const auto click = [] (OnboardingOverlay& overlay, juce::Point<int> where)
    {
        // The event is built directly and passed to `mouseDown`, so its position is exactly the
        // point given, without any real desktop input.
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        overlay.mouseDown (juce::MouseEvent (source, where.toFloat(), {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                             &overlay, &overlay, juce::Time(), where.toFloat(), juce::Time(), 1, false));
    };
    const Case cases[] = {
        { "Escape", [] (OnboardingOverlay& o) { EXPECT_TRUE (o.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); }, 1 },
        { "another key", [] (OnboardingOverlay& o) { EXPECT_FALSE (o.keyPressed (juce::KeyPress ('a'))); }, 0 },
        { "a click on the dimmed screen", [&] (OnboardingOverlay& o) { click (o, { 5, 5 }); }, 1 },
        { "a click on the card", [&] (OnboardingOverlay& o) { click (o, o.getCardBounds().getCentre()); }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Owner owner;
        c.act (*owner.overlay);
        MessagePump::runPending();
        EXPECT_EQ (owner.dismissals, c.dismissals);
        // The overlay is gone exactly in the cases that count one dismissal.
        EXPECT_EQ (owner.overlay == nullptr, c.dismissals == 1);
    }
}
