#include "dsp/FastLadderMath.h"

#include <cmath>

// Arguments past 3 pi / 4 never come from the filter's own cutoff range; the
// C library reduces them properly, whatever their size.
Float4 FastLadderMath::tanOutsideFastRange (Float4 x) noexcept
{
    return { std::tan (x.get<0>()), std::tan (x.get<1>()), std::tan (x.get<2>()), std::tan (x.get<3>()) };
}
