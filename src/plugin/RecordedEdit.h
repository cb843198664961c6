#pragma once

#include <juce_data_structures/juce_data_structures.h>

// An edit the user already made, recorded for undo: its first perform does
// nothing, later ones (redo) put back the state after it, undo the one before.
class RecordedEdit : public juce::UndoableAction
{
public:
    bool perform() override;
    bool undo() override;

protected:
    /** Writes the state after the edit, or the one before it. */
    virtual void apply (bool after) = 0;

private:
    bool done = true;
};
