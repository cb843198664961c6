#pragma once

#include <array>
#include <string_view>

// The fixed list of modulation destinations. A route slot's target parameter
// stores an index into this list, and presets, the randomizer and the editor
// all translate between index and parameter ID through it: its order is part
// of every saved state.
namespace ModulationTargets
{
    constexpr int count = 30;

    inline constexpr std::array<const char*, count> ids {
        "None",
        "tune", "decay", "filterACutoff", "filterAResonance", "filterAEnvMod",
        "filterADecay", "filterADrive", "filterBCutoff", "filterBResonance",
        "filterBEnvMod", "filterBDecay", "filterBDrive", "osc1Decay", "osc2Decay",
        "subLevel", "subPan", "subDecay", "volume", "accent", "slideTime",
        "limiterThreshold", "osc1Pan", "osc2Pan", "osc1Level", "osc2Level",
        "osc1Detune", "osc2Detune", "phase", "osc2Phase"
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
