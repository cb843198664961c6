/*
 * Computes the summary of a level trace that drawLevelTrace would paint, so a repaint can be
 * skipped while two summaries compare equal.
 */
#include "editor/look/LevelTraceLook.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
    constexpr float flatAmplitude = 1.0f / 64.0f; // pixels: no visible lift at any phase
}

LevelTraceLook LevelTraceLook::of (float level, float phase, float areaHeight) noexcept
{
    // NaN or infinite levels count as silence. At level 1 this gives alpha round(0.75 × 255) = 191
    // and 42% of the area height.
    const auto energy = juce::jlimit (0.0f, 1.0f, std::isfinite (level) ? level : 0.0f);
    return { juce::roundToInt ((0.5f * energy + 0.25f) * 255.0f), areaHeight * 0.42f * energy, phase };
}

bool LevelTraceLook::operator== (const LevelTraceLook& other) const noexcept
{
    // Below 1/64 px both traces draw the same flat line, so amplitude and phase are ignored; alpha
    // still has to match.
    const bool flat = amplitude < flatAmplitude && other.amplitude < flatAmplitude;
    return alpha == other.alpha && (flat || (amplitude == other.amplitude && phase == other.phase));
}
