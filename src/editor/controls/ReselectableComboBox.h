#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A combo box whose popup reports every choice, also that of the entry
// already selected: choosing the preset shown applies it again, which is how
// a producer throws away the edits made since.
class ReselectableComboBox : public juce::ComboBox
{
public:
    /** Called with the item ID of every entry chosen in the popup. */
    std::function<void (int itemId)> onChoice;

    void showPopup() override;
};
