#pragma once

#include "presets/FactoryPreset.h"

#include <vector>

/** The 30 factory presets, six per genre in genre-table order. Each comes from
    its own fixed seed, so every instance on every machine builds the same table
    and no sound data has to ship with the plug-in. */
std::vector<FactoryPreset> buildFactoryPresets();

/** The table built once per process, on first use from any thread, and shared
    read-only by every instance: a session with many instances builds it once. */
const std::vector<FactoryPreset>& sharedFactoryPresets();
