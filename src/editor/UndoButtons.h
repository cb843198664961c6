#pragma once

#include "plugin/EditHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Undo and Redo in the header, enabled while there is a step to take, and
// the keys that do the same: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y (Cmd on macOS).
class UndoButtons : public juce::Component,
                    private juce::ChangeListener
{
public:
    explicit UndoButtons (EditHistory& history);
    ~UndoButtons() override;

    /** Undoes or redoes for the keys above; false, doing nothing, for any other key. */
    bool handleKey (const juce::KeyPress& key);

    juce::Button& getUndoButton() noexcept { return undoButton; }
    juce::Button& getRedoButton() noexcept { return redoButton; }

    void resized() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void refresh();

    static constexpr int buttonGap = 4;

    EditHistory& history;
    juce::TextButton undoButton { "Undo" }, redoButton { "Redo" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoButtons)
};
