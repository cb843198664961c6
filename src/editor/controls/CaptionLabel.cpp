/*
 * Each override keeps the base Label behaviour, then marks this label's cached backdrop picture as
 * stale.
 */
#include "editor/controls/CaptionLabel.h"

void CaptionLabel::textWasChanged()
{
    juce::Label::textWasChanged();
    backdropChanged (*this);
}

void CaptionLabel::colourChanged()
{
    juce::Label::colourChanged();
    backdropChanged (*this);
}

void CaptionLabel::enablementChanged()
{
    juce::Label::enablementChanged();
    backdropChanged (*this);
}
