/*
 * Checks the synth voice sample by sample: MIDI note pitch, slides, envelope stages on note start
 * and release, routing through the two filters with pan and accent, per-source pitch, latency,
 * re-preparing and extreme settings. VoiceRig owns a prepared voice plus its Settings and
 * SampleControls; a test edits those fields, calls apply to push them into the voice, then starts
 * notes and renders one stereo sample at a time. Expected values are mostly rebuilt from the
 * voice's own getters, such as source contributions and envelope levels, so each test isolates one
 * stage of the signal path. The routing test also runs a ReferenceLadderFilter pair in step with
 * the voice.
 */
#include "dsp/NoteFrequency.h"
#include "dsp/SynthVoice.h"
#include "reference/ReferenceLadderFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
    // Used only for the equal-power pan angle in the routing test.
    constexpr double voicePi = 3.14159265358979323846;

    // A prepared voice with all three sources sounding; tests change settings and re-apply.
    struct VoiceRig
    {
        SynthVoice voice;
        // Editing these fields changes nothing in the voice until apply is called.
        SynthVoice::Settings settings;
        SynthVoice::SampleControls controls;
        // These hold only the most recent rendered sample, since each render call overwrites them.
        float left = 0.0f;
        float right = 0.0f;

        // Osc 2 and Sub are switched on before prepare and apply, so every source sounds by
        // default; tests that want Osc 1 alone switch them off again and re-apply.
        explicit VoiceRig (double sampleRate = 44100.0)
        {
            settings.osc2On = true;
            settings.subOn = true;
            voice.prepare (sampleRate);
            apply();
        }

        // Settings go in before sample controls; call this after any field change and before
        // startNote so the note sees the new values.
        void apply()
        {
            voice.applySettings (settings);
            voice.setSampleControls (controls);
        }

        void render (int samples)
        {
            for (int i = 0; i < samples; ++i)
                voice.render (left, right);
        }

        // Compares the stage of all six envelopes: the three sources, both filters and amp.
        void expectAllEnvelopesIn (int stage) const
        {
            for (auto* envelope : { &voice.getOsc1Envelope(), &voice.getOsc2Envelope(), &voice.getSubEnvelope(),
                                    &voice.getFilterAEnvelope(), &voice.getFilterBEnvelope(), &voice.getAmpEnvelope() })
                EXPECT_EQ (envelope->getStage(), stage);
        }
    };

    // One-pole decay coefficient, so a decaying level is multiplied by exp(-1/(seconds x rate))
    // each sample; for 0.3 s at 44100 Hz that is exp(-1/13230), about 0.999924.
    double decayCoefficient (double seconds, double sampleRate)
    {
        return 1.0 - std::exp (-1.0 / (seconds * sampleRate));
    }
}

// Tune is rounded to a whole semitone before the note is converted with A4 (note 69) at 440 Hz, so
// +/-0.49 changes nothing while +/-0.5 moves a full step.
TEST (SynthVoice, MidiNoteFrequencyRoundsTuneToWholeSemitones)
{
    struct Case { int note; float tune; double expected; };
    const Case cases[] = {
        { 69, 0.0f, 440.0 },
        { 60, 0.0f, 261.6255653 },
        { 81, 0.0f, 880.0 },
        { 69, 0.5f, 466.1637615 },   // halves round away from zero: up one semitone
        { 69, -0.5f, 415.3046976 },  // and down one
        { 69, 0.49f, 440.0 },
        { 69, -0.49f, 440.0 },
        { 57, 12.0f, 440.0 },
        { 69, -12.0f, 220.0 },
        { 0, 0.0f, 8.1757989 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "note " << c.note << ", tune " << c.tune);
        // The tolerance is one millionth of the expected frequency, so it scales from 8 Hz up to
        // 880 Hz.
        EXPECT_NEAR (NoteFrequency::ofMidiNote (c.note, c.tune), c.expected, c.expected * 1.0e-6);
    }
}

// With no earlier note there is nothing to slide from, so a slide request lands straight on the
// pitch and every envelope starts its attack.
TEST (SynthVoice, FirstNoteNeverSlides)
{
    VoiceRig rig;
    rig.voice.startNote (110.0f, true);

    EXPECT_EQ (rig.voice.getCurrentFrequency(), 110.0f);
    EXPECT_EQ (rig.voice.getSlideRemaining(), 0.0f);
    rig.expectAllEnvelopesIn (DecayEnvelope::attacking);
}

TEST (SynthVoice, NoteWithoutSlideRestartsPhasesAndEnvelopes)
{
    VoiceRig rig;
    rig.settings.osc1StartPhase = 0.25f;
    // 1.5 wraps to 0.5, which is what the osc 2 phase is checked against after the restart.
    rig.settings.osc2StartPhase = 1.5f; // the fractional part counts
    rig.settings.slideLengthSamples = 100.0f;
    rig.apply();

    // These steps put the voice mid-slide, with the amp decaying and the phase moved, so the
    // un-slid note below must visibly reset each of them.
    rig.voice.startNote (220.0f, false);
    rig.render (3000);
    rig.voice.startNote (330.0f, true);
    rig.render (10);
    ASSERT_GT (rig.voice.getSlideRemaining(), 0.0f);
    ASSERT_EQ (rig.voice.getAmpEnvelope().getStage(), DecayEnvelope::decaying);
    ASSERT_NE (rig.voice.getOsc1().getPhase(), 0.25);

    rig.voice.startNote (440.0f, false);

    EXPECT_EQ (rig.voice.getCurrentFrequency(), 440.0f);
    EXPECT_EQ (rig.voice.getSlideRemaining(), 0.0f);
    EXPECT_EQ (rig.voice.getOsc1().getPhase(), 0.25);
    EXPECT_EQ (rig.voice.getOsc2().getPhase(), 0.5);
    // The sub has no start-phase setting here and restarts at zero.
    EXPECT_EQ (rig.voice.getSub().getPhase(), 0.0);
    rig.expectAllEnvelopesIn (DecayEnvelope::attacking);
}

// F moves by (1 - remaining / length) x (target - F) x 0.15 per sample, so the
// first step does not move at all and the last does not jump to the target.
TEST (SynthVoice, SlideFollowsTheApproachRampWithoutRestarting)
{
    VoiceRig rig;
    rig.settings.slideLengthSamples = 10.0f;
    rig.apply();

    rig.voice.startNote (220.0f, false);
    rig.render (2000);
    const auto phaseBefore = rig.voice.getOsc1().getPhase();
    const auto levelBefore = rig.voice.getAmpEnvelope().getLevel();

    rig.voice.startNote (440.0f, true);
    // A slid note keeps the old pitch, oscillator phase and envelope level for now; only the slide
    // counter is loaded.
    EXPECT_EQ (rig.voice.getCurrentFrequency(), 220.0f);
    EXPECT_EQ (rig.voice.getSlideRemaining(), 10.0f);
    EXPECT_EQ (rig.voice.getOsc1().getPhase(), phaseBefore);
    EXPECT_EQ (rig.voice.getAmpEnvelope().getLevel(), levelBefore);
    EXPECT_EQ (rig.voice.getAmpEnvelope().getStage(), DecayEnvelope::decaying);

    double expected = 220.0;
    // Trace: with remaining 10 the factor is 0, so F stays 220; with remaining 9 it is 0.1 x 220 x
    // 0.15 = 3.3, giving 223.3; the ten steps end near 331.79.
    for (int remaining = 10; remaining > 0; --remaining)
    {
        expected += (1.0 - remaining / 10.0) * (440.0 - expected) * 0.15;
        rig.render (1);
        ASSERT_NEAR (rig.voice.getCurrentFrequency(), expected, 1.0e-3) << "remaining " << remaining;
        // Osc 1, with no detune set, is retuned on every sample of the slide.
        ASSERT_EQ (rig.voice.getOsc1().getFrequency(), rig.voice.getCurrentFrequency());
    }

    EXPECT_NEAR (expected, 331.79, 0.01);
    // Once the counter runs out the pitch holds where the ramp left it rather than snapping to
    // 440.
    rig.render (100);
    EXPECT_NEAR (rig.voice.getCurrentFrequency(), expected, 1.0e-3);
    EXPECT_EQ (rig.voice.getAmpEnvelope().getStage(), DecayEnvelope::decaying);

    // A new slide starts its ramp from zero again.
    rig.voice.startNote (330.0f, true);
    EXPECT_EQ (rig.voice.getSlideRemaining(), 10.0f);
    const auto held = rig.voice.getCurrentFrequency();
    rig.render (1);
    // The first sample of the new ramp has factor 0, so the pitch is unchanged.
    EXPECT_EQ (rig.voice.getCurrentFrequency(), held);
}

// With the slide length cut below the remaining count mid-slide, the raw ramp
// turns negative and drives F away from the target exponentially.
TEST (SynthVoice, SlideTimeShortenedMidSlideKeepsThePitchBetweenItsEnds)
{
    VoiceRig rig;
    rig.settings.slideLengthSamples = 1000.0f;
    rig.apply();

    rig.voice.startNote (220.0f, false);
    rig.voice.startNote (440.0f, true);
    rig.render (10);

    // About 990 samples remain when the length drops to 10, so 1 - 990/10 = -98; the loop checks
    // that F still never leaves the 220 to 440 range.
    rig.settings.slideLengthSamples = 10.0f;
    rig.apply();

    for (int i = 0; i < 2000; ++i)
    {
        rig.render (1);
        const auto frequency = rig.voice.getCurrentFrequency();
        ASSERT_GE (frequency, 220.0f) << "sample " << i;
        ASSERT_LE (frequency, 440.0f) << "sample " << i;
    }
}

TEST (SynthVoice, ReleaseLeavesTheFilterEnvelopesDecayingAtTheirDecayRate)
{
    VoiceRig rig;
    rig.settings.filterADecay = 0.3f;
    rig.settings.filterBDecay = 1.2f;
    rig.apply();

    rig.voice.startNote (110.0f, false);
    rig.render (1000); // every attack is over
    // Release sends the source and amp envelopes to releasing, but the two filter envelopes keep
    // decaying.
    rig.voice.releaseNote();

    EXPECT_EQ (rig.voice.getOsc1Envelope().getStage(), DecayEnvelope::releasing);
    EXPECT_EQ (rig.voice.getOsc2Envelope().getStage(), DecayEnvelope::releasing);
    EXPECT_EQ (rig.voice.getSubEnvelope().getStage(), DecayEnvelope::releasing);
    EXPECT_EQ (rig.voice.getAmpEnvelope().getStage(), DecayEnvelope::releasing);
    EXPECT_EQ (rig.voice.getFilterAEnvelope().getStage(), DecayEnvelope::decaying);
    EXPECT_EQ (rig.voice.getFilterBEnvelope().getStage(), DecayEnvelope::decaying);

    const double levelA = rig.voice.getFilterAEnvelope().getLevel();
    const double levelB = rig.voice.getFilterBEnvelope().getLevel();
    rig.render (1);
    // The expected step uses each filter envelope's own decay time, 0.3 s and 1.2 s, rather than
    // any release time.
    EXPECT_NEAR (rig.voice.getFilterAEnvelope().getLevel(), levelA * (1.0 - decayCoefficient (0.3, 44100.0)), 1.0e-6);
    EXPECT_NEAR (rig.voice.getFilterBEnvelope().getLevel(), levelB * (1.0 - decayCoefficient (1.2, 44100.0)), 1.0e-6);
}

// Osc 1 alone, routed each way. The expected sample is built from the voice's
// own source contribution and envelope levels, panned, sent through a second
// filter pair set up the same way (or past it) and scaled by amp and accent.
TEST (SynthVoice, RouteDecidesTheFilterAndAccentScalesTheMix)
{
    struct Case { const char* name; int route; bool accent; float pan; };
    const Case cases[] = {
        { "dry, centred", 0, false, 0.0f },
        { "dry, accented, hard right", 0, true, 1.0f },
        { "unknown route is dry", 7, false, -0.5f },
        { "Filter A", SynthVoice::routeFilterA, false, 0.5f },
        { "Filter A accented", SynthVoice::routeFilterA, true, -1.0f },
        { "Filter B", SynthVoice::routeFilterB, false, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VoiceRig rig;
        rig.settings.osc2On = false;
        rig.settings.subOn = false;
        rig.settings.osc1Route = c.route;
        rig.settings.filterAEnvAmount = 0.2f;
        rig.settings.filterBEnvAmount = 0.6f;
        rig.settings.accentAmount = 0.4f;
        rig.controls.osc1Pan = c.pan;
        rig.controls.filterACutoff = 300.0f;
        rig.controls.filterAResonance = 0.3f;
        rig.controls.filterADriveGain = 4.0f;
        rig.controls.filterBCutoff = 2000.0f;
        rig.controls.filterBResonance = 0.8f;
        rig.controls.filterBDriveGain = 1.0f;
        rig.apply();
        rig.voice.setAccent (c.accent);
        rig.voice.startNote (110.0f, false);

        const bool filtered = c.route == SynthVoice::routeFilterA || c.route == SynthVoice::routeFilterB;
        const bool toA = c.route == SynthVoice::routeFilterA;
        // One reference filter per channel, reset and set to the same rate as the voice, so their
        // state tracks the voice's filter pair.
        ReferenceLadderFilter referenceLeft, referenceRight;
        for (auto* filter : { &referenceLeft, &referenceRight })
        {
            filter->setUp (44100.0);
            filter->reset();
        }

        // The pan maps -1..1 onto 0..pi/2: -1 gives cos 1 and sin 0 (left only), 0 gives 0.7071 on
        // each side, and 1 gives right only.
        const auto theta = (c.pan + 1.0) * 0.25 * voicePi;
        // Unaccented notes get 0.7; accented ones add 0.3 x accentAmount, so 0.7 + 0.3 x 0.4 =
        // 0.82.
        const auto accentGain = 0.7 + 0.3 * (c.accent ? 0.4 : 0.0);

        for (int i = 0; i < 2000; ++i)
        {
            rig.render (1);
            // The oscillator output is read back from the voice, so the test checks only what
            // happens after the source.
            const double source = rig.voice.getLastOsc1Contribution();
            const double amp = rig.voice.getAmpEnvelope().getLevel();
            auto leftPart = (float) (std::cos (theta) * source);
            auto rightPart = (float) (std::sin (theta) * source);

            if (filtered)
            {
                const auto& envelope = toA ? rig.voice.getFilterAEnvelope() : rig.voice.getFilterBEnvelope();
                const auto amount = toA ? 0.2f : 0.6f;
                const auto cutoff = toA ? 300.0f : 2000.0f;
                const auto resonance = toA ? 0.3f : 0.8f;
                const auto driveGain = toA ? 4.0f : 1.0f;

                for (auto* filter : { &referenceLeft, &referenceRight })
                {
                    // Cutoff is envelope level x amount x 14000 plus the base, clamped to
                    // 20..18000 Hz; Filter A at level 1 gives 0.2 x 14000 + 300 = 3100 Hz.
                    filter->setTargetCutoff (std::clamp (envelope.getLevel() * amount * 14000.0f + cutoff, 20.0f, 18000.0f));
                    filter->setResonance (resonance);
                }

                // Drive follows the filter, with the gain of whichever filter the route picks.
                leftPart = ReferenceLadderFilter::drive (referenceLeft.process (leftPart), driveGain);
                rightPart = ReferenceLadderFilter::drive (referenceRight.process (rightPart), driveGain);
            }

            // The output is the panned, possibly filtered source scaled by the current amp level
            // and the accent gain.
            ASSERT_NEAR (rig.left, leftPart * amp * accentGain, 2.0e-5) << "sample " << i;
            ASSERT_NEAR (rig.right, rightPart * amp * accentGain, 2.0e-5) << "sample " << i;
        }
    }
}

TEST (SynthVoice, SourceFrequenciesFollowDetuneAndSubOctave)
{
    // Detune is in semitones, and the sub sounds at the note times 2 to the power of its exponent.
    struct Case { int subExponent; float osc1Detune; float osc2Detune; double sub; double osc1; double osc2; };
    const Case cases[] = {
        { -1, 0.0f, 0.0f, 110.0, 220.0, 220.0 },
        { 0, 12.0f, -7.0f, 220.0, 440.0, 146.8323840 },
        { 1, -24.0f, 24.0f, 440.0, 55.0, 880.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "sub exponent " << c.subExponent);
        VoiceRig rig;
        rig.settings.subOctaveExponent = c.subExponent;
        rig.settings.osc1Detune = c.osc1Detune;
        rig.settings.osc2Detune = c.osc2Detune;
        rig.apply();
        rig.voice.startNote (220.0f, false);
        rig.render (1);

        EXPECT_NEAR (rig.voice.getSub().getFrequency(), c.sub, c.sub * 1.0e-6);
        EXPECT_NEAR (rig.voice.getOsc1().getFrequency(), c.osc1, c.osc1 * 1.0e-6);
        EXPECT_NEAR (rig.voice.getOsc2().getFrequency(), c.osc2, c.osc2 * 1.0e-6);
    }

    // The default Sub octave and an undetuned Osc 1 sound at the very same pitch.
    VoiceRig rig;
    rig.settings.subOctaveExponent = 0;
    rig.apply();
    // A tune of 0.3 rounds to no shift, so this is note 45's plain pitch.
    rig.voice.startNote (NoteFrequency::ofMidiNote (45, 0.3f), false);
    rig.render (1);
    // Exact equality: both sources must be computed to the very same float.
    EXPECT_EQ (rig.voice.getSub().getFrequency(), rig.voice.getOsc1().getFrequency());
}

TEST (SynthVoice, SubWaveformChoiceZeroIsSineAnyOtherTriangle)
{
    struct Case { int choice; float expectedFirstSample; };
    // At phase 0 a sine reads 0 and a triangle reads -1; any choice other than 0 counts as
    // triangle.
    const Case cases[] = { { 0, 0.0f }, { 1, -1.0f }, { 5, -1.0f } }; // sine and triangle at phase 0

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.choice);
        VoiceRig rig;
        rig.settings.subWaveform = c.choice;
        rig.settings.subLevel = 1.0f;
        rig.apply();
        rig.voice.startNote (100.0f, false);
        rig.render (1);
        // With subLevel 1 the contribution is the waveform value times the sub envelope's current
        // level.
        EXPECT_NEAR (rig.voice.getLastSubContribution(), c.expectedFirstSample * rig.voice.getSubEnvelope().getLevel(), 1.0e-7);
    }
}

// The latency delays only the oscillator: its envelope runs on time, and a
// switched-off oscillator still lets the delayed remainder through.
TEST (SynthVoice, LatencyDelaysTheOscillatorAgainstItsEnvelope)
{
    VoiceRig rig;
    rig.settings.osc2On = false;
    rig.settings.subOn = false;
    rig.settings.osc1StartPhase = 0.3f; // the saw reads -0.4 there, away from the wrap
    rig.settings.osc1LatencySamples = 100.0f;
    rig.apply();
    rig.voice.startNote (110.0f, false);

    // The first 100 samples leave the 100-sample line still filling, so osc 1 contributes nothing
    // even though its envelope already runs.
    for (int i = 0; i < 100; ++i)
    {
        rig.render (1);
        ASSERT_EQ (rig.voice.getLastOsc1Contribution(), 0.0f) << "sample " << i;
    }

    rig.render (1);
    // The sample written at start phase 0.3 (-0.4) comes out now, scaled by the envelope's current
    // level rather than its level when written.
    EXPECT_NEAR (rig.voice.getLastOsc1Contribution(), -0.4f * rig.voice.getOsc1Envelope().getLevel(), 1.0e-6);

    rig.settings.osc1On = false;
    rig.apply();
    // Once switched off the oscillator stops advancing, so its phase must stay at this value.
    const auto phase = rig.voice.getOsc1().getPhase();

    for (int i = 0; i < 100; ++i)
    {
        rig.render (1);
        // The 100 samples already in the line keep flowing out after the switch-off.
        ASSERT_NE (rig.voice.getLastOsc1Contribution(), 0.0f) << "sample " << i;
    }

    rig.render (10);
    EXPECT_EQ (rig.voice.getLastOsc1Contribution(), 0.0f);
    EXPECT_EQ (rig.voice.getOsc1().getPhase(), phase);
}

TEST (SynthVoice, PrepareKeepsPhasesAndEnvelopesButClearsTheLatency)
{
    VoiceRig rig;
    rig.settings.osc1LatencySamples = 50.0f;
    rig.apply();
    rig.voice.startNote (110.0f, false);
    rig.render (1000);

    const auto phase = rig.voice.getOsc1().getPhase();
    const auto stage = rig.voice.getAmpEnvelope().getStage();
    const auto level = rig.voice.getAmpEnvelope().getLevel();

    // Re-preparing at a new rate must not restart the note in progress.
    rig.voice.prepare (48000.0);

    EXPECT_EQ (rig.voice.getOsc1().getPhase(), phase);
    EXPECT_EQ (rig.voice.getAmpEnvelope().getStage(), stage);
    EXPECT_EQ (rig.voice.getAmpEnvelope().getLevel(), level);
    // The latency line is resized for the new rate.
    EXPECT_EQ (rig.voice.getOsc1Latency().getSize(), 24004);
    // The filters' smoothed drift is reset to zero.
    EXPECT_EQ (rig.voice.getFilters().getSmoothedDrift(), 0.0f);

    rig.render (1);
    EXPECT_EQ (rig.voice.getLastOsc1Contribution(), 0.0f); // the line was emptied
}

// Extreme notes, detunes and filter settings, at a normal and at a low rate.
TEST (SynthVoice, ExtremeSettingsStayFiniteAndBounded)
{
    // Each of the three waveforms runs at both rates, with a fresh rig per pass.
    for (auto sampleRate : { 44100.0, 22050.0 })
        for (auto waveform : { PolyBlepOscillator::saw, PolyBlepOscillator::square, PolyBlepOscillator::triangle })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, waveform " << waveform);
            VoiceRig rig (sampleRate);
            rig.settings.osc1Waveform = waveform;
            rig.settings.osc2Waveform = waveform;
            rig.settings.osc1Detune = 24.0f;
            rig.settings.osc2Detune = 23.5f;
            rig.settings.subOctaveExponent = 1;
            rig.settings.subWaveform = 1;
            rig.settings.osc1Level = rig.settings.osc2Level = rig.settings.subLevel = 1.0f;
            rig.settings.osc2Route = SynthVoice::routeFilterB;
            rig.settings.subRoute = 0;
            rig.settings.filterAEnvAmount = rig.settings.filterBEnvAmount = 1.0f;
            rig.settings.accentAmount = 1.0f;
            rig.controls.filterACutoff = rig.controls.filterBCutoff = 18000.0f;
            rig.controls.filterAResonance = rig.controls.filterBResonance = 1.0f;
            rig.controls.filterADriveGain = rig.controls.filterBDriveGain = 12.0f;
            rig.apply();
            rig.voice.setAccent (true);
            // Note 127 raised 12 semitones is about 25 kHz, above Nyquist at both rates.
            rig.voice.startNote (NoteFrequency::ofMidiNote (127, 12.0f), false);

            for (int i = 0; i < 20000; ++i)
            {
                rig.render (1);
                ASSERT_TRUE (std::isfinite (rig.left) && std::isfinite (rig.right)) << "sample " << i;
                // The stereo output may exceed 1 after drive and resonance, but must stay within
                // 3, while each source contribution stays within 1.
                ASSERT_LE (std::abs (rig.left), 3.0f) << "sample " << i;
                ASSERT_LE (std::abs (rig.right), 3.0f) << "sample " << i;
                ASSERT_LE (std::abs (rig.voice.getLastOsc1Contribution()), 1.0f);
                ASSERT_LE (std::abs (rig.voice.getLastOsc2Contribution()), 1.0f);
                ASSERT_LE (std::abs (rig.voice.getLastSubContribution()), 1.0f);
            }
        }
}
