/*
 * Sweeps FastLadderMath's tanh and tan over non-negative floats four at a time through Float4,
 * comparing each lane with double-precision std::tanh and std::tan. Worst records the largest
 * error in ULPs and in absolute terms, along with the largest result. The sweep also checks that
 * negating the input negates the result. It then probes the special inputs and a dense range of
 * small filter arguments.
 */
#include "common/FloatUlp.h"
#include "dsp/FastLadderMath.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

// Measures the error of the ladder's fast tanh and tan over every positive
// float (both functions are odd by construction, which the program checks
// too), against the double-precision C library. Takes a few minutes.

namespace
{
    // Reinterprets a bit pattern as a float through memcpy, so that sweep can walk floats in bit
    // order.
    float fromBits (std::uint32_t bits)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }


    // Holds the running maxima and the input at which each first occurred. Ties keep the earlier
    // input.
    struct Worst
    {
        double ulps = 0.0, absolute = 0.0;
        float ulpsAt = 0.0f, absoluteAt = 0.0f;
        float largest = 0.0f;
        bool oddOk = true;

        void add (float x, float result, double exact)
        {
            largest = std::max (largest, std::abs (result));
            const auto error = std::abs ((double) result - exact);
            // The error is divided by FloatUlp::at of the exact value, so it is measured in the
            // exact result's ULPs rather than the fast result's.
            if (error / FloatUlp::at (exact) > ulps) { ulps = error / FloatUlp::at (exact); ulpsAt = x; }
            if (error > absolute) { absolute = error; absoluteAt = x; }
        }

        void print (const char* name) const
        {
            std::printf ("%s: max %.3f ULP (at %.9g), max absolute error %.3g (at %.9g), largest |result| %.9g, odd: %s\n",
                         name, ulps, (double) ulpsAt, absolute, (double) absoluteAt, (double) largest, oddOk ? "yes" : "NO");
        }
    };

    template <typename Function, typename Exact>
    Worst sweep (std::uint32_t endBits, Function function, Exact exact)
    {
        Worst worst;
        // Positive floats increase with their bit patterns, so stepping bits from 0 walks upward
        // from +0. The 64-bit counter lets bits + k be formed without wrapping before the clamp.
        for (std::uint64_t bits = 0; bits < endBits; bits += 4)
        {
            float x[4], negated[4];
            for (int k = 0; k < 4; ++k)
            {
                // The last group is clamped to endBits - 1, so a range that is not a multiple of 4
                // repeats its last float rather than stepping past the end.
                x[k] = fromBits ((std::uint32_t) std::min<std::uint64_t> (bits + (std::uint64_t) k, endBits - 1));
                negated[k] = -x[k];
            }

            const Float4 y = function (Float4 (x[0], x[1], x[2], x[3]));
            const Float4 yNegated = function (Float4 (negated[0], negated[1], negated[2], negated[3]));
            const float results[4] = { y.get<0>(), y.get<1>(), y.get<2>(), y.get<3>() };
            const float negatedResults[4] = { yNegated.get<0>(), yNegated.get<1>(), yNegated.get<2>(), yNegated.get<3>() };

            for (int k = 0; k < 4; ++k)
            {
                worst.add (x[k], results[k], exact ((double) x[k]));
                // Identical bits pass, which lets matching NaN results count as odd. Otherwise the
                // result for -x must equal minus the result for x.
                if (std::memcmp (&negatedResults[k], &results[k], sizeof (float)) != 0 && negatedResults[k] != -results[k])
                    worst.oddOk = false;
            }
        }
        return worst;
    }
}

int main()
{
    // The bit pattern of +infinity, so the sweep covers every non-negative finite float below it.
    const auto infinityBits = 0x7f800000u;

    const auto tanh = sweep (infinityBits, [] (Float4 x) { return FastLadderMath::tanh (x); },
                             [] (double x) { return std::tanh (x); });
    tanh.print ("tanh, every finite float");

    // Infinity, NaN and 100 are tested separately, since the sweep covers only finite inputs.
    const auto tanhSpecial = FastLadderMath::tanh (Float4 (std::numeric_limits<float>::infinity(),
                                                           -std::numeric_limits<float>::infinity(),
                                                           std::numeric_limits<float>::quiet_NaN(), 100.0f));
    std::printf ("tanh(inf) %.9g, tanh(-inf) %.9g, tanh(NaN) %g, tanh(100) %.9g\n", (double) tanhSpecial.get<0>(),
                 (double) tanhSpecial.get<1>(), (double) tanhSpecial.get<2>(), (double) tanhSpecial.get<3>());

    std::uint32_t fastRangeEnd;
    const float threeQuarterPi = 2.3561945f;
    // Copies the float's bits, so sweeping up to them covers every float from 0 below 3π/4.
    std::memcpy (&fastRangeEnd, &threeQuarterPi, sizeof (fastRangeEnd));

    const auto tanFast = sweep (fastRangeEnd, [] (Float4 x) { return FastLadderMath::tan (x); },
                                [] (double x) { return std::tan (x); });
    tanFast.print ("tan, |x| < 3 pi / 4 (the fast path)");

    const auto tanAll = sweep (infinityBits, [] (Float4 x) { return FastLadderMath::tan (x); },
                               [] (double x) { return std::tan (x); });
    tanAll.print ("tan, every finite float");

    // The filter's own arguments: fc * pi / sr for fc in 20..18000 Hz and rates of 22.05 kHz and up.
    Worst prewarp;
    // Each float from about 3.27e-4, which is 20 Hz at 192 kHz, up to 0.45π. nextafter toward 2.0
    // steps upward one float at a time.
    for (float x = 20.0f * 3.14159265f / 192000.0f; x <= 0.45f * 3.14159265f; x = std::nextafter (x, 2.0f))
        prewarp.add (x, FastLadderMath::tan (Float4 (x)).get<0>(), std::tan ((double) x));
    std::printf ("tan over the filter's arguments: max absolute error %.3g\n", prewarp.absolute);
    return 0;
}
