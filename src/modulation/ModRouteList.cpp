#include "modulation/ModRouteList.h"

#include "plugin/ModulationTargets.h"

#include <algorithm>

ModRouteList::Entry ModRouteList::entryFor (ModRoute route)
{
    const auto index = ModulationTargets::indexOf (std::string_view (route.target.toRawUTF8()));
    return { std::move (route), index };
}

void ModRouteList::syncFromSlots (const std::array<int, numSlots>& targetIndices,
                                  const std::array<float, numSlots>& depths)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Built before taking the lock: the lock is held for the change only.
        const auto* targetId = ModulationTargets::idAt (targetIndices[(size_t) slot]);
        const auto slotRoute = entryFor ({ slot, targetId != nullptr ? juce::String (targetId) : juce::String(),
                                           depths[(size_t) slot] });

        const juce::ScopedLock lock (routeLock);
        routes.erase (std::remove_if (routes.begin(), routes.end(),
                                      [slot] (const Entry& entry) { return entry.route.source == slot; }),
                      routes.end());

        if (slotRoute.route.target.isNotEmpty())
            routes.push_back (slotRoute);
    }
}

std::vector<ModRoute> ModRouteList::getRoutesForTarget (const juce::String& targetId) const
{
    std::vector<ModRoute> matching;
    const juce::ScopedLock lock (routeLock);

    for (const auto& entry : routes)
        if (entry.route.target == targetId)
            matching.push_back (entry.route);

    return matching;
}

ModAmounts ModRouteList::getAmountsForTarget (juce::StringRef targetId) const noexcept
{
    ModAmounts amounts;
    const juce::ScopedLock lock (routeLock);

    for (const auto& entry : routes)
    {
        if (amounts.count == ModAmounts::capacity)
            break;

        if (entry.route.target == targetId)
            amounts.items[(size_t) amounts.count++] = { entry.route.source, entry.route.depth };
    }

    return amounts;
}

ModAmounts ModRouteList::getAmountsForTargetIndex (int targetIndex) const noexcept
{
    ModAmounts amounts;
    const juce::ScopedLock lock (routeLock);

    for (const auto& entry : routes)
    {
        if (amounts.count == ModAmounts::capacity)
            break;

        if (entry.targetIndex == targetIndex && targetIndex > 0)
            amounts.items[(size_t) amounts.count++] = { entry.route.source, entry.route.depth };
    }

    return amounts;
}

std::vector<ModRoute> ModRouteList::getAllRoutes() const
{
    std::vector<ModRoute> all;
    const juce::ScopedLock lock (routeLock);

    for (const auto& entry : routes)
        all.push_back (entry.route);

    return all;
}

bool ModRouteList::toggleRoute (int source, const juce::String& targetId)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
    {
        routes.erase (existing);
        return false;
    }

    routes.push_back (entryFor ({ source, targetId, 0.3f }));
    return true;
}

void ModRouteList::setDepth (int source, const juce::String& targetId, float depth)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
        existing->route.depth = std::clamp (depth, -1.0f, 1.0f);
}

void ModRouteList::removeRoute (int source, const juce::String& targetId)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
        routes.erase (existing);
}

std::vector<ModRouteList::Entry>::iterator ModRouteList::findFirst (int source, const juce::String& targetId)
{
    return std::find_if (routes.begin(), routes.end(), [&] (const Entry& entry)
                         { return entry.route.source == source && entry.route.target == targetId; });
}
