#pragma once

#include "plugin/RecordedEdit.h"

#include <juce_core/juce_core.h>

#include <functional>

// An edit that may change everything at once (a preset applied, a Randomize,
// New, a state loaded), kept as the whole state before and after, as the
// processor writes it: the state holds every route too.
class WholeStateEdit : public RecordedEdit
{
public:
    using Restore = std::function<void (const juce::MemoryBlock&)>;

    WholeStateEdit (juce::MemoryBlock before, juce::MemoryBlock after, Restore restore);

    /** About a unit per kilobyte, so the history keeps hundreds of these, not thousands. */
    int getSizeInUnits() override;

private:
    void apply (bool after) override;

    juce::MemoryBlock before, after;
    Restore restore;
};
