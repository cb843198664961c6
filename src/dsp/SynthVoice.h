#pragma once

#include "dsp/DecayEnvelope.h"
#include "dsp/FractionalDelayLine.h"
#include "dsp/FastLadderMath.h"
#include "dsp/LadderFilterBank.h"
#include "dsp/PolyBlepOscillator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

// The instrument's one monophonic voice. Three sources, each with its own
// decay envelope and pan, are routed exclusively into one of two stereo
// ladder filters or past them, and a shared amplitude envelope and accent
// shape the mix. Notes either restart everything or glide: a slide only
// retunes the running oscillators, which is what makes a bass line legato.
// Nothing is ever switched off: oscillators, filters and envelopes run every
// sample, so notes die away through the envelopes rather than being cut.
// LadderMath supplies the filters' tanh and tan (see LadderFilterBank); the
// product's voice is SynthVoice, with FastLadderMath.
template <typename LadderMath>
class BasicSynthVoice
{
public:
    /** Route values: anything but these two passes the source past both filters. */
    static constexpr int routeFilterA = 1;
    static constexpr int routeFilterB = 2;

    /** Everything the voice takes at each control point, already converted from the parameters. */
    struct Settings
    {
        bool osc1On = true;
        int osc1Waveform = PolyBlepOscillator::saw;    // PolyBlepOscillator::Waveform index
        float osc1Level = 1.0f;
        float osc1Detune = 0.0f;                       // semitones
        float osc1StartPhase = 0.0f;                   // any value; its fractional part is used
        int osc1Route = routeFilterA;
        float osc1Decay = 0.3f;                        // seconds
        float osc1LatencySamples = 0.0f;

        bool osc2On = false;
        int osc2Waveform = PolyBlepOscillator::saw;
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

    /** The same controls as the lanes the voice computes with: cutoff, resonance and drive gain
        as Filter A, A, B, B, and the pans as Osc 1, Osc 2, Sub (lane 3 is not read). */
    struct ControlLanes
    {
        Float4 cutoff { 800.0f };
        Float4 resonance { 0.5f };
        Float4 driveGain { 1.0f };
        Float4 pans;
    };

    /** Rates, filter set-up and reset, cleared latency lines; phases, envelopes and drift carry on. */
    void prepare (double newSampleRate);

    void applySettings (const Settings& newSettings) noexcept;
    void setSampleControls (const SampleControls& newControls) noexcept;
    void setSampleControls (const ControlLanes& newControls) noexcept { controls = newControls; }

    /** Starts a note, or glides to it when a slide is allowed and a pitch is already sounding. */
    void startNote (float frequency, bool slideAllowed) noexcept;

    /** Releases the source and amplitude envelopes; the filter envelopes finish their decay. */
    void releaseNote() noexcept;

    void setAccent (bool accented) noexcept { accent = accented; }

    /** A sample on its way through the voice. */
    struct PendingSample
    {
        typename LadderFilterBank<LadderMath>::Sample filters;
        Float4 filtered;                              // the filters' output, once their last stages have run
        Float4 dry;                                   // left, right, 0, 0
        float amp = 0.0f;
        float accentGain = 0.0f;
        float osc1 = 0.0f, osc2 = 0.0f, sub = 0.0f;   // the sources' contributions
    };

    /** One stereo sample. */
    void render (float& left, float& right) noexcept
    {
        PendingSample sample;
        beginSample<false> (sample, nullptr, nullptr, [] {});
        runFilterStages (sample);
        finishFilters (sample);
        finishSample (sample, left, right);
    }

    // One sample in steps, which let the processor keep busy while the
    // filters' chain of dependent ladder stages runs (see LadderFilterBank):
    // it begins a sample while running the previous sample's ladder stages
    // between this one's parts, and finishes each sample two samples later.
    // The processor runs ahead of a waiting stage only by so many instructions,
    // so the work is spread evenly along the chain: after the first stage (the
    // longest, with the feedback, and the output stages of the sample before)
    // this sample's filter terms, after the second the caller's own work
    // (finishing the sample before), after the third the sources and their mix.

    /** Everything of a sample up to its filters' ladder stages. Between its parts it runs the ladder
        stages of previous, the sample begun before, if that one's stages have not run yet, with the
        first of them the filters' output stages of finishing, the sample begun before previous, and
        calls between() after the second of them. wide: the AVX2 code path (see LadderFilterBank). */
    template <bool wide, typename Between>
    void beginSample (PendingSample& sample, PendingSample* previous, PendingSample* finishing, Between&& between) noexcept
    {
        const auto runPreviousStage = [this, previous] (int stage)
        {
            if (previous != nullptr)
                filters.runStage (previous->filters, stage);
        };

        // First, while little else is live: working out a pan calls the library.
        mixes.update (controls.pans, settings);
        advanceSlide();

        if (previous != nullptr && finishing != nullptr)
            finishing->filtered = filters.template runFirstStageAndFinish<wide> (previous->filters, finishing->filters);
        else if (finishing != nullptr)
            finishFilters (*finishing);
        else
            runPreviousStage (0);

        prepareFilters (sample);
        runPreviousStage (1);
        between();
        runPreviousStage (2);
        renderSources (sample);
        runPreviousStage (3);
    }

    /** The ladder stages of a begun sample, all at once. */
    void runFilterStages (PendingSample& sample) noexcept
    {
        for (int stage = 0; stage < Filters::numStages; ++stage)
            filters.runStage (sample.filters, stage);
    }

    /** The filters' output and drive stages of a sample whose ladder stages have run, unless they ran
        with a later sample's first stage. */
    static void finishFilters (PendingSample& sample) noexcept { sample.filtered = Filters::outputStages (sample.filters); }

    /** The mix of a sample whose filters are finished. */
    static void finishSample (const PendingSample& sample, float& left, float& right) noexcept;

    float getLastOsc1Contribution() const noexcept { return lastOsc1; }
    float getLastOsc2Contribution() const noexcept { return lastOsc2; }
    float getLastSubContribution() const noexcept { return lastSub; }

    float getCurrentFrequency() const noexcept { return currentFrequency; }
    float getSlideRemaining() const noexcept { return slideRemaining; }

    // The parts, for inspection.
    const PolyBlepOscillator& getOsc1() const noexcept { return osc1; }
    const PolyBlepOscillator& getOsc2() const noexcept { return osc2; }
    const PolyBlepOscillator& getSub() const noexcept { return sub; }
    const DecayEnvelope& getOsc1Envelope() const noexcept { return osc1Envelope; }
    const DecayEnvelope& getOsc2Envelope() const noexcept { return osc2Envelope; }
    const DecayEnvelope& getSubEnvelope() const noexcept { return subEnvelope; }
    const DecayEnvelope& getFilterAEnvelope() const noexcept { return filterAEnvelope; }
    const DecayEnvelope& getFilterBEnvelope() const noexcept { return filterBEnvelope; }
    const DecayEnvelope& getAmpEnvelope() const noexcept { return ampEnvelope; }
    const LadderFilterBank<LadderMath>& getFilters() const noexcept { return filters; }
    const FractionalDelayLine& getOsc1Latency() const noexcept { return osc1Latency; }

private:
    using Filters = LadderFilterBank<LadderMath>;

    void updateRatios() noexcept;
    void updateEnvelopeTimes() noexcept;

    /** A source's pan gains laid out for its route: lanes A left, A right, B left, B right towards
        the filters, left and right dry. */
    struct SourceMix
    {
        Float4 toFilters, dry;

        static SourceMix of (float pan, int route) noexcept;
    };

    /** The three sources' mixes, worked out again only for a source whose pan or route has changed:
        pans mostly sit still between moves of their knob, and routes change only between blocks. */
    struct SourceMixes
    {
        SourceMix osc1, osc2, sub;
        Float4 pans { std::numeric_limits<float>::quiet_NaN() };   // what they were worked out for; NaN matches nothing

        void update (Float4 newPans, const Settings& settings) noexcept;
        void forget() noexcept { pans = Float4 (std::numeric_limits<float>::quiet_NaN()); }
    };

    void advanceSlide() noexcept;
    void prepareFilters (PendingSample& sample) noexcept;
    void renderSources (PendingSample& sample) noexcept;
    float renderDelayedSource (PolyBlepOscillator&, FractionalDelayLine&, DecayEnvelope&,
                               bool on, float ratio, float level) noexcept;
    float renderSub() noexcept;
    static void addPanned (Float4& toFilters, Float4& dry, float contribution, const SourceMix& mix) noexcept;

    PolyBlepOscillator osc1, osc2, sub;
    Filters filters;
    DecayEnvelope osc1Envelope, osc2Envelope, subEnvelope, filterAEnvelope, filterBEnvelope, ampEnvelope;
    FractionalDelayLine osc1Latency, osc2Latency;

    Settings settings;
    ControlLanes controls;
    Float4 filterEnvAmounts;   // lanes A, A, B, B
    float osc1Ratio = 1.0f;
    float osc2Ratio = 1.0f;
    float subRatio = 0.5f;
    SourceMixes mixes;

    float currentFrequency = 0.0f;
    float slideTarget = 0.0f;
    float slideRemaining = 0.0f;
    float slideLength = 2646.0f;
    bool accent = false;

    float lastOsc1 = 0.0f;
    float lastOsc2 = 0.0f;
    float lastSub = 0.0f;
};

using SynthVoice = BasicSynthVoice<FastLadderMath>;

//==============================================================================
namespace SynthVoiceConstants
{
    inline constexpr float pi = 3.14159265358979f;

    // Source envelopes snap open and close quickly; the filter envelopes open
    // a little faster and, since a release leaves them alone, their release
    // time only matters if something else asks for one.
    inline constexpr float sourceAttack = 0.003f;
    inline constexpr float sourceRelease = 0.01f;
    inline constexpr float filterAttack = 0.002f;
    inline constexpr float filterRelease = 0.05f;

    inline constexpr float slideLengthPerSampleRate = 0.06f;
    inline constexpr float slideApproachRate = 0.15f;
    inline constexpr float filterEnvelopeRange = 14000.0f;
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::prepare (double newSampleRate)
{
    for (auto* oscillator : { &osc1, &osc2, &sub })
        oscillator->prepare (newSampleRate);

    filters.setUp (newSampleRate);

    for (auto* envelope : { &osc1Envelope, &osc2Envelope, &subEnvelope, &filterAEnvelope, &filterBEnvelope, &ampEnvelope })
        envelope->prepare (newSampleRate);

    slideLength = SynthVoiceConstants::slideLengthPerSampleRate * (float) newSampleRate;

    filters.reset();

    osc1Latency.prepare (newSampleRate);
    osc2Latency.prepare (newSampleRate);

    updateRatios();
    updateEnvelopeTimes();
}

// The ratios are constants between settings; F times one equals F times the
// power taken each sample.
template <typename LadderMath>
void BasicSynthVoice<LadderMath>::updateRatios() noexcept
{
    osc1Ratio = std::exp2 (settings.osc1Detune / 12.0f);
    osc2Ratio = std::exp2 (settings.osc2Detune / 12.0f);
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::updateEnvelopeTimes() noexcept
{
    using namespace SynthVoiceConstants;
    osc1Envelope.setTimes (sourceAttack, settings.osc1Decay, sourceRelease);
    osc2Envelope.setTimes (sourceAttack, settings.osc2Decay, sourceRelease);
    subEnvelope.setTimes (sourceAttack, settings.subDecay, sourceRelease);
    ampEnvelope.setTimes (sourceAttack, settings.ampDecay, sourceRelease);
    filterAEnvelope.setTimes (filterAttack, settings.filterADecay, filterRelease);
    filterBEnvelope.setTimes (filterAttack, settings.filterBDecay, filterRelease);
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::applySettings (const Settings& newSettings) noexcept
{
    const bool routesChanged = newSettings.osc1Route != settings.osc1Route || newSettings.osc2Route != settings.osc2Route
                            || newSettings.subRoute != settings.subRoute;
    const bool detunesChanged = newSettings.osc1Detune != settings.osc1Detune || newSettings.osc2Detune != settings.osc2Detune;
    const bool decaysChanged = newSettings.osc1Decay != settings.osc1Decay || newSettings.osc2Decay != settings.osc2Decay
                            || newSettings.subDecay != settings.subDecay || newSettings.ampDecay != settings.ampDecay
                            || newSettings.filterADecay != settings.filterADecay
                            || newSettings.filterBDecay != settings.filterBDecay;
    settings = newSettings;

    osc1.setWaveform (settings.osc1Waveform);
    osc1.setStartPhase (settings.osc1StartPhase);
    osc2.setWaveform (settings.osc2Waveform);
    osc2.setStartPhase (settings.osc2StartPhase);
    sub.setWaveform (settings.subWaveform == 0 ? PolyBlepOscillator::sine : PolyBlepOscillator::triangle);

    // Settings arrive at every control point but rarely change: the powers
    // and exponentials behind them are worked out only when they do.
    if (detunesChanged)
        updateRatios();

    subRatio = std::ldexp (1.0f, settings.subOctaveExponent);

    if (decaysChanged)
        updateEnvelopeTimes();

    slideLength = settings.slideLengthSamples;
    osc1Latency.setDelay (settings.osc1LatencySamples);
    osc2Latency.setDelay (settings.osc2LatencySamples);

    filterEnvAmounts = Float4 (settings.filterAEnvAmount, settings.filterAEnvAmount,
                               settings.filterBEnvAmount, settings.filterBEnvAmount);

    if (routesChanged)
        mixes.forget();
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::setSampleControls (const SampleControls& c) noexcept
{
    controls.cutoff = Float4 (c.filterACutoff, c.filterACutoff, c.filterBCutoff, c.filterBCutoff);
    controls.resonance = Float4 (c.filterAResonance, c.filterAResonance, c.filterBResonance, c.filterBResonance);
    controls.driveGain = Float4 (c.filterADriveGain, c.filterADriveGain, c.filterBDriveGain, c.filterBDriveGain);
    controls.pans = Float4 (c.osc1Pan, c.osc2Pan, c.subPan, 0.0f);
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::startNote (float frequency, bool slideAllowed) noexcept
{
    if (slideAllowed && currentFrequency > 0.0f)
    {
        slideTarget = frequency;
        slideRemaining = slideLength;
        return;
    }

    currentFrequency = frequency;
    slideRemaining = 0.0f;

    osc1.restart();
    osc2.restart();
    sub.restart();

    for (auto* envelope : { &osc1Envelope, &osc2Envelope, &subEnvelope, &filterAEnvelope, &filterBEnvelope, &ampEnvelope })
        envelope->trigger();
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::releaseNote() noexcept
{
    osc1Envelope.release();
    osc2Envelope.release();
    subEnvelope.release();
    ampEnvelope.release();
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::advanceSlide() noexcept
{
    if (slideRemaining <= 0.0f)
        return;

    // A slide length shortened below the remaining count (slideTime moved
    // mid-slide) would turn the approach negative and push F away from the
    // target exponentially; the ramp holds at its start until it fits again.
    const auto progress = std::clamp (1.0f - slideRemaining / slideLength, 0.0f, 1.0f);
    currentFrequency = currentFrequency + progress * (slideTarget - currentFrequency) * SynthVoiceConstants::slideApproachRate;
    slideRemaining = slideRemaining - 1.0f;
}

template <typename LadderMath>
float BasicSynthVoice<LadderMath>::renderDelayedSource (PolyBlepOscillator& oscillator, FractionalDelayLine& latency,
                                                        DecayEnvelope& envelope, bool on, float ratio, float level) noexcept
{
    auto signal = 0.0f;

    if (on)
    {
        oscillator.setFrequency (currentFrequency * ratio);
        signal = oscillator.next() * level;
    }

    // The line runs while the source is off so that its tail still plays out.
    return latency.process (signal) * envelope.next();
}

template <typename LadderMath>
float BasicSynthVoice<LadderMath>::renderSub() noexcept
{
    const auto envelopeLevel = subEnvelope.next();

    if (! settings.subOn)
        return 0.0f;

    sub.setFrequency (currentFrequency * subRatio);
    return sub.next() * settings.subLevel * envelopeLevel;
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::SourceMixes::update (Float4 newPans, const Settings& settings) noexcept
{
    const auto unchanged = equal (newPans, pans);

    if (! unchanged.template laneIsSet<0>())
        osc1 = SourceMix::of (newPans.template get<0>(), settings.osc1Route);
    if (! unchanged.template laneIsSet<1>())
        osc2 = SourceMix::of (newPans.template get<1>(), settings.osc2Route);
    if (! unchanged.template laneIsSet<2>())
        sub = SourceMix::of (newPans.template get<2>(), settings.subRoute);

    pans = newPans;
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::addPanned (Float4& toFilters, Float4& dry, float contribution, const SourceMix& mix) noexcept
{
    // Each sum gets every source, the ones routed elsewhere with a gain of 0:
    // adding a zero leaves a sum that starts at +0 bit for bit as it was.
    const Float4 amount (contribution);
    toFilters = toFilters + mix.toFilters * amount;
    dry = dry + mix.dry * amount;
}

template <typename LadderMath>
typename BasicSynthVoice<LadderMath>::SourceMix BasicSynthVoice<LadderMath>::SourceMix::of (float pan, int route) noexcept
{
    const auto theta = (std::clamp (pan, -1.0f, 1.0f) + 1.0f) * 0.25f * SynthVoiceConstants::pi;
    const auto left = std::cos (theta), right = std::sin (theta);
    const bool toA = route == routeFilterA, toB = route == routeFilterB;

    return { toA ? Float4 (left, right, 0.0f, 0.0f) : toB ? Float4 (0.0f, 0.0f, left, right) : Float4(),
             toA || toB ? Float4() : Float4 (left, right, 0.0f, 0.0f) };
}

/** The filters' controls for this sample (each cutoff follows its own envelope) and every term that depends on them. */
template <typename LadderMath>
void BasicSynthVoice<LadderMath>::prepareFilters (PendingSample& sample) noexcept
{
    const auto filterAEnvelopeLevel = filterAEnvelope.next();
    const auto filterBEnvelopeLevel = filterBEnvelope.next();
    const Float4 filterEnvelopeLevels (filterAEnvelopeLevel, filterAEnvelopeLevel, filterBEnvelopeLevel, filterBEnvelopeLevel);
    const auto cutoff = filterEnvelopeLevels * filterEnvAmounts * Float4 (SynthVoiceConstants::filterEnvelopeRange) + controls.cutoff;
    filters.setControls (clamp (cutoff, Float4 (20.0f), Float4 (18000.0f)),
                         clamp (controls.resonance, Float4 (0.0f), Float4 (1.0f)),
                         controls.driveGain);
    filters.prepare (sample.filters);
}

/** The three sources, panned and routed: the filters' input and the dry sum, and the amplitude. */
template <typename LadderMath>
void BasicSynthVoice<LadderMath>::renderSources (PendingSample& sample) noexcept
{
    lastOsc1 = renderDelayedSource (osc1, osc1Latency, osc1Envelope, settings.osc1On, osc1Ratio, settings.osc1Level);
    lastOsc2 = renderDelayedSource (osc2, osc2Latency, osc2Envelope, settings.osc2On, osc2Ratio, settings.osc2Level);
    lastSub = renderSub();

    Float4 toFilters, dry;
    addPanned (toFilters, dry, lastOsc1, mixes.osc1);
    addPanned (toFilters, dry, lastOsc2, mixes.osc2);
    addPanned (toFilters, dry, lastSub, mixes.sub);
    sample.filters.input = toFilters;
    sample.dry = dry;

    sample.amp = ampEnvelope.next();
    sample.accentGain = 0.7f + 0.3f * (accent ? settings.accentAmount : 0.0f);
    sample.osc1 = lastOsc1;
    sample.osc2 = lastOsc2;
    sample.sub = lastSub;
}

template <typename LadderMath>
void BasicSynthVoice<LadderMath>::finishSample (const PendingSample& sample, float& left, float& right) noexcept
{
    const auto& filtered = sample.filtered;
    left = (filtered.template get<2>() + filtered.template get<0>() + sample.dry.template get<0>()) * sample.amp * sample.accentGain;
    right = (filtered.template get<3>() + filtered.template get<1>() + sample.dry.template get<1>()) * sample.amp * sample.accentGain;
}

