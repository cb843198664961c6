/*
 * The C library's sine, kept out of line for ofPhase's rare fallbacks: arguments outside its
 * range, NaN, and results near a float rounding boundary.
 */
#include "dsp/FastSine.h"

float FastSine::libraryOf (double x) noexcept
{
    return (float) std::sin (x);
}
