#pragma once

#include "presets/PatchMap.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The normalised value a plain value sets, snapped to what the parameter allows. */
float legalNormalisedValue (const juce::RangedAudioParameter& parameter, float plainValue);

/** Sets a parameter to a plain value (a choice by its index, a bool as 0 or 1),
    clamped and snapped to its range and interval, and tells the host. */
void setPlainValue (juce::RangedAudioParameter& parameter, float plainValue);

/** The same, only when the value would change, so that hosts record no
    automation for an edit that leaves the parameter as it was. */
void changePlainValue (juce::RangedAudioParameter& parameter, float plainValue);

/** Sets every parameter the patch names, in map order; IDs without a parameter
    are skipped and parameters the patch does not name keep their values. The
    caller rebuilds the modulation routes afterwards, since the route slots may
    have changed. */
void applyPatch (juce::AudioProcessorValueTreeState& state, const PatchMap& patch);

/** A factory preset as one sound: every parameter the patch does not name
    returns to its default, except the user's own settings (the locks, the key
    override, Seq Run, Seq Sync and flats), then the patch is applied. Only
    values that change are sent to the host. */
void applyWholePatch (juce::AudioProcessorValueTreeState& state, const PatchMap& patch);
