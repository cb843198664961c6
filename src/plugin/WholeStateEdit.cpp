/*
 * Hands the kept before or after block to the restore callback, whichever RecordedEdit asks for.
 */
#include "plugin/WholeStateEdit.h"

WholeStateEdit::WholeStateEdit (juce::MemoryBlock stateBefore, juce::MemoryBlock stateAfter, Restore restoreState)
    : before (std::move (stateBefore)),
      after (std::move (stateAfter)),
      restore (std::move (restoreState))
{
}

void WholeStateEdit::apply (bool afterEdit)
{
    restore (afterEdit ? after : before);
}

int WholeStateEdit::getSizeInUnits()
{
    // 3000 plus 2000 bytes give 1 + 5000 / 1024 = 5 units; two empty blocks still count 1.
    return 1 + (int) ((before.getSize() + after.getSize()) / 1024);
}
