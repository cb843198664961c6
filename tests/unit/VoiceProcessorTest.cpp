/*
 * Drives KarvoAudioProcessor with MIDI through the ProcessorHarness helpers (setPlain, render,
 * noteOn, noteOff) and checks its output and published meters. The VoiceProcessor fixture owns one
 * processor: parameter presets such as plainSine are set first, and prepare then gives it a rate
 * and block size. Several tests build fresh processors instead, so that no note or filter state
 * carries between cases. Together they cover accent, held-note and release logic, channel mapping,
 * meter values, finiteness under random settings, and heap allocations inside processBlock.
 */
#include "unit/support/AllocationCounter.h"
#include "params/ParamIds.h"
#include "ProcessorHarness.h"
#include "common/SignalAnalysis.h"

#include <random>

// MIDI played into the processor: what comes out, what gets published, and
// what the audio thread must never do.

using namespace ProcessorHarness;

namespace
{
    struct VoiceProcessor : ::testing::Test
    {
        KarvoAudioProcessor processor;

        // The rate and buffer size are set on the processor before prepareToPlay, as a host would
        // do.
        void prepare (double sampleRate = 44100.0, int blockSize = 512)
        {
            processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
            processor.prepareToPlay (sampleRate, blockSize);
        }

        /** A dry sine at full volume with the limiter out of the way: the voice as it is. */
        void plainSine()
        {
            setPlain (processor, ParamId::waveform, 2);
            setPlain (processor, ParamId::osc1Route, 0);
            setPlain (processor, ParamId::volume, 1);
            // A limiter threshold of 0 leaves the voice level untouched for the peak checks.
            setPlain (processor, ParamId::limiterThreshold, 0);
        }

        // Turns on every source and sets resonance, drive and latency, so the allocation test
        // exercises the whole signal path.
        void allSourcesThroughBothFilters()
        {
            setPlain (processor, ParamId::osc2Enabled, 1);
            setPlain (processor, ParamId::subEnabled, 1);
            setPlain (processor, ParamId::osc2Route, 2);
            setPlain (processor, ParamId::subRoute, 0);
            setPlain (processor, ParamId::osc2Detune, 7);
            setPlain (processor, ParamId::filterAResonance, 0.8f);
            setPlain (processor, ParamId::filterBResonance, 0.7f);
            setPlain (processor, ParamId::filterADrive, 0.6f);
            setPlain (processor, ParamId::osc1Latency, 12);
        }
    };
}

TEST_F (VoiceProcessor, RendersWithoutAllocatingAfterPrepare)
{
    allSourcesThroughBothFilters();
    prepare();
    render (processor, 512); // parameter changes settle in the first block

    // All MIDI buffers are built before the counting scope, so their own allocations are not
    // counted.
    std::vector<juce::MidiBuffer> blocks (200);
    for (int block = 0; block < 200; ++block)
    {
        // Notes cycle through 36..59 and velocities through 60..119, each at a different position
        // in the block.
        blocks[(size_t) block].addEvent (juce::MidiMessage::noteOn (1, 36 + block % 24, (juce::uint8) (60 + block % 60)), block % 512);
        // Every third block releases (block - 1) mod 24 + 36, the key started in the previous
        // block.
        if (block % 3 == 0)
            blocks[(size_t) block].addEvent (juce::MidiMessage::noteOff (1, 36 + (block + 23) % 24), (block * 7) % 512);
    }

    // A long system-exclusive message must not allocate either.
    const juce::uint8 sysex[64] = {};
    blocks[5].addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 100);
    juce::AudioBuffer<float> buffer (2, 512);

    // Allocations are counted only while the scope lives, which covers processBlock and nothing
    // else.
    const AllocationCounter::Scope scope;
    for (auto& midi : blocks)
        processor.processBlock (buffer, midi);
    EXPECT_EQ (scope.allocations(), 0u);
}

TEST_F (VoiceProcessor, AccentStartsAtVelocity100)
{
    plainSine();
    setPlain (processor, ParamId::accent, 1);

    struct Case { int velocity; float expectedPeak; };
    // Unaccented notes play at 0.7 of full level, accented ones at 0.7 + 0.3 x accent;
    // a centred dry source reaches each side at cos(pi/4).
    const Case cases[] = { { 99, 0.7f * 0.70710678f }, { 100, 1.0f * 0.70710678f }, { 127, 0.70710678f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.velocity);
        // A fresh processor per velocity copies the fixture's parameter values, so no held note or
        // envelope from a previous case leaks in.
        KarvoAudioProcessor fresh;
        for (auto* id : { ParamId::waveform, ParamId::osc1Route, ParamId::volume, ParamId::limiterThreshold, ParamId::accent })
            setPlain (fresh, id, plain (processor, id));
        fresh.prepareToPlay (44100.0, 2048);

        const auto buffer = render (fresh, 2048, noteOn (57, c.velocity));
        // The peak over the whole block is compared with a tolerance of 0.01.
        EXPECT_NEAR (buffer.getMagnitude (0, 0, 2048), c.expectedPeak, 0.01f);
    }
}

TEST_F (VoiceProcessor, VelocityZeroReleasesLikeANoteOff)
{
    plainSine();
    prepare();
    render (processor, 512, noteOn (45, 80));
    // A note-on with velocity 0 for the held key must act as its note-off.
    render (processor, 512, noteOn (45, 0));

    // The release takes 10 ms where the held note's decay would take 300 ms.
    for (int block = 0; block < 8; ++block)
        render (processor, 512);
    // Nine blocks after release, about 104 ms, the output must be below 1e-4.
    EXPECT_LT (render (processor, 512).getMagnitude (0, 512), 1.0e-4f);
}

TEST_F (VoiceProcessor, ReleasesOnlyWhenTheLastHeldNoteEnds)
{
    plainSine();
    prepare();
    render (processor, 512, noteOn (45, 80));
    // A second note-on of the same key before its note-off.
    render (processor, 512, noteOn (45, 80));
    render (processor, 512, noteOn (52, 80));
    // Releasing 52 leaves 45 held, so the voice must keep sounding.
    render (processor, 512, noteOff (52));

    // Returning to 45 glides back without a release; both occurrences of 45 go with one note-off.
    EXPECT_GT (render (processor, 512).getMagnitude (0, 512), 0.05f);
    // One note-off ends both note-ons of 45, after which the note must fade to silence.
    render (processor, 512, noteOff (45));
    for (int block = 0; block < 8; ++block)
        render (processor, 512);
    EXPECT_LT (render (processor, 512).getMagnitude (0, 512), 1.0e-4f);
}

TEST_F (VoiceProcessor, MapsTheStereoOutputOntoAnyChannelCount)
{
    setPlain (processor, ParamId::osc1Pan, -0.6f);
    prepare();

    struct Case { int channels; };
    for (const auto& c : { Case { 1 }, Case { 2 }, Case { 4 } })
    {
        SCOPED_TRACE (c.channels);
        // Two identically set processors get the same MIDI, so their first two channels must match
        // sample for sample.
        KarvoAudioProcessor a, b;
        for (auto* p : { &a, &b })
        {
            setPlain (*p, ParamId::osc1Pan, -0.6f);
            p->prepareToPlay (44100.0, 1024);
        }

        const auto stereo = render (a, 1024, noteOn (40, 100), 2);
        const auto mapped = render (b, 1024, noteOn (40, 100), c.channels);

        for (int i = 0; i < 1024; ++i)
        {
            // Mono keeps only the stereo left channel; with more channels, channels 0 and 1 copy
            // left and right.
            ASSERT_EQ (mapped.getSample (0, i), stereo.getSample (0, i));
            if (c.channels > 1)
            {
                ASSERT_EQ (mapped.getSample (1, i), stereo.getSample (1, i));
            }
            for (int channel = 2; channel < c.channels; ++channel)
                ASSERT_EQ (mapped.getSample (channel, i), (stereo.getSample (1, i) + stereo.getSample (0, i)) * 0.5f);
        }
    }
}

TEST_F (VoiceProcessor, PublishesBlockLevelsBeforeAndAfterTheLimiter)
{
    plainSine();
    setPlain (processor, ParamId::limiterThreshold, -12);
    prepare();
    render (processor, 2048, noteOn (57, 127));

    const auto& published = processor.getPublishedValues();
    // IN is the voice after the volume: 0.7071 at full accent; OUT is after the
    // limiter, which lets the transient through but then holds near -12 dB.
    EXPECT_NEAR (published.inputLevelDb.load(), 20.0f * std::log10 (0.70710678f * (0.7f + 0.3f * 0.5f)), 0.2f);
    EXPECT_LT (published.outputLevelDb.load(), published.inputLevelDb.load());
    // With the voice near -4.4 dB and the threshold at -12 dB, the limiter must reduce gain by
    // more than 3 dB.
    EXPECT_GT (published.gainReductionDb.load(), 3.0f);
    EXPECT_GT (published.osc1Activity.load(), 0.05f);
    // Osc 2 is not switched on here, so its activity must be exactly zero.
    EXPECT_EQ (published.osc2Activity.load(), 0.0f);
    EXPECT_GT (published.outputActivity.load(), 0.01f);
}

TEST_F (VoiceProcessor, RandomVoiceSettingsStayFiniteAndBounded)
{
    const char* floats[] = { ParamId::tune, ParamId::decay, ParamId::accent, ParamId::volume, ParamId::slideTime, ParamId::limiterThreshold, ParamId::phase,
                             ParamId::osc2Level, ParamId::osc2Detune, ParamId::osc2Phase, ParamId::osc1Level, ParamId::osc1Pan, ParamId::osc2Pan,
                             ParamId::osc1Detune, ParamId::osc1Decay, ParamId::osc2Decay, ParamId::subLevel, ParamId::subPan, ParamId::subDecay,
                             ParamId::filterACutoff, ParamId::filterAResonance, ParamId::filterAEnvMod, ParamId::filterADecay, ParamId::filterADrive,
                             ParamId::filterBCutoff, ParamId::filterBResonance, ParamId::filterBEnvMod, ParamId::filterBDecay, ParamId::filterBDrive,
                             ParamId::osc1Latency, ParamId::osc2Latency };
    const char* switches[] = { ParamId::waveform, ParamId::osc2Enabled, ParamId::osc2Waveform, ParamId::osc1Enabled, ParamId::subEnabled, ParamId::subWaveform,
                               ParamId::subOctave, ParamId::osc1Route, ParamId::osc2Route, ParamId::subRoute, ParamId::osc1LatencySync, ParamId::osc1LatencyRate,
                               ParamId::osc1LatencyTriplet, ParamId::osc2LatencySync, ParamId::osc2LatencyRate, ParamId::osc2LatencyTriplet };

    // A fixed seed makes each run draw the same settings and notes.
    std::mt19937 random (1234);
    auto uniform = [&random] (float lo, float hi) { return std::uniform_real_distribution<float> (lo, hi) (random); };
    const double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    // A block size of 0 is included, so a render with no samples must also be handled.
    const int blockSizes[] = { 0, 1, 7, 64, 333, 1024, 8192 };

    for (int round = 0; round < 14; ++round)
    {
        KarvoAudioProcessor subject;
        for (auto* id : floats)
        {
            auto& range = subject.getParameterState().getParameter (id)->getNormalisableRange();
            setPlain (subject, id, uniform (range.start, range.end));
        }
        for (auto* id : switches)
        {
            auto& range = subject.getParameterState().getParameter (id)->getNormalisableRange();
            // Flooring a draw over start to end + 0.999 gives each whole value from start to end.
            setPlain (subject, id, std::floor (uniform (range.start, range.end + 0.999f)));
        }

        const double sampleRate = sampleRates[round % 7];
        // Because 3 and 7 share no factor, the fourteen rounds use every block size; rounds r and
        // r + 7 pair the same rate and block size with different random settings.
        const int blockSize = blockSizes[(round * 3) % 7];
        SCOPED_TRACE (juce::String (sampleRate) + " Hz, block " + juce::String (blockSize));
        subject.prepareToPlay (sampleRate, blockSize);

        for (int block = 0; block < 40; ++block)
        {
            juce::MidiBuffer midi;
            // Even blocks play a random note; odd blocks alternate between the extremes, 127 when
            // block mod 4 is 1 and 0 otherwise.
            const int note = block % 2 == 0 ? (int) uniform (0, 127.99f) : (block % 4 == 1 ? 127 : 0);
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) uniform (1, 127.99f)), 0);
            if (block % 5 == 4)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), juce::jmax (0, blockSize - 1));

            ASSERT_TRUE (allSamplesSane (render (subject, blockSize, midi), 6.0f)) << "block " << block;
        }
    }
}

TEST_F (VoiceProcessor, RepeatedNoteOnsHoldTheKeyOnceAndNeverAllocate)
{
    plainSine();
    prepare();
    render (processor, 512, noteOn (45, 80));

    // A controller or host that repeats note-ons of a held key, far more often
    // than there are keys.
    std::vector<juce::MidiBuffer> repeats (300);
    // 300 note-ons of the one held key, more repeats than there are MIDI keys, each at a different
    // sample position.
    for (int block = 0; block < 300; ++block)
        repeats[(size_t) block] = noteOn (45, 80, block % 512);
    juce::AudioBuffer<float> buffer (2, 512);

    {
        const AllocationCounter::Scope scope;
        for (auto& midi : repeats)
            processor.processBlock (buffer, midi);
        // Holding the same key again must not grow any note storage inside processBlock.
        EXPECT_EQ (scope.allocations(), 0u);
    }

    // Held once, so one note-off releases it.
    render (processor, 512, noteOff (45));
    for (int block = 0; block < 8; ++block)
        render (processor, 512);
    EXPECT_LT (render (processor, 512).getMagnitude (0, 512), 1.0e-4f);
}

TEST_F (VoiceProcessor, AllNotesOffAndAllSoundOffReleaseEveryHeldNote)
{
    // MIDI controllers 123 (All Notes Off) and 120 (All Sound Off) are each tested on a fresh
    // processor.
    for (const int controller : { 123, 120 })
    {
        SCOPED_TRACE (controller);
        KarvoAudioProcessor fresh;
        setPlain (fresh, ParamId::waveform, 2);
        setPlain (fresh, ParamId::osc1Route, 0);
        setPlain (fresh, ParamId::volume, 1);
        setPlain (fresh, ParamId::limiterThreshold, 0);
        // A 300 ms slide and a 2 s decay make any key left held, or a decay used in place of the
        // release, easy to detect.
        setPlain (fresh, ParamId::slideTime, 300);
        setPlain (fresh, ParamId::decay, 2);
        fresh.prepareToPlay (44100.0, 512);

        auto held = noteOn (40, 80);
        // The second key starts at sample 100, so two keys are held when the controller arrives.
        held.addEvent (juce::MidiMessage::noteOn (1, 45, (juce::uint8) 80), 100);
        render (fresh, 512, held);

        juce::MidiBuffer stop;
        stop.addEvent (juce::MidiMessage::controllerEvent (1, controller, 0), 0);
        render (fresh, 512, stop);

        // Released as by note-offs: the 10 ms release, not the 2 s decay.
        for (int block = 0; block < 8; ++block)
            render (fresh, 512);
        EXPECT_LT (render (fresh, 512).getMagnitude (0, 512), 1.0e-4f);

        // No stale key is left to slide from: the next note starts at its pitch.
        const auto next = render (fresh, 4096, noteOn (64, 80));
        // The pitch is measured from sample 441 (10 ms in) over 2205 samples; 329.63 Hz is note
        // 64, so a slide from a leftover key would read lower.
        EXPECT_NEAR (SignalAnalysis::measureFrequency (next.getReadPointer (0) + 441, 2205, 44100.0), 329.63, 2.0);
    }
}
