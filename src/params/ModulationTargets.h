#pragma once

#include "params/ParamIds.h"

#include <array>
#include <string_view>

// The fixed list of modulation destinations. A route slot's target parameter
// stores an index into this list, and presets, the randomizer and the editor
// all translate between index and parameter ID through it: its order is part
// of every saved state.
namespace ModulationTargets
{
    constexpr int count = 30;

    /** The route slot's choice for "no target", at index 0. */
    inline constexpr char none[] = "None";

    inline constexpr std::array<const char*, count> ids {
        none,
        ParamId::tune, ParamId::decay, ParamId::filterACutoff, ParamId::filterAResonance, ParamId::filterAEnvMod,
        ParamId::filterADecay, ParamId::filterADrive, ParamId::filterBCutoff, ParamId::filterBResonance,
        ParamId::filterBEnvMod, ParamId::filterBDecay, ParamId::filterBDrive, ParamId::osc1Decay, ParamId::osc2Decay,
        ParamId::subLevel, ParamId::subPan, ParamId::subDecay, ParamId::volume, ParamId::accent, ParamId::slideTime,
        ParamId::limiterThreshold, ParamId::osc1Pan, ParamId::osc2Pan, ParamId::osc1Level, ParamId::osc2Level,
        ParamId::osc1Detune, ParamId::osc2Detune, ParamId::phase, ParamId::osc2Phase
    };

    /** The parameter ID at a target index, or nullptr for 0 ("None") and out-of-range indices. */
    inline const char* idAt (int index) noexcept
    {
        return (index > 0 && index < count) ? ids[(size_t) index] : nullptr;
    }

    /** Index of a parameter ID (exact, case-sensitive); 0 when the ID is not a target. */
    constexpr int indexOf (std::string_view id) noexcept
    {
        for (int i = 1; i < count; ++i)
            if (id == ids[(size_t) i])
                return i;

        return 0;
    }
}
