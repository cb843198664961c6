#pragma once

#include "dsp/Float4.h"

#include <cmath>

// The C library's tanh and tan, lane by lane: with these the optimised
// ladder must give bit for bit what the single-channel reference gives, which
// shows that sharing terms and running the channels as lanes changed how the
// filter is computed and not what.
struct StandardLadderMath
{
    static Float4 tanh (Float4 x) noexcept
    {
        return { std::tanh (x.get<0>()), std::tanh (x.get<1>()), std::tanh (x.get<2>()), std::tanh (x.get<3>()) };
    }

    static Float4 tan (Float4 x) noexcept
    {
        return { std::tan (x.get<0>()), std::tan (x.get<1>()), std::tan (x.get<2>()), std::tan (x.get<3>()) };
    }
};
