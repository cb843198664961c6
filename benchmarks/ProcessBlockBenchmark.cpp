#include "plugin/KarvoAudioProcessor.h"
#include "presets/ApplyPatch.h"

#include <benchmark/benchmark.h>

// The audio callback's cost per sample at 44.1 kHz with 512-sample blocks.
// Reported as ns/sample and as the real-time factor (how many times faster
// than real time one instance renders).

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;

    void setPlain (KarvoAudioProcessor& processor, const juce::String& id, float value)
    {
        setPlainValue (*processor.getParameterState().getParameter (id), value);
    }

    void osc1IntoFilterA (KarvoAudioProcessor&) {}

    void allSourcesGliding (KarvoAudioProcessor& processor)
    {
        setPlain (processor, "osc2Enabled", 1);
        setPlain (processor, "subEnabled", 1);
        setPlain (processor, "osc2Route", 2);
        setPlain (processor, "subRoute", 0);
        setPlain (processor, "osc2Detune", 7);
        setPlain (processor, "filterAResonance", 0.8f);
        setPlain (processor, "filterBResonance", 0.7f);
        setPlain (processor, "filterADrive", 0.5f);
        setPlain (processor, "filterBDrive", 0.5f);
    }

    /** The sequencer playing all three sources through both filters, with four routes. */
    void fullScene (KarvoAudioProcessor& processor)
    {
        allSourcesGliding (processor);
        setPlain (processor, "seqSync", 0);
        setPlain (processor, "seqRun", 1);
        for (int s = 0; s < 64; s += 3)
            setPlain (processor, "s" + juce::String (s) + "_slide", 1);

        setPlain (processor, "lfo0_waveform", 7);   // the custom breakpoint shape
        setPlain (processor, "lfo1_waveform", 1);
        setPlain (processor, "env0_loop", 1);
        setPlain (processor, "modRoute0Target", 3);  // filterACutoff
        setPlain (processor, "modRoute1Target", 8);  // filterBCutoff
        setPlain (processor, "modRoute2Target", 4);  // filterAResonance
        setPlain (processor, "modRoute3Target", 22); // osc1Pan
        processor.syncModRoutesFromParameters();
    }

    void runScene (benchmark::State& state, void (*setUp) (KarvoAudioProcessor&))
    {
        KarvoAudioProcessor processor;
        setUp (processor);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        int block = 0;

        for (auto _ : state)
        {
            // Overlapping notes every few blocks keep the voice gliding.
            juce::MidiBuffer midi;
            if (block % 8 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (block / 8) % 12, (juce::uint8) 100), 17);
            if (block % 8 == 4)
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (block / 8 + 11) % 12), 3);
            ++block;

            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const auto samples = (double) state.iterations() * blockSize;
        state.counters["ns_per_sample"] = benchmark::Counter (samples * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_factor"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }
}

static void BM_Osc1IntoFilterA (benchmark::State& state) { runScene (state, osc1IntoFilterA); }
static void BM_AllSourcesGliding (benchmark::State& state) { runScene (state, allSourcesGliding); }

static void BM_FullScene (benchmark::State& state) { runScene (state, fullScene); }

BENCHMARK (BM_Osc1IntoFilterA)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AllSourcesGliding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FullScene)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
