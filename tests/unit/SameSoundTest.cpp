#include "common/FloatUlp.h"
#include "params/ParamIds.h"
#include "dsp/FastLadderMath.h"
#include "plugin/KarvoAudioProcessor.h"
#include "reference/ReferenceEngine.h"
#include "reference/ReferenceSynthVoice.h"
#include "reference/Scenes.h"
#include "reference/StandardLadderMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// The optimised instrument against the straightforward reference in test code.
// The ladder self-oscillates at the resonances producers use, so one rounding
// step of difference grows into a different phase over seconds: a long null
// test at high resonance cannot tell a correct optimisation from a wrong one.
// Hence three kinds of test: the restructuring with the C library's tanh and
// tan is bit-identical to the reference; the fast tanh and tan are measured on
// their own and null against the reference where the filter is contractive;
// and where it oscillates, level and pitch match.

namespace
{
    using Scene = std::function<void (KarvoAudioProcessor&)>;
    using MidiForBlock = std::function<juce::MidiBuffer (int block)>;

    struct Render
    {
        std::vector<float> left, right;
        std::vector<float> inputLevels, outputLevels, gainReductions;
    };

    juce::MidiBuffer noMidi (int) { return {}; }

    /** Renders a processor or a reference engine block by block, with the published block levels. */
    template <typename Renderer>
    Render renderThrough (Renderer& renderer, double sampleRate, double seconds, int blockSize, const MidiForBlock& midi)
    {
        renderer.prepareToPlay (sampleRate, blockSize);
        const auto total = (int) (seconds * sampleRate);

        Render result;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int start = 0, block = 0; start < total; start += blockSize, ++block)
        {
            const auto count = std::min (blockSize, total - start);
            buffer.setSize (2, count, false, false, true);
            auto events = midi (block);
            renderer.processBlock (buffer, events);

            result.left.insert (result.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + count);
            result.right.insert (result.right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + count);

            const auto& published = renderer.getPublishedValues();
            result.inputLevels.push_back (published.inputLevelDb.load());
            result.outputLevels.push_back (published.outputLevelDb.load());
            result.gainReductions.push_back (published.gainReductionDb.load());
        }

        return result;
    }

    template <typename Voice>
    Render renderReference (const Scene& scene, double sampleRate, double seconds, int blockSize, const MidiForBlock& midi)
    {
        KarvoAudioProcessor parameters;
        scene (parameters);
        auto engine = std::make_unique<ReferenceEngine<Voice>> (parameters.getParameterState());
        return renderThrough (*engine, sampleRate, seconds, blockSize, midi);
    }

    Render renderProduct (const Scene& scene, double sampleRate, double seconds, int blockSize, const MidiForBlock& midi,
                          CodePath path = CodePaths::fastest())
    {
        auto processor = std::make_unique<KarvoAudioProcessor>();
        scene (*processor);
        EXPECT_TRUE (processor->setCodePath (path));
        return renderThrough (*processor, sampleRate, seconds, blockSize, midi);
    }

    /** The first sample where two renders differ in any bit, or -1. */
    long firstDifference (const std::vector<float>& a, const std::vector<float>& b)
    {
        if (a.size() != b.size())
            return 0;

        for (size_t i = 0; i < a.size(); ++i)
            if (std::memcmp (&a[i], &b[i], sizeof (float)) != 0)
                return (long) i;

        return -1;
    }

    void expectBitIdentical (const Render& actual, const Render& expected)
    {
        EXPECT_EQ (firstDifference (actual.left, expected.left), -1) << "left channel";
        EXPECT_EQ (firstDifference (actual.right, expected.right), -1) << "right channel";
    }

    double rms (const std::vector<float>& x, size_t begin, size_t end)
    {
        double sum = 0.0;
        for (auto i = begin; i < end; ++i)
            sum += (double) x[i] * (double) x[i];
        return std::sqrt (sum / (double) std::max<size_t> (1, end - begin));
    }

    double decibels (double amplitude) { return 20.0 * std::log10 (std::max (amplitude, 1.0e-30)); }

    /** The null of a render against a reference, in dB of the reference's level. */
    double nullDb (const std::vector<float>& actual, const std::vector<float>& expected)
    {
        std::vector<float> difference (expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            difference[i] = actual[i] - expected[i];
        return decibels (rms (difference, 0, difference.size())) - decibels (rms (expected, 0, expected.size()));
    }

    /** The mean frequency of a signal over a span, from its upward zero crossings about its mean. */
    double frequencyOf (const std::vector<float>& x, size_t begin, size_t end, double sampleRate)
    {
        const auto mean = [&] {
            double sum = 0.0;
            for (auto i = begin; i < end; ++i)
                sum += x[i];
            return sum / (double) (end - begin);
        }();

        double first = -1.0, last = -1.0;
        int crossings = 0;
        for (auto i = begin + 1; i < end; ++i)
        {
            const auto a = x[i - 1] - mean, b = x[i] - mean;
            if (a < 0.0 && b >= 0.0)
            {
                const auto at = (double) (i - 1) + a / (a - b);
                if (first < 0.0)
                    first = at;
                last = at;
                ++crossings;
            }
        }

        return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0.0;
    }

    void fullSceneAtLowResonance (KarvoAudioProcessor& processor)
    {
        Scenes::fullScene (processor);
        Scenes::setPlain (processor, ParamId::filterAResonance, 0.15f);   // 0 .. 0.3 under its route
        Scenes::setPlain (processor, ParamId::filterBResonance, 0.3f);
    }
}

// The restructured voice (one vector for the four channels, terms shared per
// filter, prepared, staged and finished apart) with the C library's tanh and tan
// renders what the reference voice renders, bit for bit.
TEST (SameSound, RestructuredVoiceIsBitIdenticalToTheReference)
{
    const auto reference = renderReference<ReferenceSynthVoice> (Scenes::fullScene, 44100.0, 10.0, 512, noMidi);
    const auto restructured = renderReference<BasicSynthVoice<StandardLadderMath>> (Scenes::fullScene, 44100.0, 10.0, 512, noMidi);

    ASSERT_GT (rms (reference.left, 0, reference.left.size()), 0.01);
    expectBitIdentical (restructured, reference);
}

// The processor's own changes (the voice run as a pipeline across samples and
// blocks, raw channel pointers, the gain-reduction peak from the smallest gain,
// smoothing and metering as vectors) leave the audio and the block levels as
// they were, with the sequencer or MIDI playing and blocks of any size, on
// every code path the sample loop is compiled for.
class SameSoundOnEachPath : public testing::TestWithParam<CodePath> {};

INSTANTIATE_TEST_SUITE_P (SampleLoop, SameSoundOnEachPath, testing::Values (CodePath::baseline, CodePath::avx2),
                          [] (const auto& path) { return path.param == CodePath::avx2 ? "avx2" : "baseline"; });

TEST_P (SameSoundOnEachPath, ProcessorRendersWhatTheReferenceCallbackRenders)
{
    if (! CodePaths::isAvailable (GetParam()))
        GTEST_SKIP() << "this build or processor has no AVX2 path";

    struct Case { const char* name; Scene scene; int blockSize; MidiForBlock midi; };
    const Case cases[] = {
        { "full scene", Scenes::fullScene, 512, noMidi },
        { "full scene, blocks of 1", Scenes::fullScene, 1, noMidi },
        { "full scene, blocks of 77", Scenes::fullScene, 77, noMidi },
        { "MIDI notes inside blocks", Scenes::allSourcesGliding, 256, Scenes::glidingNotes },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto seconds = c.blockSize == 1 ? 1.0 : 10.0;
        const auto reference = renderReference<SynthVoice> (c.scene, 44100.0, seconds, c.blockSize, c.midi);
        const auto product = renderProduct (c.scene, 44100.0, seconds, c.blockSize, c.midi, GetParam());

        ASSERT_GT (rms (reference.left, 0, reference.left.size()), 0.01);
        expectBitIdentical (product, reference);
        EXPECT_EQ (product.inputLevels, reference.inputLevels);
        EXPECT_EQ (product.outputLevels, reference.outputLevels);
        EXPECT_EQ (product.gainReductions, reference.gainReductions);
    }
}

// Every float of a dense sweep of the whole range (every 61st bit pattern, and
// each one's negative) against double precision; orvenq_math_accuracy checks
// every float and found 6.2 ULP for tanh and 2.5 ULP for tan's fast range.
TEST (FastLadderMath, ErrorStaysWithinItsBounds)
{

    double tanhUlps = 0.0, tanhAbsolute = 0.0, tanUlps = 0.0;

    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 61)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));

        const auto y = FastLadderMath::tanh (Float4 (x, -x, x, x));
        const auto exact = std::tanh ((double) x);
        const auto error = std::abs ((double) y.get<0>() - exact);
        tanhUlps = std::max (tanhUlps, error / FloatUlp::at (exact));
        tanhAbsolute = std::max (tanhAbsolute, error);
        ASSERT_EQ (y.get<1>(), -y.get<0>()) << x;

        const auto t = FastLadderMath::tan (Float4 (x, -x, x, x));
        const auto exactTan = std::tan ((double) x);
        if (x < 2.3561945f)
            tanUlps = std::max (tanUlps, std::abs ((double) t.get<0>() - exactTan) / FloatUlp::at (exactTan));
        else
            ASSERT_EQ (t.get<0>(), std::tan (x)) << x;   // the C library's, outside the fast range
        ASSERT_EQ (t.get<1>(), -t.get<0>()) << x;
    }

    EXPECT_LE (tanhUlps, 6.2);
    EXPECT_LE (tanhAbsolute, 3.7e-7);
    EXPECT_LE (tanUlps, 2.5);

    const auto infinity = std::numeric_limits<float>::infinity();
    const auto special = FastLadderMath::tanh (Float4 (infinity, -infinity, std::numeric_limits<float>::quiet_NaN(), 20.0f));
    EXPECT_EQ (special.get<0>(), 1.0f);
    EXPECT_EQ (special.get<1>(), -1.0f);
    EXPECT_TRUE (std::isnan (special.get<2>()));
    EXPECT_EQ (special.get<3>(), 1.0f);
    EXPECT_TRUE (std::isnan (FastLadderMath::tan (Float4 (infinity)).get<0>()));
}

// The AVX2 path takes two tanh of four lanes as one of eight: every lane must
// give what the four-lane tanh gives, bit for bit, over the same dense sweep
// (two different floats in each half).
TEST (FastLadderMath, EightLanesGiveTheBitsOfFour)
{
#if ORVENQ_AVX2_PATH
    if (! CodePaths::isAvailable (CodePath::avx2))
        GTEST_SKIP() << "this processor has no AVX2";

    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 61)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        const Float4 a (x, -x, 0.5f * x, std::numeric_limits<float>::quiet_NaN()), b (-2.0f * x, 9.0f, x, -x);

        auto wideA = a, wideB = b;
        FastLadderMath::tanhOfBoth (wideA, wideB);
        const auto narrowA = FastLadderMath::tanh (a), narrowB = FastLadderMath::tanh (b);
        ASSERT_EQ (std::memcmp (&wideA, &narrowA, sizeof (Float4)), 0) << x;
        ASSERT_EQ (std::memcmp (&wideB, &narrowB, sizeof (Float4)), 0) << x;
    }
#else
    GTEST_SKIP() << "this build has no AVX2 path";
#endif
}

// Where the ladder is contractive (resonance 0.3 and below) a small error dies
// away instead of growing, so the product nulls against the reference.
TEST (SameSound, FastMathNullsTheReferenceWhereTheLadderIsContractive)
{
    for (auto sampleRate : { 44100.0, 48000.0 })
    {
        SCOPED_TRACE (sampleRate);
        const auto reference = renderReference<ReferenceSynthVoice> (fullSceneAtLowResonance, sampleRate, 10.0, 512, noMidi);
        const auto product = renderProduct (fullSceneAtLowResonance, sampleRate, 10.0, 512, noMidi);

        ASSERT_GT (rms (reference.left, 0, reference.left.size()), 0.01);
        EXPECT_LT (nullDb (product.left, reference.left), -100.0);
        EXPECT_LT (nullDb (product.right, reference.right), -100.0);
    }
}

// At high resonance and full drive the filters ring and self-oscillate: a short
// burst from Osc 1 sets a filter going, and a long amplitude envelope lets it
// sound for ten seconds. Level (every 10 ms window within 0.5 dB) and pitch
// (within 5 cents) must match the reference, though the phase may drift apart.
TEST (SameSound, SelfOscillationKeepsItsLevelAndPitch)
{
    struct Case { const char* name; double sampleRate; int route; float cutoff; float resonance; };
    const Case cases[] = {
        { "Filter A, resonance 1, 44.1 kHz", 44100.0, 1, 400.0f, 1.0f },
        { "Filter A, resonance 1, 48 kHz", 48000.0, 1, 400.0f, 1.0f },
        { "Filter B, resonance 0.85, 44.1 kHz", 44100.0, 2, 1500.0f, 0.85f },
        { "Filter B, resonance 0.85, 48 kHz", 48000.0, 2, 1500.0f, 0.85f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto prefix = juce::String (c.route == 1 ? "filterA" : "filterB");
        const Scene scene = [&] (KarvoAudioProcessor& processor)
        {
            Scenes::setPlain (processor, ParamId::osc1Route, (float) c.route);
            Scenes::setPlain (processor, ParamId::osc1Decay, 0.03f);
            Scenes::setPlain (processor, ParamId::decay, 2.0f);
            Scenes::setPlain (processor, prefix + "Cutoff", c.cutoff);
            Scenes::setPlain (processor, prefix + "Resonance", c.resonance);
            Scenes::setPlain (processor, prefix + "Drive", 1.0f);
            Scenes::setPlain (processor, prefix + "EnvMod", 0.0f);
        };
        const MidiForBlock oneLongNote = [] (int block)
        {
            juce::MidiBuffer midi;
            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 90), 0);
            return midi;
        };

        const auto reference = renderReference<ReferenceSynthVoice> (scene, c.sampleRate, 10.0, 512, oneLongNote);
        const auto product = renderProduct (scene, c.sampleRate, 10.0, 512, oneLongNote);

        const auto window = (size_t) (0.01 * c.sampleRate);
        int windowsCompared = 0;
        for (size_t begin = 0; begin + window <= reference.left.size(); begin += window)
        {
            const auto expected = decibels (rms (reference.left, begin, begin + window));
            if (expected <= -60.0)
                continue;

            ++windowsCompared;
            ASSERT_NEAR (decibels (rms (product.left, begin, begin + window)), expected, 0.5)
                << "window at " << (double) begin / c.sampleRate << " s";
        }
        EXPECT_GT (windowsCompared, 900);

        // After the burst has died away (0.5 s) only the oscillation sounds.
        const auto begin = (size_t) (0.5 * c.sampleRate), end = reference.left.size();
        const auto expectedFrequency = frequencyOf (reference.left, begin, end, c.sampleRate);
        const auto frequency = frequencyOf (product.left, begin, end, c.sampleRate);
        ASSERT_GT (expectedFrequency, 0.3 * c.cutoff);   // this ladder rings at about half its cutoff
        EXPECT_NEAR (1200.0 * std::log2 (frequency / expectedFrequency), 0.0, 5.0)
            << frequency << " Hz against " << expectedFrequency << " Hz";
    }
}
