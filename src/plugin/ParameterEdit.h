#pragma once

#include "modulation/ModRoute.h"
#include "plugin/RecordedEdit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// One gesture of the editor that changed parameters, and for a route edit the
// route list too, kept as the values before and after so it can be undone and
// redone exactly.
class ParameterEdit : public RecordedEdit
{
public:
    struct Change
    {
        int index = 0;       // in the processor's parameter list
        float before = 0.0f, after = 0.0f;  // normalised
    };

    struct RouteChange
    {
        std::vector<ModRoute> before, after;
    };

    /** routes, when given, is where the route lists are written back. */
    ParameterEdit (const juce::Array<juce::AudioProcessorParameter*>& parameters, std::vector<Change> changes,
                   std::optional<RouteChange> routeChange, std::function<void (const std::vector<ModRoute>&)> writeRoutes);

private:
    void apply (bool after) override;

    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    std::vector<Change> changes;
    std::optional<RouteChange> routeChange;
    std::function<void (const std::vector<ModRoute>&)> writeRoutes;
};
