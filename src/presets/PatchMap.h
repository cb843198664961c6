#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** A patch as plain parameter values (a choice by its index, a bool as 0 or 1)
    keyed by parameter ID. juce::String orders by code point, so the map is
    walked in the same order everywhere. */
using PatchMap = std::map<juce::String, float>;
