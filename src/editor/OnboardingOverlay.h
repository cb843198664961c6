#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// The getting-started card laid over the whole editor: a dimmed screen, the
// three first steps and one button that asks the owner to close it, as do
// Escape and a click on the dimmed screen outside the card. Covering the
// editor, it keeps clicks from the controls underneath until dismissed.
class OnboardingOverlay : public juce::Component
{
public:
    OnboardingOverlay();

    /** Called when the button is pressed, Escape is pressed or the screen
        outside the card is clicked; the owner may destroy the overlay inside it. */
    std::function<void()> onDismiss;

    juce::Rectangle<int> getCardBounds() const;

    /** The title row, the three step rows and the footer row, top to bottom. */
    std::array<juce::Rectangle<int>, 5> getTextRows() const;

    juce::TextButton& getDismissButton() noexcept { return dismissButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void parentHierarchyChanged() override;

private:
    void dismiss();

    juce::TextButton dismissButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnboardingOverlay)
};
