#include "dsp/FastSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// The sine oscillator must give exactly the float it gave with the C
// library's sin: the quarter points and their neighbours (where the quadrant
// changes and the sine crosses zero or peaks), phases outside one period and
// undefined ones, and two million phases drawn at random.
TEST (FastSine, GivesTheLibrarySineRoundedToFloatBitForBit)
{
    std::vector<double> phases;
    for (double quarter : { 0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0 })
        for (double phase : { std::nextafter (quarter, -1.0), quarter, std::nextafter (quarter, 2.0) })
            phases.push_back (phase);

    for (double phase : { 1.0e-300, 1.0e-9, 0.999999999, -0.3, 1.7, 123456.78, 1.0e12,
                          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
        phases.push_back (phase);

    std::mt19937_64 random (2024);
    for (int i = 0; i < 2'000'000; ++i)
        phases.push_back ((double) (random() >> 11) * 0x1.0p-53);

    for (auto phase : phases)
    {
        const auto y = FastSine::ofPhase (phase);
        const auto expected = (float) std::sin (FastSine::twoPi * phase);

        if (std::isnan (expected))
            ASSERT_TRUE (std::isnan (y)) << phase;
        else
            ASSERT_EQ (std::memcmp (&y, &expected, sizeof (y)), 0) << std::hexfloat << phase << ": " << y << " against " << expected;
    }
}
