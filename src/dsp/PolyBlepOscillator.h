#pragma once

#include "dsp/FastSine.h"

#include <algorithm>
#include <cmath>

// A naive saw, square, sine or triangle oscillator whose two discontinuous
// shapes are corrected with a polynomial band-limited step (polyBLEP): the
// residual is cheap, needs no tables and removes most of the aliasing of the
// jumps, which is what a bass voice at low and middle pitches needs.
// The phase is kept in double precision so that slow notes do not drift.
class PolyBlepOscillator
{
public:
    /** Waveform indices as in the oscillator waveform choice lists; other values are silent. */
    enum Waveform
    {
        saw = 0,
        square = 1,
        sine = 2,
        triangle = 3
    };

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        phaseIncrement = (double) frequency / sampleRate;
    }

    /** Negative or non-finite frequencies stop the oscillator rather than corrupt its phase. */
    void setFrequency (float hz) noexcept
    {
        // The voice sets the frequency every sample, but it changes only while a note slides.
        if (hz == frequency)
            return;

        frequency = (std::isfinite (hz) && hz > 0.0f) ? hz : 0.0f;
        phaseIncrement = (double) frequency / sampleRate;
    }

    void setWaveform (int newWaveform) noexcept { waveform = newWaveform; }

    /** Takes the fractional part, so any modulated value gives a phase in 0..1. */
    void setStartPhase (float newStartPhase) noexcept;

    /** Moves the phase to the start phase, as a note without a slide does. */
    void restart() noexcept { phase = (double) startPhase; }

    double getPhase() const noexcept { return phase; }
    float getFrequency() const noexcept { return frequency; }

    /** The current sample; then the phase advances by one sample. */
    float next() noexcept
    {
        const double dt = phaseIncrement;
        const double p = phase;

        // Above the sample rate the residual would span more than one period and
        // push the shapes past full scale; one period is its widest sensible span.
        const double blepSpan = std::min (dt, 1.0);

        double value = 0.0;

        switch (waveform)
        {
            case saw:
                value = (2.0 * p - 1.0) - blep (p, blepSpan);
                break;
            case square:
                value = (p < 0.5 ? 1.0 : -1.0) + blep (p, blepSpan) - blep (std::fmod (p + 0.5, 1.0), blepSpan);
                break;
            case sine:
                value = FastSine::ofPhase (p);
                break;
            case triangle:
                value = 1.0 - 4.0 * std::abs (p - 0.5);
                break;
            default:
                break;
        }

        phase = p + dt;

        if (phase >= 1.0)
        {
            phase -= 1.0;

            // Only a frequency at or above the sample rate gets here; the phase
            // must stay inside one period or it would grow without bound.
            if (phase >= 1.0)
                phase -= std::floor (phase);
        }

        return (float) value;
    }

private:
    static double blep (double t, double dt) noexcept
    {
        if (t < dt)
        {
            const auto u = t / dt;
            return 2.0 * u - u * u - 1.0;
        }

        if (t > 1.0 - dt)
        {
            const auto u = (t - 1.0) / dt;
            return u * u + 2.0 * u + 1.0;
        }

        return 0.0;
    }

    double sampleRate = 44100.0;
    double phase = 0.0;
    double phaseIncrement = 110.0 / 44100.0;
    float startPhase = 0.0f;
    float frequency = 110.0f;
    int waveform = saw;
};
