/*
 * Converts the block's gathered peaks and smallest limiter gain to decibels for the meters.
 */
#include "engine/OutputStage.h"

namespace
{
    // The meters' floor: silence reads -120 dB rather than minus infinity.
    constexpr float smallestMeteredLevel = 0.000001f;

    float levelToDb (float peak) noexcept
    {
        return 20.0f * std::log10 (std::max (peak, smallestMeteredLevel));
    }
}

void OutputStage::endBlock() noexcept
{
    // Louder lane before and after the limiter; a peak of 0.5 reads about -6 dB.
    published.inputLevelDb.store (levelToDb (std::max (peaks.get<0>(), peaks.get<1>())));
    published.outputLevelDb.store (levelToDb (std::max (peaks.get<2>(), peaks.get<3>())));
    published.gainReductionDb.store (PeakLimiter::gainReductionDb (smallestGain));
    outputChannels = nullptr;
}
