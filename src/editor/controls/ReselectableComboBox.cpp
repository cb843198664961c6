/*
 * Replaces the combo box's popup with a copy of its root menu, shown with its own callback. This
 * way onChoice hears every chosen item, including the one already selected. The box's selected ID
 * is not changed here; onChoice decides what a choice does.
 */
#include "editor/controls/ReselectableComboBox.h"

void ReselectableComboBox::showPopup()
{
    auto menu = *getRootMenu();
    // The box's first Label child, its text display, is used to anchor where the popup opens.
    juce::Label* textLabel = nullptr;
    for (auto* child : getChildren())
        if (textLabel == nullptr)
            textLabel = dynamic_cast<juce::Label*> (child);

    // An empty box shows the framework's "no choices" entry.
    if (menu.getNumItems() == 0 || textLabel == nullptr)
    {
        ComboBox::showPopup();
        return;
    }

    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
        iterator.getItem().isTicked = iterator.getItem().itemID != 0 && iterator.getItem().itemID == getSelectedId();

    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (getLookAndFeel().getOptionsForComboBoxPopupMenu (*this, *textLabel),
                        [safeThis = SafePointer<ReselectableComboBox> (this)] (int itemId)
                        {
                            if (safeThis == nullptr)
                                return;

                            // Resets the box's popup state before onChoice runs.
                            safeThis->hidePopup();
                            // An item ID of 0 means the menu was dismissed without a choice.
                            if (itemId != 0 && safeThis->onChoice != nullptr)
                                safeThis->onChoice (itemId);
                        });
}
