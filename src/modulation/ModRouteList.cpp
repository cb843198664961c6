/*
 * Routes are stored as Entries that carry a pooled identifier and the target's index in
 * ModulationTargets, so the audio thread can match them by index. Each change builds its entries
 * before locking, makes a single edit under routeLock, and calls changed() to bump the version;
 * readers compare that version to decide whether to copy again. Lookups by source and target act
 * only on the first match, because replaceAll can store the same pair more than once.
 */
#include "modulation/ModRouteList.h"

#include "params/ModulationTargets.h"

#include <algorithm>

ModRouteList::ModRouteList()
{
    // Once this storage is reserved, push_back under the lock does not reallocate as long as the
    // size stays within capacity.
    routes.reserve ((size_t) capacity);
}

// Built outside the lock: the identifier's pool may allocate.
ModRouteList::Entry ModRouteList::entryFor (int source, const juce::String& targetId, float depth)
{
    // Index 0 marks an ID outside the target list. Such routes stay in the list but are skipped by
    // copyTargetRoutes and getFirstTargetRoute.
    const auto index = ModulationTargets::indexOf (std::string_view (targetId.toRawUTF8()));
    return { source, juce::Identifier (targetId), index, depth };
}

void ModRouteList::syncFromSlots (const std::array<int, numSlots>& targetIndices,
                                  const std::array<float, numSlots>& depths)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto* targetId = ModulationTargets::idAt (targetIndices[(size_t) slot]);
        // Slot k becomes source k. For example, slot 2 with target index 3 becomes a route from
        // source 2 to ModulationTargets::ids[3], built before the lock is taken.
        const auto slotRoute = targetId != nullptr ? std::optional<Entry> (entryFor (slot, targetId, depths[(size_t) slot]))
                                                   : std::nullopt;

        const juce::ScopedLock lock (routeLock);
        // Every route of this source is removed, not only the first, so the slot leaves at most
        // one route for its source.
        routes.erase (std::remove_if (routes.begin(), routes.end(),
                                      [slot] (const Entry& entry) { return entry.source == slot; }),
                      routes.end());

        if (slotRoute.has_value())
            routes.push_back (*slotRoute);

        // The version is bumped once for each slot, even when the route did not change, so readers
        // copy again after every sync.
        changed();
    }
}

void ModRouteList::replaceAll (const std::vector<ModRoute>& newRoutes)
{
    std::vector<Entry> entries;
    entries.reserve ((size_t) capacity);
    // Routes past the capacity are dropped here, before the lock is taken.
    for (const auto& route : newRoutes)
        if ((int) entries.size() < capacity)
            entries.push_back (entryFor (route.source, route.target, route.depth));

    // A swap: the audio thread waits for no copy and no allocation.
    const juce::ScopedLock lock (routeLock);
    // The old entries end up in the local vector and are freed when it goes out of scope, which
    // happens after the lock has been released.
    routes.swap (entries);
    changed();
}

std::vector<ModRoute> ModRouteList::getRoutesForTarget (const juce::String& targetId) const
{
    // Room for every match is made before taking the lock, and the routes are
    // built from the copies after releasing it.
    std::vector<ModAmount> matching;
    matching.reserve ((size_t) capacity);
    {
        const juce::ScopedLock lock (routeLock);

        for (const auto& entry : routes)
            if (entry.target == juce::StringRef (targetId))
                matching.push_back ({ entry.source, entry.depth });
    }

    std::vector<ModRoute> result;
    result.reserve (matching.size());
    // Each result carries the caller's targetId string, not one rebuilt from the stored
    // identifier.
    for (const auto& amount : matching)
        result.push_back ({ amount.source, targetId, amount.depth });

    return result;
}

ModAmounts ModRouteList::getAmountsForTarget (juce::StringRef targetId) const noexcept
{
    ModAmounts amounts;
    const juce::ScopedLock lock (routeLock);

    for (const auto& entry : routes)
    {
        // Copying stops at ModAmounts::capacity, so routes of this target past the sixteenth are
        // left out.
        if (amounts.count == ModAmounts::capacity)
            break;

        if (entry.target == targetId)
            amounts.items[(size_t) amounts.count++] = { entry.source, entry.depth };
    }

    return amounts;
}

void ModRouteList::copyTargetRoutes (TargetRouteSnapshot& snapshot) const noexcept
{
    // The snapshot is cleared first, so one reused across blocks holds only the current routes.
    snapshot.clear();
    const juce::ScopedLock lock (routeLock);

    // Routes whose index is 0 are skipped. Copying stops once the snapshot is full, so the routes
    // dropped are the last ones in list order.
    for (const auto& entry : routes)
        if (entry.targetIndex > 0 && ! snapshot.add (entry.targetIndex, { entry.source, entry.depth }))
            break;
}

std::vector<ModRoute> ModRouteList::getAllRoutes() const
{
    std::vector<ModRoute> all;
    all.reserve ((size_t) capacity);
    const juce::ScopedLock lock (routeLock);

    for (const auto& entry : routes)
        all.push_back ({ entry.source, entry.target.toString(), entry.depth });

    return all;
}

std::optional<ModRouteList::SlotRoute> ModRouteList::getFirstTargetRoute (int source) const
{
    const juce::ScopedLock lock (routeLock);

    // If the source has several routes to listed targets, only the earliest in list order is
    // reported.
    for (const auto& entry : routes)
        if (entry.source == source && entry.targetIndex > 0)
            return SlotRoute { entry.targetIndex, entry.depth };

    return std::nullopt;
}

bool ModRouteList::toggleRoute (int source, const juce::String& targetId)
{
    if (targetId.isEmpty())
        return false;

    // The entry is built before locking even though it may be thrown away, so identifier creation
    // always happens outside the lock.
    const auto added = entryFor (source, targetId, 0.3f);
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
    {
        routes.erase (existing);
        changed();
        return false;
    }

    // A full list refuses the addition and returns false, the same result a removal gives.
    if (routes.size() == (size_t) capacity)
        return false;

    routes.push_back (added);
    changed();
    return true;
}

void ModRouteList::setDepth (int source, const juce::String& targetId, float depth)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
    {
        // Only the first matching route is changed; a duplicate pair keeps its old depth.
        existing->depth = std::clamp (depth, -1.0f, 1.0f);
        changed();
    }
}

void ModRouteList::removeRoute (int source, const juce::String& targetId)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
    {
        routes.erase (existing);
        changed();
    }
}

// Every caller here holds routeLock, and the returned iterator is valid only while the lock is
// held and the list is unchanged.
std::vector<ModRouteList::Entry>::iterator ModRouteList::findFirst (int source, const juce::String& targetId)
{
    return std::find_if (routes.begin(), routes.end(), [&] (const Entry& entry)
                         { return entry.source == source && entry.target == juce::StringRef (targetId); });
}
