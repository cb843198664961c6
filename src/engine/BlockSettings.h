#pragma once

#include "dsp/SynthVoice.h"
#include "engine/BlockTransport.h"
#include "engine/ModulationSources.h"
#include "engine/NormalisedBases.h"
#include "engine/SmoothedControls.h"
#include "modulation/TargetRouteSnapshot.h"
#include "params/ParameterHandles.h"

// Everything the voice and the output stage take at each control point, read
// from the parameters with the period's modulation applied: each modulated
// setting is computed once per period, from the period's source values and
// the routes copied at the start of the block.
struct BlockSettings
{
    SynthVoice::Settings voice;
    SmoothedControls::Targets smoothedTargets {};
    float limiterThreshold = 1.0f;   // linear, for both channels
    float tune = 0.0f;               // semitones, used when notes start

    /** Where a setting goes: the parts a change must be handed on to. */
    enum Part
    {
        voicePart = 1,
        smoothedPart = 2,
        limiterPart = 4,
        tunePart = 8
    };

    static BlockSettings fromParameters (const ParameterHandles& handles, const TargetRouteSnapshot& routes,
                                         const ModulationSources::Values& sources, NormalisedBases& bases,
                                         const BlockTransport& transport, double sampleRate) noexcept;

    /** A modulation target's plain value after its routes. */
    static float modulatedValue (int targetIndex, const ParameterHandles& handles, const TargetRouteSnapshot& routes,
                                 const ModulationSources::Values& sources, NormalisedBases& bases) noexcept;

    /** Sets the setting a modulation target drives from its plain value, and
        says which Part it belongs to (0 for an index that is not a target). */
    int setTarget (int targetIndex, float plainValue, double sampleRate) noexcept;
};
