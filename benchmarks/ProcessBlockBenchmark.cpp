#include "plugin/KarvoAudioProcessor.h"
#include "reference/ReferenceEngine.h"
#include "reference/ReferenceSynthVoice.h"
#include "reference/Scenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#if defined(__GLIBC__)
 #include <malloc.h>
#endif
#include <map>
#include <memory>
#include <string>

// The audio callback's cost per sample at 44.1 kHz with 512-sample blocks,
// reported as ns/sample and as the real-time factor (how many times faster
// than real time one instance renders). Each scene runs on the product and
// on the straightforward reference implementation; at the end the program
// prints how many times faster the product renders each scene in this run,
// what building an instance costs against rendering a second, and, last, the
// full scene's cost at the block sizes hosts use, against 512.

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int defaultBlockSize = 512;

    using SceneSetUp = void (*) (KarvoAudioProcessor&);

    template <typename Renderer>
    void renderBlocks (benchmark::State& state, Renderer& renderer, int blockSize = defaultBlockSize)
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

    void product (benchmark::State& state, SceneSetUp setUp, CodePath path = CodePaths::fastest(),
                  int blockSize = defaultBlockSize)
    {
        KarvoAudioProcessor processor;
        setUp (processor);
        processor.setCodePath (path);
        renderBlocks (state, processor, blockSize);
    }

    void reference (benchmark::State& state, SceneSetUp setUp)
    {
        KarvoAudioProcessor parameterSource;
        setUp (parameterSource);
        ReferenceEngine<ReferenceSynthVoice> engine (parameterSource.getParameterState());
        renderBlocks (state, engine);
    }

    constexpr const char* blockSizePrefix = "BM_FullSceneAtBlockSize/";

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
                auto name = run.benchmark_name();
                if (run.run_type == Run::RT_Iteration && name == "BM_Construction")
                    constructionMs.push_back (run.GetAdjustedRealTime());

                const auto counter = run.counters.find ("ns_per_sample");
                if (run.run_type != Run::RT_Iteration || counter == run.counters.end())
                    continue;

                if (name.rfind (blockSizePrefix, 0) == 0)
                {
                    blockSizeTimes[std::stoi (name.substr (std::string (blockSizePrefix).size()))].push_back (counter->second.value);
                    continue;
                }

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

            printConstruction();
            printBlockSizes();
        }

    private:
        void printConstruction() const
        {
            const auto fullScene = productTimes.find ("FullScene");
            if (constructionMs.empty() || fullScene == productTimes.end())
                return;

            const auto secondMs = median (fullScene->second) * sampleRate * 1.0e-6;
            std::printf ("Building an instance: %.2f ms, %.2f of rendering one second of the full scene (%.2f ms)\n",
                         median (constructionMs), median (constructionMs) / secondMs, secondMs);
        }

        void printBlockSizes() const
        {
            const auto at512 = blockSizeTimes.find (512);
            if (at512 == blockSizeTimes.end())
                return;

            std::printf ("Full scene per sample at each host block size, against blocks of 512:\n");
            for (const auto& [size, times] : blockSizeTimes)
                std::printf ("  %5d samples: %7.1f ns/sample, %.2f x\n", size, median (times),
                             median (times) / median (at512->second));
        }

        static double median (std::vector<double> values)
        {
            std::sort (values.begin(), values.end());
            return values[values.size() / 2];
        }

        std::map<std::string, std::vector<double>> productTimes, referenceTimes;
        std::map<int, std::vector<double>> blockSizeTimes;
        std::vector<double> constructionMs;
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

// The full scene as hosts cut it: live players use 32 to 128 samples.
static void BM_FullSceneAtBlockSize (benchmark::State& state)
{
    product (state, Scenes::fullScene, CodePaths::fastest(), (int) state.range (0));
}

BENCHMARK (BM_FullSceneAtBlockSize)->Arg (16)->Arg (32)->Arg (64)->Arg (128)->Arg (512)->Arg (2048)->Unit (benchmark::kMicrosecond);

// An instance as a host makes one: 607 parameters; the factory presets are shared.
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

// What each further instance adds to the memory the process holds, over 16:
// the heap in use, which unlike the resident size does not depend on what
// earlier benchmarks freed.
static void BM_MemoryPerInstance (benchmark::State& state)
{
#if defined(__GLIBC__)
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<KarvoAudioProcessor>> instances;
        instances.push_back (std::make_unique<KarvoAudioProcessor>());
        const auto before = mallinfo2().uordblks;

        for (int n = 0; n < 16; ++n)
            instances.push_back (std::make_unique<KarvoAudioProcessor>());

        state.counters["MB_per_instance"] = (double) (mallinfo2().uordblks - before) / 16.0 / 1.0e6;
    }
#else
    state.SkipWithError ("needs the GNU C library's heap statistics");
#endif
}

BENCHMARK (BM_Construction)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MemoryPerInstance)->Iterations (1)->Unit (benchmark::kMillisecond);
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
