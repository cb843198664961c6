/*
 * Connects the Undo and Redo buttons and their shortcut keys to an EditHistory, and keeps the
 * buttons' enabled states in step with it. A click, handleKey and the history's change broadcast
 * each end in refresh, which reads canUndo and canRedo. The listener added in the constructor is
 * removed in the destructor, and the history is held by reference, so it must outlive this
 * component.
 */
#include "editor/UndoButtons.h"

UndoButtons::UndoButtons (EditHistory& editHistory)
    : history (editHistory)
{
    undoButton.setTooltip ("Undo the last edit (Ctrl+Z).");
    undoButton.onClick = [this] { history.undo(); refresh(); };
    redoButton.setTooltip ("Redo the edit last undone (Ctrl+Shift+Z or Ctrl+Y).");
    redoButton.onClick = [this] { history.redo(); refresh(); };

    for (auto* button : { &undoButton, &redoButton })
    {
        // A click leaves the keyboard with the editor, for the next Ctrl+Z.
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (button);
    }

    history.getChangeBroadcaster().addChangeListener (this);
    refresh();
}

UndoButtons::~UndoButtons()
{
    history.getChangeBroadcaster().removeChangeListener (this);
}

bool UndoButtons::handleKey (const juce::KeyPress& key)
{
    using juce::ModifierKeys;
    const auto command = ModifierKeys::commandModifier;

    // KeyPress equality compares modifiers exactly, so Ctrl+Shift+Z fails this test and reaches
    // the redo branch.
    if (key == juce::KeyPress ('z', command, 0))
        history.undo();
    else if (key == juce::KeyPress ('z', command | ModifierKeys::shiftModifier, 0) || key == juce::KeyPress ('y', command, 0))
        history.redo();
    else
        return false;

    refresh();
    return true;
}

void UndoButtons::resized()
{
    auto area = getLocalBounds();
    // Each button gets half of what is left after the gap, and an odd pixel joins the gap; e.g.
    // width 101 gives two 48-pixel buttons 5 pixels apart.
    const int width = (area.getWidth() - buttonGap) / 2;
    undoButton.setBounds (area.removeFromLeft (width));
    redoButton.setBounds (area.removeFromRight (width));
}

void UndoButtons::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

void UndoButtons::refresh()
{
    undoButton.setEnabled (history.canUndo());
    redoButton.setEnabled (history.canRedo());
}
