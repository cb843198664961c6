#pragma once

#include "modulation/BreakpointShape.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

// A control-rate LFO with eight shapes, one of them the user-drawn breakpoint
// curve. It runs at a rate in hertz or at a note division of the tempo, and
// when the sequencer follows the host it takes its phase straight from the
// host position, so a bar sounds the same every time the host plays it: the
// random shapes then draw their values from the cycle index, not from a
// running generator.

/** The settings an LFO takes from its parameters at each control point. */
struct LfoSettings
{
    int shape = 0;
    bool sync = true;
    bool retrigger = true;
    float rateHz = 2.0f;
    float syncFactor = 1.0f;   // cycles per quarter note
    bool triplet = false;
    double tempo = 120.0;

    /** Settings from the plain parameter values (choices by truncation, bools above 0.5). */
    static LfoSettings fromParameters (float waveform, float sync, float retrigger, float rateHz,
                                       float syncRate, float triplet, double tempo) noexcept;
};

class Lfo
{
public:
    enum Shape { sine, triangle, saw, sawDown, square, sampleAndHold, smoothRandom, custom };

    void prepare (double newSampleRate) noexcept;

    /** An unknown shape plays the sine; the rate and sync factor are kept above their floors. */
    void setSettings (const LfoSettings& newSettings) noexcept;

    void rebuildBreakpoints (const std::array<BreakpointSlot, BreakpointShape::capacity>& slots) noexcept;

    /** Moves the LFO over one control period and returns its value, -1..1. ppq is the host
        position at the period's start, if the host gave one; it is followed only when
        both the LFO and the sequencer (syncOn) are synced. */
    float advanceBlock (bool syncOn, std::optional<double> ppq, int numSamples) noexcept;

    /** Restarts the cycle on a note when retrigger is on. */
    void retrigger() noexcept;

    double getPhase() const noexcept { return phase; }

    /** The value at phase (0..1) of a shape that depends on the phase alone, sine
        to square; the random and custom shapes, and unknown ones, give the sine.
        The editor draws its previews with it, so they show what plays. */
    static float phaseShapeValue (int shape, double phase) noexcept;

private:
    float shapeValue() const noexcept;
    double syncedRateMultiplier() const noexcept;
    void drawNextRandomValue() noexcept;

    BreakpointShape breakpoints;
    double sampleRate = 44100.0;
    LfoSettings settings;
    double phase = 0.0;
    juce::Random random;
    float heldValue = 0.0f;
    float nextValue = 0.0f;
    int64_t lastCycle = std::numeric_limits<int64_t>::min();
};
