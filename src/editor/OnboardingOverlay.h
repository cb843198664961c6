#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// The getting-started card laid over the whole editor: a dimmed screen, the
// three first steps and one button that asks the owner to close it. Covering
// the editor, it keeps clicks from the controls underneath until dismissed.
class OnboardingOverlay : public juce::Component
{
public:
    OnboardingOverlay();

    /** Called when the button is pressed; the owner may destroy the overlay inside it. */
    std::function<void()> onDismiss;

    juce::Rectangle<int> getCardBounds() const;

    /** The title row, the three step rows and the footer row, top to bottom. */
    std::array<juce::Rectangle<int>, 5> getTextRows() const;

    juce::TextButton& getDismissButton() noexcept { return dismissButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void dismiss();

    juce::TextButton dismissButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnboardingOverlay)
};
