#pragma once

#include <cmath>
#include <limits>

// Error of single-precision results in units in the last place.
namespace FloatUlp
{
    /** The spacing of floats at the magnitude of an exact value. */
    inline double at (double exact)
    {
        const auto magnitude = std::abs (exact);
        if (magnitude < (double) std::numeric_limits<float>::min())
            return std::ldexp (1.0, -149);

        int exponent = 0;
        std::frexp ((float) magnitude, &exponent);
        return std::ldexp (1.0, exponent - 24);
    }
}
