#pragma once

#include "params/ParamIds.h"

#include <juce_core/juce_core.h>

#include <vector>

/** A closed range of plain values that a genre draws from uniformly. */
struct FloatRange
{
    float low = 0.0f;
    float high = 0.0f;
};

/** How a genre sounds and plays: the ranges its patches draw from and the
    chances its patterns are made with. The defaults are the values every genre
    starts from before its own settings are applied. */
struct GenreProfile
{
    juce::String name;

    float sawProbability = 0.6f;
    FloatRange decayRange { 0.2f, 0.4f };
    FloatRange accentRange { 0.4f, 0.65f };
    FloatRange bpmRange { 122.0f, 128.0f };
    FloatRange swingRange { 0.0f, 0.2f };
    FloatRange slideTimeRange { 40.0f, 90.0f };

    FloatRange cutoffARange { 300.0f, 800.0f };
    FloatRange resonanceARange { 0.4f, 0.7f };
    FloatRange envModARange { 0.3f, 0.6f };
    FloatRange decayARange { 0.2f, 0.4f };
    FloatRange cutoffBRange { 300.0f, 900.0f };
    FloatRange resonanceBRange { 0.3f, 0.6f };
    FloatRange envModBRange { 0.2f, 0.5f };
    FloatRange decayBRange { 0.2f, 0.5f };
    FloatRange driveRange { 0.1f, 0.3f };

    FloatRange osc1DecayRange { 0.2f, 0.5f };
    FloatRange osc2DecayRange { 0.2f, 0.5f };

    float gateProbability = 0.65f;
    float accentProbability = 0.25f;
    float slideProbability = 0.15f;
    float tieProbability = 0.08f;
    float chromaticProbability = 0.0f;
    int pulseInterval = 4;   // 4 means "no pulse": the grid of 4 is left to chance
    std::vector<int> notePool { 0, 0, 0, 3, 5, 7, 10 };
    std::vector<int> octavePool { 0, 0, 0, 1 };

    bool chordMode = false;
    std::vector<int> chordRootPool { 0, 0, 3, 5, 7, 8, 10 };
    std::vector<std::vector<int>> chords { { 0, 3, 7 }, { 0, 4, 7 }, { 0, 3, 7, 10 }, { 0, 4, 7, 11 } };

    bool fixedRouteEnabled = false;
    int fixedRouteSlot = 0;
    juce::String fixedRouteTarget { ParamId::filterACutoff };
    float fixedRouteDepth = 0.3f;
    int fixedLfoWaveform = 0;
    bool fixedLfoSync = true;
    float fixedLfoRateHz = 0.2f;
    int fixedLfoSyncRate = 5;
    bool fixedEnvLoop = true;
    float fixedEnvAttack = 0.05f;
    float fixedEnvDecay = 0.6f;
    float fixedEnvSustain = 0.3f;
    float fixedEnvRelease = 0.6f;
    float routeProbability = 0.2f;

    bool subEnabled = false;
    FloatRange subLevelRange { 0.5f, 0.85f };
    FloatRange subDecayRange { 0.2f, 0.5f };
};
