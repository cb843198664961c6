#pragma once

#include "presets/PatchMap.h"

#include <juce_core/juce_core.h>

/** A generated preset as the editor lists it: its display name, the genre it
    belongs to and the parameter values it sets. */
struct FactoryPreset
{
    juce::String name;
    juce::String genre;
    PatchMap params;
};
