#pragma once

#include "modulation/ModRoute.h"
#include "modulation/TargetRouteSnapshot.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

// The live modulation routes, shared by the audio thread (which copies the
// routes aimed at modulation targets when they changed) and the message thread
// (knob edits and rebuilds from the route slot parameters). Every access holds
// the route lock for exactly one copy or one change, and nothing allocates
// while holding it: the list's storage is reserved up front and target IDs are
// pooled identifiers, so the audio thread never waits on the memory allocator.
class ModRouteList
{
public:
    static constexpr int numSources = 4;
    static constexpr int numSlots = numSources;

    /** Far more routes than the editor can make (one per source and knob);
        additions past it are refused. */
    static constexpr int capacity = 2048;

    ModRouteList();

    /** Rebuilds each source's route from its slot: slot k replaces every route
        of source k by {k, target, depth}, or by nothing when its target index
        names no target. The other routes keep their order. */
    void syncFromSlots (const std::array<int, numSlots>& targetIndices,
                        const std::array<float, numSlots>& depths);

    /** Replaces the whole list by these routes, in this order; routes past the
        capacity are dropped. */
    void replaceAll (const std::vector<ModRoute>& newRoutes);

    /** A copy of the routes of one target, in list order. */
    std::vector<ModRoute> getRoutesForTarget (const juce::String& targetId) const;

    /** The routes of one target by name, for lookups off the audio path. */
    ModAmounts getAmountsForTarget (juce::StringRef targetId) const noexcept;

    /** The audio thread's copy of every route aimed at a modulation target, in list order. */
    void copyTargetRoutes (TargetRouteSnapshot& snapshot) const noexcept;

    /** A copy of the whole list, in order. */
    std::vector<ModRoute> getAllRoutes() const;

    /** The first route of a source whose target is in the modulation target
        list, as its slot would store it. */
    struct SlotRoute
    {
        int targetIndex = 0;
        float depth = 0.0f;
    };
    std::optional<SlotRoute> getFirstTargetRoute (int source) const;

    /** A drop on a knob: removes the first route of this source and target if
        there is one, else appends one of depth 0.3. Returns true when it added. */
    bool toggleRoute (int source, const juce::String& targetId);

    /** Sets the depth, clamped into -1..1, of the first route of this source and target. */
    void setDepth (int source, const juce::String& targetId, float depth);

    /** Removes the first route of this source and target. */
    void removeRoute (int source, const juce::String& targetId);

    /** Changes with every change of the list. */
    juce::uint32 getVersion() const noexcept { return version.load (std::memory_order_acquire); }

private:
    /** A route with the index of its target in ModulationTargets::ids (0 for any other ID). */
    struct Entry
    {
        int source = 0;
        juce::Identifier target;
        int targetIndex = 0;
        float depth = 0.0f;
    };

    static Entry entryFor (int source, const juce::String& targetId, float depth);
    std::vector<Entry>::iterator findFirst (int source, const juce::String& targetId);
    void changed() noexcept { version.fetch_add (1, std::memory_order_acq_rel); }

    std::vector<Entry> routes;
    juce::CriticalSection routeLock;
    std::atomic<juce::uint32> version { 0 };
};
