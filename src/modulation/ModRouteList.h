#pragma once

#include "modulation/ModRoute.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The live modulation routes, shared by the audio thread (which reads the
// routes of each modulated parameter every block) and the message thread
// (knob edits and rebuilds from the route slot parameters). Every access
// holds the route lock for exactly one copy or one change, so the audio
// thread never waits long.
class ModRouteList
{
public:
    static constexpr int numSlots = 4;

    /** Rebuilds each source's route from its slot: slot k replaces every route
        of source k by {k, target, depth}, or by nothing when its target index
        names no target. The other routes keep their order. */
    void syncFromSlots (const std::array<int, numSlots>& targetIndices,
                        const std::array<float, numSlots>& depths);

    /** A copy of the routes of one target, in list order. */
    std::vector<ModRoute> getRoutesForTarget (const juce::String& targetId) const;

    /** The audio thread's copy of one target's routes: allocates nothing, and
        routes past ModAmounts::capacity are ignored. */
    ModAmounts getAmountsForTarget (juce::StringRef targetId) const noexcept;

    /** The same by index into ModulationTargets::ids, which spares the audio
        thread comparing names under the lock 29 times a block. */
    ModAmounts getAmountsForTargetIndex (int targetIndex) const noexcept;

    /** A copy of the whole list, in order. */
    std::vector<ModRoute> getAllRoutes() const;

    /** A drop on a knob: removes the first route of this source and target if
        there is one, else appends one of depth 0.3. Returns true when it added. */
    bool toggleRoute (int source, const juce::String& targetId);

    /** Sets the depth, clamped into -1..1, of the first route of this source and target. */
    void setDepth (int source, const juce::String& targetId, float depth);

    /** Removes the first route of this source and target. */
    void removeRoute (int source, const juce::String& targetId);

private:
    /** A route with the index of its target in ModulationTargets::ids (0 for any other ID). */
    struct Entry
    {
        ModRoute route;
        int targetIndex = 0;
    };

    static Entry entryFor (ModRoute route);
    std::vector<Entry>::iterator findFirst (int source, const juce::String& targetId);

    std::vector<Entry> routes;
    juce::CriticalSection routeLock;
};
