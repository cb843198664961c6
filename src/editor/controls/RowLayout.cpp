/*
 * Lays controls out left to right along a row, each entry's width taken from what is left of the
 * row.
 */
#include "editor/controls/RowLayout.h"

void RowLayout::place (juce::Rectangle<int> row, std::initializer_list<Entry> entries)
{
    for (const auto& entry : entries)
    {
        const auto cell = row.removeFromLeft (juce::jlimit (0, row.getWidth(), entry.width));
        if (entry.control != nullptr)
            entry.control->setBounds (cell);
    }
}
