#include "modulation/ModRouteList.h"

#include "plugin/ModulationTargets.h"

#include <algorithm>

void ModRouteList::syncFromSlots (const std::array<int, numSlots>& targetIndices,
                                  const std::array<float, numSlots>& depths)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Built before taking the lock: the lock is held for the change only.
        const auto* targetId = ModulationTargets::idAt (targetIndices[(size_t) slot]);
        const ModRoute slotRoute { slot, targetId != nullptr ? juce::String (targetId) : juce::String(),
                                   depths[(size_t) slot] };

        const juce::ScopedLock lock (routeLock);
        routes.erase (std::remove_if (routes.begin(), routes.end(),
                                      [slot] (const ModRoute& route) { return route.source == slot; }),
                      routes.end());

        if (slotRoute.target.isNotEmpty())
            routes.push_back (slotRoute);
    }
}

std::vector<ModRoute> ModRouteList::getRoutesForTarget (const juce::String& targetId) const
{
    std::vector<ModRoute> matching;
    const juce::ScopedLock lock (routeLock);

    for (const auto& route : routes)
        if (route.target == targetId)
            matching.push_back (route);

    return matching;
}

ModAmounts ModRouteList::getAmountsForTarget (juce::StringRef targetId) const noexcept
{
    ModAmounts amounts;
    const juce::ScopedLock lock (routeLock);

    for (const auto& route : routes)
    {
        if (amounts.count == ModAmounts::capacity)
            break;

        if (route.target == targetId)
            amounts.items[(size_t) amounts.count++] = { route.source, route.depth };
    }

    return amounts;
}

std::vector<ModRoute> ModRouteList::getAllRoutes() const
{
    const juce::ScopedLock lock (routeLock);
    return routes;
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

    routes.push_back ({ source, targetId, 0.3f });
    return true;
}

void ModRouteList::setDepth (int source, const juce::String& targetId, float depth)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
        existing->depth = std::clamp (depth, -1.0f, 1.0f);
}

void ModRouteList::removeRoute (int source, const juce::String& targetId)
{
    const juce::ScopedLock lock (routeLock);
    const auto existing = findFirst (source, targetId);

    if (existing != routes.end())
        routes.erase (existing);
}

std::vector<ModRoute>::iterator ModRouteList::findFirst (int source, const juce::String& targetId)
{
    return std::find_if (routes.begin(), routes.end(), [&] (const ModRoute& route)
                         { return route.source == source && route.target == targetId; });
}
