/*
 * Renders the monophonic voice one stereo sample at a time. render advances any glide, pulls Osc 1
 * and Osc 2 through their latency lines and envelopes and the Sub through its envelope, then adds
 * each into the stereo bus its route picks with a constant-power pan. The two filter buses then
 * run through their ladder pairs and drive, and the amp envelope and accent scale the sum. prepare
 * sets the rates before rendering; applySettings once per block and setSampleControls before each
 * sample supply the parameters. startNote either restarts the phases and retriggers all six
 * envelopes, or only arms a glide.
 */
#include "reference/ReferenceSynthVoice.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
    constexpr float pi = 3.14159265358979f;

    // Source envelopes snap open and close quickly; the filter envelopes open
    // a little faster and, since a release leaves them alone, their release
    // time only matters if something else asks for one.
    constexpr float sourceAttack = 0.003f;
    constexpr float sourceRelease = 0.01f;
    constexpr float filterAttack = 0.002f;
    constexpr float filterRelease = 0.05f;

    constexpr float slideLengthPerSampleRate = 0.06f;
    constexpr float slideApproachRate = 0.15f;
    constexpr float filterEnvelopeRange = 14000.0f;

    float semitoneRatio (float semitones) noexcept
    {
        return std::exp2 (semitones / 12.0f);
    }
}

void ReferenceSynthVoice::prepare (double newSampleRate)
{
    for (auto* oscillator : { &osc1, &osc2, &sub })
        oscillator->prepare (newSampleRate);

    for (auto* filter : { &filterALeft, &filterARight, &filterBLeft, &filterBRight })
        filter->setUp (newSampleRate);

    for (auto* envelope : { &osc1Envelope, &osc2Envelope, &subEnvelope, &filterAEnvelope, &filterBEnvelope, &ampEnvelope })
        envelope->prepare (newSampleRate);

    // A rate-derived default (0.06 × 44100 = 2646 samples), which applySettings replaces with the
    // length from the settings.
    slideLength = slideLengthPerSampleRate * (float) newSampleRate;

    // setUp leaves the ladder state alone, so the stages are cleared here; reset also snaps each
    // smoothed cutoff to its target, so nothing sweeps in from an old value.
    for (auto* filter : { &filterALeft, &filterARight, &filterBLeft, &filterBRight })
        filter->reset();

    osc1Latency.prepare (newSampleRate);
    osc2Latency.prepare (newSampleRate);
}

void ReferenceSynthVoice::applySettings (const Settings& newSettings) noexcept
{
    settings = newSettings;

    osc1.setWaveform (settings.osc1Waveform);
    osc1.setStartPhase (settings.osc1StartPhase);
    osc2.setWaveform (settings.osc2Waveform);
    osc2.setStartPhase (settings.osc2StartPhase);
    // Choice 0 is sine; every other value gives triangle.
    sub.setWaveform (settings.subWaveform == 0 ? ReferencePolyBlepOscillator::sine : ReferencePolyBlepOscillator::triangle);

    // The ratio is a block constant; F times it equals F times the power taken each sample.
    osc1Ratio = semitoneRatio (settings.osc1Detune);
    osc2Ratio = semitoneRatio (settings.osc2Detune);

    // All four source and amplitude envelopes share the fixed 3 ms attack and 10 ms release; only
    // the decay comes from the settings.
    osc1Envelope.setTimes (sourceAttack, settings.osc1Decay, sourceRelease);
    osc2Envelope.setTimes (sourceAttack, settings.osc2Decay, sourceRelease);
    subEnvelope.setTimes (sourceAttack, settings.subDecay, sourceRelease);
    ampEnvelope.setTimes (sourceAttack, settings.ampDecay, sourceRelease);
    // releaseNote never releases these two, so their release time is only set and not heard.
    filterAEnvelope.setTimes (filterAttack, settings.filterADecay, filterRelease);
    filterBEnvelope.setTimes (filterAttack, settings.filterBDecay, filterRelease);

    // advanceSlide divides by this each sample, so a slide already under way takes up the new
    // length at its next step.
    slideLength = settings.slideLengthSamples;
    osc1Latency.setDelay (settings.osc1LatencySamples);
    osc2Latency.setDelay (settings.osc2LatencySamples);
}

void ReferenceSynthVoice::startNote (float frequency, bool slideAllowed) noexcept
{
    // currentFrequency is 0 until the first note, so the first note always restarts. A glide keeps
    // the oscillator phases and leaves every envelope running untouched.
    if (slideAllowed && currentFrequency > 0.0f)
    {
        slideTarget = frequency;
        slideRemaining = slideLength;
        return;
    }

    // A restarted note cancels any glide still running.
    currentFrequency = frequency;
    slideRemaining = 0.0f;

    osc1.restart();
    osc2.restart();
    sub.restart();

    for (auto* envelope : { &osc1Envelope, &osc2Envelope, &subEnvelope, &filterAEnvelope, &filterBEnvelope, &ampEnvelope })
        envelope->trigger();
}

void ReferenceSynthVoice::releaseNote() noexcept
{
    osc1Envelope.release();
    osc2Envelope.release();
    subEnvelope.release();
    ampEnvelope.release();
}

void ReferenceSynthVoice::advanceSlide() noexcept
{
    // slideRemaining counts down by one per sample, so a slide lasts slideLength samples.
    if (slideRemaining <= 0.0f)
        return;

    // A slide length shortened below the remaining count (slideTime moved
    // mid-slide) would turn the approach negative and push F away from the
    // target exponentially; the ramp holds at its start until it fits again.
    const auto progress = std::clamp (1.0f - slideRemaining / slideLength, 0.0f, 1.0f);
    // Each step closes 15 % × progress of the remaining gap. The first step has progress 0 and
    // does not move; halfway through a 2646-sample slide, each step closes 7.5 %. When the count
    // runs out, F stays wherever the approach left it; nothing snaps it to the target.
    currentFrequency = currentFrequency + progress * (slideTarget - currentFrequency) * slideApproachRate;
    slideRemaining = slideRemaining - 1.0f;
}

float ReferenceSynthVoice::renderDelayedSource (ReferencePolyBlepOscillator& oscillator, ReferenceFractionalDelayLine& latency,
                                       ReferenceDecayEnvelope& envelope, bool on, float ratio, float level) noexcept
{
    auto signal = 0.0f;

    // An off source is not advanced, so its phase and frequency wait where they were.
    if (on)
    {
        oscillator.setFrequency (currentFrequency * ratio);
        signal = oscillator.next() * level;
    }

    // The line runs while the source is off so that its tail still plays out.
    return latency.process (signal) * envelope.next();
}

float ReferenceSynthVoice::renderSub() noexcept
{
    // The envelope is advanced before the on check, so it keeps time while the Sub is off.
    const auto envelopeLevel = subEnvelope.next();

    if (! settings.subOn)
        return 0.0f;

    // The frequency is multiplied by 2^exponent: with exponent -1, 110 Hz becomes 55 Hz.
    sub.setFrequency (std::ldexp (currentFrequency, settings.subOctaveExponent));
    return sub.next() * settings.subLevel * envelopeLevel;
}

void ReferenceSynthVoice::addPanned (Stereo& sum, float contribution, float pan) noexcept
{
    // Pan -1 gives θ = 0, all left; pan 0 gives π/4, about 0.707 on each side; pan +1 gives π/2,
    // all right. Out-of-range pans are clamped first.
    const auto theta = (std::clamp (pan, -1.0f, 1.0f) + 1.0f) * 0.25f * pi;
    sum.left += std::cos (theta) * contribution;
    sum.right += std::sin (theta) * contribution;
}

ReferenceSynthVoice::Stereo ReferenceSynthVoice::renderFilter (ReferenceLadderFilter& leftChannel, ReferenceLadderFilter& rightChannel, ReferenceDecayEnvelope& envelope,
                                             Stereo input, float envAmount, float cutoff, float resonance, float driveGain) noexcept
{
    const auto envelopeLevel = envelope.next();
    // For example, envelope level 1, amount 0.4 and cutoff 800 give 0.4 × 14000 + 800 = 6400 Hz.
    // Each ladder then smooths towards this target and clamps it again to its own rate ceiling.
    const auto modulatedCutoff = std::clamp (envelopeLevel * envAmount * filterEnvelopeRange + cutoff, 20.0f, 18000.0f);
    const auto clampedResonance = std::clamp (resonance, 0.0f, 1.0f);

    // Both channels get the same target and resonance, so the stereo pair stays matched.
    for (auto* channel : { &leftChannel, &rightChannel })
    {
        channel->setTargetCutoff (modulatedCutoff);
        channel->setResonance (clampedResonance);
    }

    return { ReferenceLadderFilter::drive (leftChannel.process (input.left), driveGain),
             ReferenceLadderFilter::drive (rightChannel.process (input.right), driveGain) };
}

void ReferenceSynthVoice::render (float& left, float& right) noexcept
{
    // The glide steps first, so this sample's oscillators play the updated frequency.
    advanceSlide();

    lastOsc1 = renderDelayedSource (osc1, osc1Latency, osc1Envelope, settings.osc1On, osc1Ratio, settings.osc1Level);
    lastOsc2 = renderDelayedSource (osc2, osc2Latency, osc2Envelope, settings.osc2On, osc2Ratio, settings.osc2Level);
    lastSub = renderSub();

    Stereo toFilterA, toFilterB, dry;
    // Route 1 selects Filter A and route 2 Filter B; every other value goes to the dry bus.
    const auto sumFor = [&] (int route) -> Stereo& {
        return route == routeFilterA ? toFilterA : route == routeFilterB ? toFilterB : dry;
    };

    addPanned (sumFor (settings.osc1Route), lastOsc1, controls.osc1Pan);
    addPanned (sumFor (settings.osc2Route), lastOsc2, controls.osc2Pan);
    addPanned (sumFor (settings.subRoute), lastSub, controls.subPan);

    // Both filters run every sample, even with nothing routed to them: their stages decay on zero
    // input and their envelopes keep advancing.
    const auto filterA = renderFilter (filterALeft, filterARight, filterAEnvelope, toFilterA, settings.filterAEnvAmount,
                                       controls.filterACutoff, controls.filterAResonance, controls.filterADriveGain);
    const auto filterB = renderFilter (filterBLeft, filterBRight, filterBEnvelope, toFilterB, settings.filterBEnvAmount,
                                       controls.filterBCutoff, controls.filterBResonance, controls.filterBDriveGain);

    const auto amp = ampEnvelope.next();
    // Unaccented notes get 0.7. An accent with amount 0.5 gives 0.85, and amount 1 gives 1.0.
    const auto accentGain = 0.7f + 0.3f * (accent ? settings.accentAmount : 0.0f);

    left = (filterB.left + filterA.left + dry.left) * amp * accentGain;
    right = (filterB.right + filterA.right + dry.right) * amp * accentGain;
}

float ReferenceSynthVoice::midiNoteFrequency (int note, float tune) noexcept
{
    // Note 69 with tune 0 gives 440 Hz; note 36 gives 440 × 2^(-33/12) ≈ 65.4 Hz. A tune of 0.6
    // rounds to a whole semitone up.
    return 440.0f * std::exp2 (((float) note + std::round (tune) - 69.0f) / 12.0f);
}
