#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The complete parameter set, in the order hosts see it. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
