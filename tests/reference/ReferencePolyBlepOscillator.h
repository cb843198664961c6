#pragma once

// The reference: the oscillator as first written, dividing frequency by
// rate every sample, compiled apart from the voice.
//
// A naive saw, square, sine or triangle oscillator whose two discontinuous
// shapes are corrected with a polynomial band-limited step (polyBLEP): the
// residual is cheap, needs no tables and removes most of the aliasing of the
// jumps, which is what a bass voice at low and middle pitches needs.
// The phase is kept in double precision so that slow notes do not drift.
class ReferencePolyBlepOscillator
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

    void prepare (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    /** Negative or non-finite frequencies stop the oscillator rather than corrupt its phase. */
    void setFrequency (float hz) noexcept;

    void setWaveform (int newWaveform) noexcept { waveform = newWaveform; }

    /** Takes the fractional part, so any modulated value gives a phase in 0..1. */
    void setStartPhase (float newStartPhase) noexcept;

    /** Moves the phase to the start phase, as a note without a slide does. */
    void restart() noexcept { phase = (double) startPhase; }

    double getPhase() const noexcept { return phase; }
    float getFrequency() const noexcept { return frequency; }

    /** The current sample; then the phase advances by one sample. */
    float next() noexcept;

private:
    static double blep (double t, double dt) noexcept;

    double sampleRate = 44100.0;
    double phase = 0.0;
    float startPhase = 0.0f;
    float frequency = 110.0f;
    int waveform = saw;
};
