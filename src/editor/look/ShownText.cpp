#include "editor/look/ShownText.h"

#include "editor/look/LedButtonLookAndFeel.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"

std::optional<TextFit::Placed> ShownText::of (juce::Component& component)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
    {
        const auto width = (float) label->getBorderSize().subtractedFrom (label->getLocalBounds()).getWidth();
        return TextFit::Placed { label->getText(), label->getLookAndFeel().getLabelFont (*label), width };
    }

    if (auto* button = dynamic_cast<juce::Button*> (&component))
    {
        auto& look = button->getLookAndFeel();
        if (dynamic_cast<SkeuomorphicLookAndFeel*> (&look) != nullptr)
            return SkeuomorphicLookAndFeel::placeButtonText (*button);
        if (dynamic_cast<LedButtonLookAndFeel*> (&look) != nullptr)
            return LedButtonLookAndFeel::placeButtonText (*button);
    }

    return std::nullopt;
}

juce::String ShownText::cutOf (juce::Component& component)
{
    // The framework fits a label's text by narrowing it down to its minimum scale
    // (0.7 when none is set) before it gives up letters.
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        return label->getMinimumHorizontalScale() < 1.0f ? "squeezed" : "elided";
    return "elided";
}
