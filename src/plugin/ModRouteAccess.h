#pragma once

#include "modulation/ModRoute.h"

#include <juce_core/juce_core.h>

#include <vector>

// What a knob needs of the modulation routes: read the routes aimed at its
// parameter and edit them. Edits also rewrite the source's route slot, so a
// saved project or preset keeps the modulation the user dragged.
class ModRouteAccess
{
public:
    virtual ~ModRouteAccess() = default;

    /** A copy, in list order, of the routes whose target is this parameter ID. */
    virtual std::vector<ModRoute> getRoutesForTarget (const juce::String& paramID) const = 0;

    /** A source dropped on a knob: adds a route of depth 0.3, or removes the
        existing one. Returns true when it added. A source outside 0..3 and
        a parameter that is not a modulation target are refused. */
    virtual bool toggleModRoute (int source, const juce::String& paramID) = 0;

    /** Sets the depth (clamped into -1..1) of the first route of this source to this parameter. */
    virtual void setModRouteDepth (int source, const juce::String& paramID, float depth) = 0;

    /** Removes the first route of this source to this parameter. */
    virtual void removeModRoute (int source, const juce::String& paramID) = 0;

    /** Changes whenever the route list changes, so a display can poll it
        instead of copying the routes on every repaint. */
    virtual juce::uint32 getModRouteVersion() const noexcept = 0;
};
