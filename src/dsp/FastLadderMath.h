#pragma once

#include "dsp/Float4.h"
#include "dsp/Float8.h"

// tanh and tan for the ladder filter, four lanes at a time.
//
// The ladder's cost is the latency of its chain of dependent tanh: each stage
// waits for the one before, and the feedback waits for the last stage of the
// previous sample. The library tanhf is a call into an expm1f with branches
// for every range; this one is a single branch-free rational function, so the
// four channels take one evaluation and the chain is as short as it can be.
//
// Measured against the double-precision C library over every float (the
// orvenq_math_accuracy program prints the figures):
//   tanh: at most 6.2 ULP, absolute error at most 3.7e-7, |tanh x| at most
//         1 + 2.4e-7; odd; exactly +-1 from |x| = 9 on; NaN stays NaN.
//   tan:  at most 2.5 ULP for |x| < 3 pi / 4, which holds every prewarp
//         argument the filter makes (there the absolute error is at most
//         6.8e-7); other arguments, NaN and infinities take the C library's
//         tanf, lane by lane.
struct FastLadderMath
{
    static Float4 tanh (Float4 x) noexcept { return tanhOf (x); }

#if ORVENQ_AVX2_PATH
    /** tanh of a and of b, as one vector of eight lanes: for the AVX2 code path only. */
    ORVENQ_AVX2 static void tanhOfBoth (Float4& a, Float4& b) noexcept
    {
        const auto both = tanhOf (Float8 (a, b));
        a = both.low();
        b = both.high();
    }
#endif

    static Float4 tan (Float4 x) noexcept
    {
        const auto magnitude = abs (x);

        if (! all (lessThan (magnitude, Float4 (2.3561945f))))   // 3 pi / 4; false for NaN too
            return tanOutsideFastRange (x);

        // Above pi / 4, tan(x) = 1 / tan(pi / 2 - x). pi / 2 is split in three
        // parts: x lies within a factor of two of the first, so subtracting it
        // is exact, and the other two carry the rest of pi / 2 to 60 bits, so
        // the reflected argument stays accurate right up to the pole.
        const auto reflect = lessThan (Float4 (0.78539819f), magnitude);
        const auto reflected = ((Float4 (1.5703125f) - magnitude) + Float4 (4.8382679e-4f))
                             + Float4 (2.5633441e-12f);
        const auto r = select (reflect, reflected, magnitude);

        // tan(r) = r + r^3 S(r^2) on |r| <= pi / 4, a minimax fit for the relative error.
        const auto z = r * r;
        const auto z2 = z * z;
        const auto series = (Float4 (0.33333156821969117f) + Float4 (0.13338800269361894f) * z)
                          + z2 * ((Float4 (5.3411209008900800e-2f) + Float4 (2.4430391329727789e-2f) * z)
                                  + z2 * (Float4 (3.1195142523749786e-3f) + Float4 (9.3856405069745111e-3f) * z));
        const auto t = r + (r * z) * series;

        const auto result = select (reflect, Float4 (1.0f) / t, t);
        return result ^ (x & Float4::fromBits (0x80000000u));
    }

private:
    template <typename Lanes>
    ORVENQ_INLINE_INTO_CALLER static Lanes tanhOf (const Lanes& x) noexcept
    {
        // tanh(x) = x P(x^2) / Q(x^2), a minimax fit for the relative error on
        // |x| <= 9.02. From about 9 on tanh rounds to +-1 in single precision,
        // so the argument is clamped at 9, where the fit gives exactly +-1.
        // Estrin's scheme keeps the dependent steps few.
        const Lanes limit (9.0f);
        const auto clamped = min (max (x, Lanes (-9.0f)), limit);
        const auto z = min (x * x, limit * limit);
        const auto z2 = z * z;
        const auto z4 = z2 * z2;

        const auto xz2 = clamped * z2;
        const auto numerator = clamped * (Lanes (0.99999997901101492f) + Lanes (0.13379717783292445f) * z)
                             + xz2 * ((Lanes (3.494034396659659e-3f) + Lanes (2.0583479373450656e-5f) * z)
                                      + z2 * Lanes (1.3319070528827776e-8f));
        const auto denominator = (Lanes (1.0f) + Lanes (0.46713033022201154f) * z)
                               + z2 * (Lanes (2.5871072520251069e-2f) + Lanes (3.2830926088512703e-4f) * z)
                               + z4 * Lanes (7.762018624007114e-7f);
        return numerator / denominator;
    }

    static Float4 tanOutsideFastRange (Float4 x) noexcept;
};
