#include "modulation/Lfo.h"

#include "dsp/HostPosition.h"
#include "dsp/SyncRateTable.h"

#include <algorithm>
#include <cmath>

namespace
{
    // The random value (-1..1) of a host-locked cycle: a generator seeded from
    // the cycle index alone gives the same value for the same bar on every run.
    float randomValueForCycle (int64_t cycle) noexcept
    {
        // Unsigned arithmetic wraps where signed would overflow; the seed keeps
        // the same bits either way.
        const auto seed = (juce::int64) ((uint64_t) cycle * 2654435761ull + 1ull);
        return 2.0f * juce::Random (seed).nextFloat() - 1.0f;
    }
}

LfoSettings LfoSettings::fromParameters (float waveform, float sync, float retrigger, float rateHz,
                                         float syncRate, float triplet, double tempo) noexcept
{
    LfoSettings result;
    result.shape = (int) waveform;
    result.sync = sync > 0.5f;
    result.retrigger = retrigger > 0.5f;
    result.rateHz = rateHz;
    result.syncFactor = (float) SyncRateTable::at ((int) syncRate);
    result.triplet = triplet > 0.5f;
    result.tempo = tempo;
    return result;
}

void Lfo::prepare (double newSampleRate) noexcept
{
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;
}

void Lfo::setSettings (const LfoSettings& newSettings) noexcept
{
    settings = newSettings;

    if (settings.shape < sine || settings.shape > custom)
        settings.shape = sine;

    settings.rateHz = settings.rateHz > 0.01f ? settings.rateHz : 0.01f;
    settings.syncFactor = std::max (settings.syncFactor, 0.0001f);
}

void Lfo::rebuildBreakpoints (const std::array<BreakpointSlot, BreakpointShape::capacity>& slots) noexcept
{
    breakpoints.rebuild (slots);
}

float Lfo::advanceBlock (bool syncOn, std::optional<double> ppq, int numSamples) noexcept
{
    const auto position = HostPosition::usable (ppq);

    if (settings.sync && syncOn && position.has_value())
    {
        const double cyclePosition = syncedRateMultiplier() * *position;
        const double cycleStart = std::floor (cyclePosition);
        const auto cycle = (int64_t) cycleStart;

        if (cycle != lastCycle)
        {
            heldValue = nextValue;
            lastCycle = cycle;
            nextValue = randomValueForCycle (cycle);
        }

        phase = cyclePosition - cycleStart;
        return shapeValue();
    }

    const double rate = settings.sync ? syncedRateMultiplier() * settings.tempo / 60.0 : (double) settings.rateHz;
    phase = phase + rate / sampleRate * std::max (numSamples, 0);

    if (phase >= 1.0)
    {
        // Every completed cycle moves the random values on once. The generator
        // is seeded from the clock, so past two draws the skipped ones could
        // not be told apart: capping them keeps absurd rates from looping long.
        const double completedCycles = std::floor (phase);
        const int draws = (int) std::min (completedCycles, 2.0);

        for (int k = 0; k < draws; ++k)
        {
            heldValue = nextValue;
            drawNextRandomValue();
        }

        phase = phase - completedCycles;
    }

    return shapeValue();
}

void Lfo::retrigger() noexcept
{
    if (! settings.retrigger)
        return;

    heldValue = nextValue;
    phase = 0.0;
    drawNextRandomValue();
}

double Lfo::syncedRateMultiplier() const noexcept
{
    return (settings.triplet ? 1.5 : 1.0) * settings.syncFactor;
}

void Lfo::drawNextRandomValue() noexcept
{
    nextValue = 2.0f * random.nextFloat() - 1.0f;
}

float Lfo::phaseShapeValue (int shape, double phase) noexcept
{
    switch (shape)
    {
        case triangle: return (float) (1.0 - 4.0 * std::abs (phase - 0.5));
        case saw:      return (float) (2.0 * phase - 1.0);
        case sawDown:  return (float) (1.0 - 2.0 * phase);
        case square:   return phase < 0.5 ? 1.0f : -1.0f;
        case sine:
        default:       return (float) std::sin (2.0 * juce::MathConstants<double>::pi * phase);
    }
}

float Lfo::shapeValue() const noexcept
{
    switch (settings.shape)
    {
        case sampleAndHold: return heldValue;
        case smoothRandom:  return heldValue + (nextValue - heldValue) * (float) phase;
        case custom:        return breakpoints.evaluate (phase);
        default:            return phaseShapeValue (settings.shape, phase);
    }
}
