#pragma once

#include "dsp/SynthVoice.h"
#include "engine/BlockTransport.h"
#include "engine/ModulationSources.h"
#include "engine/SmoothedControls.h"
#include "modulation/TargetRouteSnapshot.h"
#include "params/ParameterHandles.h"

// Everything the voice and the output stage take once per block, read from
// the parameters with the block's modulation applied. Modulation is block
// rate: each modulated setting is computed once, from the block's source
// values and the routes copied at the start of the block.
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
