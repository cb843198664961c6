#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

// A row of controls laid out from a table: each entry takes its width from the
// left of what is left of the row (less where the row runs out), and a gap is
// an entry without a control.
namespace RowLayout
{
    struct Entry
    {
        juce::Component* control;
        int width;
    };

    inline Entry gap (int width) { return { nullptr, width }; }

    /** Places the entries left to right in row, each the row's full height. */
    void place (juce::Rectangle<int> row, std::initializer_list<Entry> entries);
}
