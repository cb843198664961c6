#pragma once

#include "engine/PublishedValues.h"
#include "plugin/EditorInterface.h"
#include "plugin/ModRouteAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What a control of the editor needs of the processor: the parameters to
// attach to, the modulation routes, and the values the audio thread
// publishes. Tests fill it from a fake or a processor of their own.
struct ControlContext
{
    juce::AudioProcessorValueTreeState& parameters;
    ModRouteAccess& routes;
    const PublishedValues& published;

    static ControlContext of (EditorInterface& editor)
    {
        return { editor.getParameterState(), editor, editor.getPublishedValues() };
    }
};
