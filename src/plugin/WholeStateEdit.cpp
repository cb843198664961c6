#include "plugin/WholeStateEdit.h"

WholeStateEdit::WholeStateEdit (Snapshot stateBefore, Snapshot stateAfter, Restore restoreState)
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
    return 1 + (int) ((before.state.getSize() + after.state.getSize()) / 1024);
}
