#include "plugin/KarvoAudioProcessor.h"
#include "reference/ReferenceEngine.h"
#include "reference/ReferenceSynthVoice.h"
#include "reference/Scenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// The audio callback's cost per sample at 44.1 kHz with 512-sample blocks,
// reported as ns/sample and as the real-time factor (how many times faster
// than real time one instance renders). Each scene runs on the product and
// on the straightforward reference implementation; at the end the program
// prints how many times faster the product renders each scene in this run.

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;

    using SceneSetUp = void (*) (KarvoAudioProcessor&);

    template <typename Renderer>
    void renderBlocks (benchmark::State& state, Renderer& renderer)
    {
        renderer.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        int block = 0;

        for (auto _ : state)
        {
            auto midi = Scenes::glidingNotes (block++);
            renderer.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const auto samples = (double) state.iterations() * blockSize;
        state.counters["ns_per_sample"] = benchmark::Counter (samples * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_factor"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }

    void product (benchmark::State& state, SceneSetUp setUp, CodePath path = CodePaths::fastest())
    {
        KarvoAudioProcessor processor;
        setUp (processor);
        processor.setCodePath (path);
        renderBlocks (state, processor);
    }

    void reference (benchmark::State& state, SceneSetUp setUp)
    {
        KarvoAudioProcessor parameterSource;
        setUp (parameterSource);
        ReferenceEngine<ReferenceSynthVoice> engine (parameterSource.getParameterState());
        renderBlocks (state, engine);
    }

    // A product scene named with this suffix runs the sample loop on the baseline path.
    constexpr const char* baselineSuffix = "OnBaselinePath";

    /** Prints, after the usual table, the reference's time over the product's for each scene. */
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                const auto counter = run.counters.find ("ns_per_sample");
                if (run.run_type != Run::RT_Iteration || counter == run.counters.end())
                    continue;

                auto name = run.benchmark_name();
                const bool isReference = name.rfind ("BM_Reference", 0) == 0;
                name = name.substr (isReference ? std::string ("BM_Reference").size() : std::string ("BM_").size());
                (isReference ? referenceTimes : productTimes)[name].push_back (counter->second.value);
            }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();

            for (const auto& [scene, times] : productTimes)
            {
                // A scene on the baseline path is measured against the same reference.
                const auto reference = referenceTimes.find (scene.substr (0, scene.rfind (baselineSuffix)));
                if (reference == referenceTimes.end())
                    continue;

                std::printf ("%-20s product %8.1f ns/sample, reference %8.1f ns/sample: %.2f times faster\n",
                             scene.c_str(), median (times), median (reference->second),
                             median (reference->second) / median (times));
            }
        }

    private:
        static double median (std::vector<double> values)
        {
            std::sort (values.begin(), values.end());
            return values[values.size() / 2];
        }

        std::map<std::string, std::vector<double>> productTimes, referenceTimes;
    };

    /** A state with every step of the pattern and both custom LFO shapes set, as a full session has. */
    juce::MemoryBlock sessionState()
    {
        KarvoAudioProcessor processor;
        processor.applyPatch (processor.getFactoryPresets()[7]);
        Scenes::fullScene (processor);

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

static void BM_Osc1IntoFilterA (benchmark::State& state) { product (state, Scenes::osc1IntoFilterA); }
static void BM_ReferenceOsc1IntoFilterA (benchmark::State& state) { reference (state, Scenes::osc1IntoFilterA); }
static void BM_AllSourcesGliding (benchmark::State& state) { product (state, Scenes::allSourcesGliding); }
static void BM_ReferenceAllSourcesGliding (benchmark::State& state) { reference (state, Scenes::allSourcesGliding); }
static void BM_FullScene (benchmark::State& state) { product (state, Scenes::fullScene); }
static void BM_ReferenceFullScene (benchmark::State& state) { reference (state, Scenes::fullScene); }

// The sample loop as processors without AVX2 run it.
static void BM_FullSceneOnBaselinePath (benchmark::State& state) { product (state, Scenes::fullScene, CodePath::baseline); }

BENCHMARK (BM_Osc1IntoFilterA)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReferenceOsc1IntoFilterA)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AllSourcesGliding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReferenceAllSourcesGliding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FullScene)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReferenceFullScene)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FullSceneOnBaselinePath)->Unit (benchmark::kMicrosecond);

// An instance as a host makes one: 607 parameters, then the 30 factory presets.
static void BM_Construction (benchmark::State& state)
{
    for (auto _ : state)
    {
        KarvoAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}

static void BM_GetStateInformation (benchmark::State& state)
{
    KarvoAudioProcessor processor;
    const auto session = sessionState();
    processor.setStateInformation (session.getData(), (int) session.getSize());

    for (auto _ : state)
    {
        juce::MemoryBlock destination;
        processor.getStateInformation (destination);
        benchmark::DoNotOptimize (destination.getData());
    }
}

static void BM_SetStateInformation (benchmark::State& state)
{
    KarvoAudioProcessor processor;
    const auto session = sessionState();

    for (auto _ : state)
        processor.setStateInformation (session.getData(), (int) session.getSize());
}

BENCHMARK (BM_Construction)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_GetStateInformation)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SetStateInformation)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // The editor's paint benchmarks build components, which need the message manager a host runs.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
