#pragma once

#include "reference/ReferenceDecayEnvelope.h"
#include "reference/ReferenceFractionalDelayLine.h"
#include "reference/ReferenceLadderFilter.h"
#include "reference/ReferencePolyBlepOscillator.h"

// The reference: the voice as first written, with four single-channel
// ladders and the first oscillator, envelope and delay line.
//
// The instrument's one monophonic voice. Three sources, each with its own
// decay envelope and pan, are routed exclusively into one of two stereo
// ladder filters or past them, and a shared amplitude envelope and accent
// shape the mix. Notes either restart everything or glide: a slide only
// retunes the running oscillators, which is what makes a bass line legato.
// Nothing is ever switched off: oscillators, filters and envelopes run every
// sample, so notes die away through the envelopes rather than being cut.
class ReferenceSynthVoice
{
public:
    /** Route values: anything but these two passes the source past both filters. */
    static constexpr int routeFilterA = 1;
    static constexpr int routeFilterB = 2;

    /** Everything the voice takes once per block, already converted from the parameters. */
    struct Settings
    {
        bool osc1On = true;
        int osc1Waveform = ReferencePolyBlepOscillator::saw;    // ReferencePolyBlepOscillator::Waveform index
        float osc1Level = 1.0f;
        float osc1Detune = 0.0f;                       // semitones
        float osc1StartPhase = 0.0f;                   // any value; its fractional part is used
        int osc1Route = routeFilterA;
        float osc1Decay = 0.3f;                        // seconds
        float osc1LatencySamples = 0.0f;

        bool osc2On = false;
        int osc2Waveform = ReferencePolyBlepOscillator::saw;
        float osc2Level = 0.5f;
        float osc2Detune = 0.0f;
        float osc2StartPhase = 0.0f;
        int osc2Route = routeFilterA;
        float osc2Decay = 0.3f;
        float osc2LatencySamples = 0.0f;

        bool subOn = false;
        int subWaveform = 0;                           // choice index: 0 sine, any other triangle
        float subLevel = 0.7f;
        int subOctaveExponent = -1;                    // the Sub plays at F * 2^exponent
        int subRoute = routeFilterA;
        float subDecay = 0.35f;

        float filterAEnvAmount = 0.4f;
        float filterADecay = 0.3f;
        float filterBEnvAmount = 0.4f;
        float filterBDecay = 0.3f;

        float ampDecay = 0.3f;
        float accentAmount = 0.5f;
        float slideLengthSamples = 2646.0f;
    };

    /** The smoothed controls, handed over before every sample. */
    struct SampleControls
    {
        float filterACutoff = 800.0f;                  // Hz, before the envelope
        float filterAResonance = 0.5f;
        float filterADriveGain = 1.0f;                 // 1 + 11 * drive
        float filterBCutoff = 800.0f;
        float filterBResonance = 0.5f;
        float filterBDriveGain = 1.0f;
        float osc1Pan = 0.0f;                          // -1 left .. +1 right
        float osc2Pan = 0.0f;
        float subPan = 0.0f;
    };

    /** Rates, filter set-up and reset, cleared latency lines; phases, envelopes and drift carry on. */
    void prepare (double newSampleRate);

    void applySettings (const Settings& newSettings) noexcept;
    void setSampleControls (const SampleControls& newControls) noexcept { controls = newControls; }

    /** Starts a note, or glides to it when a slide is allowed and a pitch is already sounding. */
    void startNote (float frequency, bool slideAllowed) noexcept;

    /** Releases the source and amplitude envelopes; the filter envelopes finish their decay. */
    void releaseNote() noexcept;

    void setAccent (bool accented) noexcept { accent = accented; }

    /** One stereo sample. */
    void render (float& left, float& right) noexcept;

    /** A MIDI note's frequency with the tune offset rounded to whole semitones. */
    static float midiNoteFrequency (int note, float tune) noexcept;

    float getLastOsc1Contribution() const noexcept { return lastOsc1; }
    float getLastOsc2Contribution() const noexcept { return lastOsc2; }
    float getLastSubContribution() const noexcept { return lastSub; }

    float getCurrentFrequency() const noexcept { return currentFrequency; }
    float getSlideRemaining() const noexcept { return slideRemaining; }

    // The parts, for inspection.
    const ReferencePolyBlepOscillator& getOsc1() const noexcept { return osc1; }
    const ReferencePolyBlepOscillator& getOsc2() const noexcept { return osc2; }
    const ReferencePolyBlepOscillator& getSub() const noexcept { return sub; }
    const ReferenceDecayEnvelope& getOsc1Envelope() const noexcept { return osc1Envelope; }
    const ReferenceDecayEnvelope& getOsc2Envelope() const noexcept { return osc2Envelope; }
    const ReferenceDecayEnvelope& getSubEnvelope() const noexcept { return subEnvelope; }
    const ReferenceDecayEnvelope& getFilterAEnvelope() const noexcept { return filterAEnvelope; }
    const ReferenceDecayEnvelope& getFilterBEnvelope() const noexcept { return filterBEnvelope; }
    const ReferenceDecayEnvelope& getAmpEnvelope() const noexcept { return ampEnvelope; }
    const ReferenceLadderFilter& getFilterALeft() const noexcept { return filterALeft; }
    const ReferenceFractionalDelayLine& getOsc1Latency() const noexcept { return osc1Latency; }

private:
    struct Stereo
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    void advanceSlide() noexcept;
    float renderDelayedSource (ReferencePolyBlepOscillator&, ReferenceFractionalDelayLine&, ReferenceDecayEnvelope&,
                               bool on, float ratio, float level) noexcept;
    float renderSub() noexcept;
    static void addPanned (Stereo& sum, float contribution, float pan) noexcept;
    static Stereo renderFilter (ReferenceLadderFilter& leftChannel, ReferenceLadderFilter& rightChannel, ReferenceDecayEnvelope&,
                                Stereo input, float envAmount, float cutoff, float resonance, float driveGain) noexcept;

    ReferencePolyBlepOscillator osc1, osc2, sub;
    ReferenceLadderFilter filterALeft, filterARight, filterBLeft, filterBRight;
    ReferenceDecayEnvelope osc1Envelope, osc2Envelope, subEnvelope, filterAEnvelope, filterBEnvelope, ampEnvelope;
    ReferenceFractionalDelayLine osc1Latency, osc2Latency;

    Settings settings;
    SampleControls controls;
    float osc1Ratio = 1.0f;
    float osc2Ratio = 1.0f;

    float currentFrequency = 0.0f;
    float slideTarget = 0.0f;
    float slideRemaining = 0.0f;
    float slideLength = 2646.0f;
    bool accent = false;

    float lastOsc1 = 0.0f;
    float lastOsc2 = 0.0f;
    float lastSub = 0.0f;
};
