#pragma once

#include <cmath>

// The sine oscillator's sample, (float) std::sin (2 pi phase), at a fraction
// of the C library's cost and bit for bit the same float.
//
// The argument is reduced to a quarter period around zero and the sine or
// cosine of the remainder taken from its Taylor series, all in double
// precision: relative error below 2^-50, where the C library's sin is within
// one unit in the last place (2^-52). Rounded to float, the two agree unless a
// rounding boundary of float lies between them, so the result is checked: if
// the float is not the same for every double within 2^-48 of it, which happens
// for about one phase in ten million, the C library's sin decides.
namespace FastSine
{
    inline constexpr double twoPi = 6.283185307179586476925286766559;

    /** The C library's sine, out of the way of the common path. */
    float libraryOf (double x) noexcept;

    inline float ofPhase (double phase) noexcept
    {
        const double x = twoPi * phase;

        // Beyond what an oscillator's phase gives, and for NaN, the library reduces properly.
        if (! (x >= 0.0 && x < 0x1.0p20))
            return libraryOf (x);

        // r = x - n pi / 2, with pi / 2 in three parts: the first two have 33
        // bits, so n times each is exact, and x lies within a factor of two of
        // n times the first, so that difference is exact too.
        const int n = (int) (x * 0x1.45f306dc9c883p-1 + 0.5);   // x / (pi / 2), rounded
        const double quadrant = n;
        const double r = ((x - quadrant * 0x1.921fb544p+0) - quadrant * 0x1.0b4611a6p-34) - quadrant * 0x1.3198a2e037073p-69;
        const double z = r * r;

        double y;
        if ((n & 1) == 0)
            y = r + (r * z) * (-1.0 / 6.0 + z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0
                  + z * (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0
                  + z * (1.0 / 355687428096000.0))))))));
        else
            y = 1.0 + z * (-0.5 + z * (1.0 / 24.0 + z * (-1.0 / 720.0 + z * (1.0 / 40320.0 + z * (-1.0 / 3628800.0
                  + z * (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0
                  + z * (-1.0 / 6402373705728000.0)))))))));

        if ((n & 2) != 0)
            y = -y;

        const double margin = std::abs (y) * 0x1.0p-48;
        const auto rounded = (float) (y - margin);
        if (rounded != (float) (y + margin))
            return libraryOf (x);

        return (float) y;
    }
}
