/*
 * Draws the getting-started card and lays out its text rows and dismiss button from one table of
 * rows, so the card's height, the rows' rectangles and the button's place all agree. getCardBounds
 * derives the card from the component's size alone, and paint, getTextRows and resized all start
 * from it, so a resize moves everything together. Every way out (the button, Escape, a click
 * outside the card) goes through dismiss, which only calls onDismiss.
 */
#include "editor/OnboardingOverlay.h"

#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr int cardPadding = 28;
    constexpr int cardButtonGap = 16, buttonHeight = 30;
    constexpr float cardCorner = 10.0f;

    struct TextRow
    {
        const char* text;
        int height, gapAfter;
        float fontHeight;
        bool bold;
        juce::Colour colour;
    };

    const std::array<TextRow, 5>& textRows()
    {
        static const std::array<TextRow, 5> rows { {
            { "Getting started", 30, 10, 20.0f, true, Palette::accent },
            { "1. Pick a Genre and Preset up top, or just start from the default.", 24, 6, 14.0f, false, Palette::cream },
            { "2. Hit Randomize to explore - it respects any panel you've Locked.", 24, 6, 14.0f, false, Palette::cream },
            { "3. Drag an LFO/ENV tab onto any knob to modulate it, live.", 24, 6, 14.0f, false, Palette::cream },
            { "You can reopen this any time with the ? button.", 20, 0, 14.0f, false, Palette::captionText },
        } };
        return rows;
    }

    /** The card's height with its texts, the button and the padding round them. */
    int contentHeight()
    {
        // Padding, gap and button give 2 × 28 + 16 + 30 = 102; the rows add 40 + 30 + 30 + 30 + 20
        // = 150, so the card wants 252 pixels.
        int height = 2 * cardPadding + cardButtonGap + buttonHeight;
        for (const auto& row : textRows())
            height += row.height + row.gapAfter;
        return height;
    }
}

OnboardingOverlay::OnboardingOverlay()
{
    dismissButton.setButtonText ("Got it, let's go");
    dismissButton.onClick = [this] { dismiss(); };
    addAndMakeVisible (dismissButton);
    setWantsKeyboardFocus (true);
}

void OnboardingOverlay::mouseDown (const juce::MouseEvent& event)
{
    // Clicks on the card itself do nothing, and clicks on the button go to the button.
    if (! getCardBounds().contains (event.getPosition()))
        dismiss();
}

bool OnboardingOverlay::keyPressed (const juce::KeyPress& key)
{
    // Other keys are not consumed, so they travel on to the parent.
    if (key != juce::KeyPress::escapeKey)
        return false;

    dismiss();
    return true;
}

// Escape reaches the card only while it has the keyboard focus.
void OnboardingOverlay::parentHierarchyChanged()
{
    if (isShowing())
        grabKeyboardFocus();
}

void OnboardingOverlay::dismiss()
{
    // A copy, because the owner's action usually destroys this overlay, and
    // with it onDismiss, while the action is still running.
    if (auto action = onDismiss)
        action();
}

juce::Rectangle<int> OnboardingOverlay::getCardBounds() const
{
    // As high as its content, centred; on a small editor no higher than the margins leave.
    const auto mx = (int) (0.15f * (float) getWidth());
    const auto my = (int) (0.18f * (float) getHeight());
    // Example: a 1000 × 600 overlay gives margins 150 and 108, so the card is min (252, 384) = 252
    // high, at y (600 - 252) / 2 = 174, and 700 wide.
    const auto height = juce::jmin (contentHeight(), juce::jmax (getHeight() - 2 * my, 0));
    return { mx, (getHeight() - height) / 2, juce::jmax (getWidth() - 2 * mx, 0), height };
}

std::array<juce::Rectangle<int>, 5> OnboardingOverlay::getTextRows() const
{
    const auto card = getCardBounds();
    juce::Rectangle<int> column (card.getX() + cardPadding, card.getY() + cardPadding,
                                 juce::jmax (card.getWidth() - 2 * cardPadding, 0),
                                 juce::jmax (card.getHeight() - 2 * cardPadding, 0));

    std::array<juce::Rectangle<int>, 5> rows;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // removeFromTop hands out no more than is left, so on a squeezed card the last rows get
        // zero height rather than running over the button.
        rows[i] = column.removeFromTop (textRows()[i].height);
        column.removeFromTop (textRows()[i].gapAfter);
    }
    return rows;
}

void OnboardingOverlay::paint (juce::Graphics& g)
{
    g.fillAll (Palette::background.withAlpha ((juce::uint8) 224));

    const auto card = getCardBounds().toFloat();
    g.setColour (Palette::darkFill);
    g.fillRoundedRectangle (card, cardCorner);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 153));
    // Inset by one pixel so the 1.5-pixel border stays inside the filled card.
    g.drawRoundedRectangle (card.getX() + 1.0f, card.getY() + 1.0f, juce::jmax (card.getWidth() - 2.0f, 0.0f),
                            juce::jmax (card.getHeight() - 2.0f, 0.0f), cardCorner, 1.5f);

    const auto rows = getTextRows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = textRows()[i];
        g.setColour (row.colour);
        g.setFont (row.bold ? getUiFontBold (row.fontHeight) : getUiFont (row.fontHeight));
        g.drawText (row.text, rows[i], juce::Justification::centredLeft, true);
    }
}

void OnboardingOverlay::resized()
{
    auto inner = getCardBounds().reduced (cardPadding);
    // The button sits at the bottom of the padded card, below the rows because contentHeight
    // reserves the gap and the button's height after them; on a squeezed card it takes at most
    // what is left.
    dismissButton.setBounds (inner.removeFromBottom (juce::jmin (inner.getHeight(), buttonHeight)));
}
