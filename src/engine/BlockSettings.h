#pragma once

#include "dsp/SynthVoice.h"
#include "engine/BlockTransport.h"
#include "engine/ModulationSources.h"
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

    static BlockSettings fromParameters (const ParameterHandles& handles, const TargetRouteSnapshot& routes,
                                         const ModulationSources::Values& sources,
                                         const BlockTransport& transport, double sampleRate) noexcept;
};
