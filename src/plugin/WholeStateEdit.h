#pragma once

#include "modulation/ModRoute.h"
#include "plugin/RecordedEdit.h"

#include <functional>
#include <vector>

// An edit that may change everything at once (a preset applied, a Randomize,
// New, a state loaded), kept as the whole state before and after, as the
// processor writes it, with the live route list beside it: the state keeps
// one route per source only, and undo must bring back every route.
class WholeStateEdit : public RecordedEdit
{
public:
    struct Snapshot
    {
        juce::MemoryBlock state;
        std::vector<ModRoute> routes;
    };
    using Restore = std::function<void (const Snapshot&)>;

    WholeStateEdit (Snapshot before, Snapshot after, Restore restore);

    /** About a unit per kilobyte, so the history keeps hundreds of these, not thousands. */
    int getSizeInUnits() override;

private:
    void apply (bool after) override;

    Snapshot before, after;
    Restore restore;
};
