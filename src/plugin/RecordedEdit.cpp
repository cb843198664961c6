/*
 * Undo always writes before; perform writes after only once undo has cleared done.
 */
#include "plugin/RecordedEdit.h"

bool RecordedEdit::perform()
{
    if (! done)
        apply (true);

    done = true;
    return true;
}

bool RecordedEdit::undo()
{
    apply (false);
    done = false;
    return true;
}
