/*
 * Times single repaints of the editor's components into an off-screen image with Google Benchmark.
 * Most components run at 100 % and 200 % scale, the mod source panel also on each of three tabs,
 * and the whole editor at 75, 100 and 200 %. Each benchmark builds a PaintScene, sets the
 * published values or parameters for the state it measures, and passes the component to
 * paintRepeatedly, which installs the look, renders once and times repeated paintInto calls. The
 * strip and trace benchmarks clip to one area instead, to time a partial repaint.
 * BM_PaintWholeEditor also reports counters that compare cached and uncached backdrops.
 */
#include "editor/ComponentImage.h"
#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/OnboardingOverlay.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/ZoomableEditor.h"
#include "editor/panels/BreakpointEditor.h"
#include "editor/panels/EnvelopeCurveView.h"
#include "editor/panels/FilterPanel.h"
#include "editor/panels/LimiterMeterComponent.h"
#include "editor/panels/ModSourcePanel.h"
#include "editor/panels/StepSequencerComponent.h"
#include "editor/panels/OscillatorPanel.h"
#include "editor/panels/SubPanel.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"

#include <benchmark/benchmark.h>

// One paint of each piece of the editor at its design size, at 100 % and
// 200 % scale, in JUCE's software renderer: what the 30 Hz timers cost the
// message thread of a host while the editor is open.

namespace
{
    struct PaintScene
    {
        KarvoAudioProcessor processor;
        PublishedValues published;
        SkeuomorphicLookAndFeel look;
        // Declared last because it is built from the members above it, which C++ initialises in
        // declaration order; moving it up would hand it an unbuilt processor or published block.
        ControlContext context { processor.getParameterState(), processor, published };
    };

    // A frame content of the design size holding a row of knobs and the limiter.
    struct BenchContent : ZoomableEditor::Content
    {
        explicit BenchContent (const ControlContext& context)
            : knob (context, ParamId::filterACutoff, "Cutoff"), limiter (context)
        {
            addAndMakeVisible (knob);
            addAndMakeVisible (limiter);
            // The same 1320 by 974 area the onboarding overlay is given, so the knob and limiter
            // bounds set in resized fall inside it.
            setSize (1320, 974);
        }

        // The frame's scale comes from setScalePercent in BM_PaintFrame, so this content reports
        // no saved scale and ignores scale changes.
        int getSavedScalePercent() override { return 0; }
        void scaleChanged (int, bool) override {}
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
        void resized() override
        {
            knob.setBounds (782, 320, 103, 84);
            limiter.setBounds (1094, 480, 210, 208);
        }

        ModulatableKnob knob;
        LimiterMeterComponent limiter;
    };

    // Installs the look before the first render so the reused image is made with it. The look is
    // detached again at the end, so the component keeps no pointer into the scene once the
    // benchmark ends.
    void paintRepeatedly (benchmark::State& state, juce::Component& component, juce::LookAndFeel& look, float scale)
    {
        component.setLookAndFeel (&look);
        ComponentImage::advanceTimers (component, 30);
        // The image is made once, outside the timed loop, so each iteration times only the paint
        // and not the image's allocation.
        auto image = ComponentImage::render (component, scale);

        for (auto _ : state)
        {
            ComponentImage::paintInto (image, component, scale);
            // Keeps the compiler from treating the painted pixels as unused and dropping the
            // paint.
            benchmark::DoNotOptimize (image.getPixelData());
        }
        component.setLookAndFeel (nullptr);
    }

    float scaleOf (const benchmark::State& state)
    {
        // Maps the benchmark argument from percent to a factor: 100 gives 1.0 and 200 gives 2.0.
        return (float) state.range (0) / 100.0f;
    }
}

static void BM_PaintKnob (benchmark::State& state)
{
    PaintScene scene;
    ModulatableKnob knob (scene.context, ParamId::filterACutoff, "Cutoff");
    knob.setSize (103, 84);
    paintRepeatedly (state, knob, scene.look, scaleOf (state));
}

static void BM_PaintKnobWithFourRoutes (benchmark::State& state)
{
    PaintScene scene;
    for (int source = 0; source < 4; ++source)
    {
        scene.processor.toggleModRoute (source, ParamId::filterACutoff);
        // The depths alternate in sign and grow: sources 0 to 3 get 0.25, -0.5, 0.75 and -1.0.
        scene.processor.setModRouteDepth (source, ParamId::filterACutoff, 0.25f * (float) (source + 1) * (source % 2 == 0 ? 1.0f : -1.0f));
        // The published source values run 0.5, 0.2, -0.1 and -0.4, so each route has a different
        // live offset to draw.
        scene.published.modSourceValues[(size_t) source] = 0.5f - 0.3f * (float) source;
    }
    ModulatableKnob knob (scene.context, ParamId::filterACutoff, "Cutoff");
    knob.setSize (103, 84);
    paintRepeatedly (state, knob, scene.look, scaleOf (state));
}

static void BM_PaintLimiterMeter (benchmark::State& state)
{
    PaintScene scene;
    // The input, output and gain reduction values are chosen to differ, so each part of the meter
    // has something other than its resting state to paint.
    scene.published.inputLevelDb = -6.0f;
    scene.published.outputLevelDb = -2.0f;
    scene.published.gainReductionDb = 4.0f;
    LimiterMeterComponent limiter (scene.context);
    limiter.setSize (LimiterMeterComponent::designWidth, LimiterMeterComponent::designHeight);
    paintRepeatedly (state, limiter, scene.look, scaleOf (state));
}

// A pattern running on the page shown: the highlight, the strip marker and the page dot are all drawn.
struct StepScene : PaintScene
{
    StepScene()
    {
        // Loads the first factory preset so the sequencer has a pattern. Step 5 with isRunning set
        // gives a playing position to highlight.
        processor.applyPatch (processor.getFactoryPresets().front());
        published.isRunning = true;
        published.currentStep = 5;
        steps.setSize (StepSequencerComponent::designWidth, StepSequencerComponent::designHeight);
    }

    // Built after the PaintScene base, so the processor it reads is already constructed. Its size
    // is set in the constructor body above, which runs after this member exists.
    StepSequencerComponent steps { processor.getParameterState(), published };
};

static void BM_PaintStepSequencer (benchmark::State& state)
{
    StepScene scene;
    paintRepeatedly (state, scene.steps, scene.look, scaleOf (state));
}

// What a running pattern costs per timer tick when only the strip moved.
static void BM_PaintStepSequencerStrip (benchmark::State& state)
{
    StepScene scene;
    scene.steps.setLookAndFeel (&scene.look);
    ComponentImage::advanceTimers (scene.steps, 1);

    const auto scale = scaleOf (state);
    auto image = ComponentImage::render (scene.steps, scale);
    for (auto _ : state)
    {
        // A fresh Graphics object each iteration, so the transform and clip below do not pile up
        // from one iteration to the next.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        // The clip is added after the scale transform, so the strip rectangle is given in unscaled
        // component coordinates and is scaled with it.
        g.reduceClipRegion (scene.steps.getOverviewStripArea());
        // Paints the whole component through the clip, as a repaint of just the strip would, so
        // only that area's drawing is counted.
        scene.steps.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    scene.steps.setLookAndFeel (nullptr);
}

static void BM_PaintOnboardingOverlay (benchmark::State& state)
{
    PaintScene scene;
    OnboardingOverlay overlay;
    overlay.setSize (1320, 974);
    paintRepeatedly (state, overlay, scene.look, scaleOf (state));
}

static void BM_PaintFrame (benchmark::State& state)
{
    PaintScene scene;
    // The screen query returns an empty Screens, so the frame is not sized against any real
    // display.
    ZoomableEditor frame (scene.processor, std::make_unique<BenchContent> (scene.context), [] { return ZoomableEditor::Screens {}; });
    // The benchmark argument goes to the frame's own scale percent. The paint itself stays at
    // 1.0f, so the frame does its own zooming.
    frame.setScalePercent ((int) state.range (0));
    paintRepeatedly (state, frame, scene.look, 1.0f);
}

static void BM_PaintOscillatorPanel (benchmark::State& state)
{
    PaintScene scene;
    scene.published.osc1Activity = 0.7f;
    // Panel 0 is the one that osc1Activity, set above, feeds.
    OscillatorPanel panel (scene.context, 0);
    panel.setSize (OscillatorPanel::designWidth, OscillatorPanel::designHeight);
    paintRepeatedly (state, panel, scene.look, scaleOf (state));
}

// What a tick of a sounding oscillator repaints: the level trace's well, over the backdrop.
static void BM_PaintOscillatorTrace (benchmark::State& state)
{
    PaintScene scene;
    scene.published.osc1Activity = 0.7f;
    OscillatorPanel panel (scene.context, 0);
    panel.setSize (OscillatorPanel::designWidth, OscillatorPanel::designHeight);
    panel.setLookAndFeel (&scene.look);
    ComponentImage::advanceTimers (panel, 30);

    const auto scale = scaleOf (state);
    auto image = ComponentImage::render (panel, scale);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        // Only the level trace's area is repainted, as on a tick of a sounding oscillator. The
        // backdrop under it is drawn through the clip as well.
        g.reduceClipRegion (panel.getLevelArea());
        panel.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    panel.setLookAndFeel (nullptr);
}

static void BM_PaintSubPanel (benchmark::State& state)
{
    PaintScene scene;
    // Set before the panel is built, so it is constructed with the sub enabled.
    scene.processor.getParameterState().getParameter (ParamId::subEnabled)->setValueNotifyingHost (1.0f);
    scene.published.subActivity = 0.7f;
    SubPanel panel (scene.context);
    panel.setSize (SubPanel::designWidth, SubPanel::designHeight);
    paintRepeatedly (state, panel, scene.look, scaleOf (state));
}

static void BM_PaintFilterPanel (benchmark::State& state)
{
    PaintScene scene;
    FilterPanel panel (scene.context);
    panel.setSize (FilterPanel::designWidth, FilterPanel::designHeight);
    paintRepeatedly (state, panel, scene.look, scaleOf (state));
}

// Each Arg is the scale percent that scaleOf turns into the paint factor.
BENCHMARK (BM_PaintKnob)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintKnobWithFourRoutes)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintLimiterMeter)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintStepSequencer)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintStepSequencerStrip)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintOnboardingOverlay)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintOscillatorPanel)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintOscillatorTrace)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintSubPanel)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintFilterPanel)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintFrame)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);

// The modulation source panel on each kind of page, and its two interactive
// displays on their own at the size the panel gives them.
static void BM_PaintModSourcePanel (benchmark::State& state)
{
    PaintScene scene;
    auto& parameters = scene.processor.getParameterState();
    // A normalised value of 1.0 puts LFO 2's waveform at the top of its range, which the trailing
    // comment names as custom.
    parameters.getParameter (ParamId::lfoWaveform (1))->setValueNotifyingHost (1.0f);   // LFO 2 custom
    scene.published.lfoPhase[0] = 0.3f;
    scene.published.lfoPhase[1] = 0.6f;
    scene.published.envStage[0] = 2;
    scene.published.envLevel[0] = 0.8f;
    ModSourcePanel panel (parameters, scene.published);
    panel.setSize (1070, 208);
    // The second argument picks the tab: 0, 1 or 2.
    panel.selectTab ((int) state.range (1));
    paintRepeatedly (state, panel, scene.look, scaleOf (state));
}

static void BM_PaintBreakpointEditor (benchmark::State& state)
{
    PaintScene scene;
    auto& parameters = scene.processor.getParameterState();
    for (int p = 0; p < ParamId::numBreakpoints; ++p)   // all sixteen points: the most segments there can be
    {
        // Point p sits at x = p / 16, so the points run 0, 0.0625 and so on up to 0.9375. Points
        // 0, 3, 6, 9, 12 and 15 get curve 0.9 and the rest 0.5, so segment shapes vary.
        parameters.getParameter (ParamId::breakpointActive (0, p))->setValueNotifyingHost (1.0f);
        parameters.getParameter (ParamId::breakpointX (0, p))->setValueNotifyingHost ((float) p / 16.0f);
        parameters.getParameter (ParamId::breakpointCurve (0, p))->setValueNotifyingHost (p % 3 == 0 ? 0.9f : 0.5f);
    }
    scene.published.lfoPhase[0] = 0.4f;
    BreakpointEditor editor (parameters, scene.published, 0);
    editor.setSize (1054, 89);
    paintRepeatedly (state, editor, scene.look, scaleOf (state));
}

static void BM_PaintEnvelopeView (benchmark::State& state)
{
    PaintScene scene;
    scene.published.envStage[0] = 4;
    scene.published.envLevel[0] = 0.4f;
    EnvelopeCurveView view (scene.processor.getParameterState(), scene.published, 0);
    view.setSize (1054, 89);
    paintRepeatedly (state, view, scene.look, scaleOf (state));
}

// The product of two scales and three tabs gives six runs, named by scale and tab.
BENCHMARK (BM_PaintModSourcePanel)->ArgsProduct ({ { 100, 200 }, { 0, 1, 2 } })->ArgNames ({ "scale", "tab" })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintBreakpointEditor)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintEnvelopeView)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);

// The whole window as a host shows it, with a factory preset's pattern and
// routes: what a full repaint costs (opening, rescaling, the overlay closing).
// The iterations draw the backdrops from their cache; the counters time the
// same paint in the same run with the cache and with every backdrop drawn
// anew, and give their ratio.
static void BM_PaintWholeEditor (benchmark::State& state)
{
    PaintScene scene;
    scene.processor.applyPatch (scene.processor.getFactoryPresets().back());
    // Preferences that report false and 0 and discard writes, so the editor starts from defaults.
    const KarvoAudioProcessorEditor::Preferences noPreferences { [] { return false; }, [] { return 0; }, [] (int) {} };
    ZoomableEditor frame (scene.processor,
                          std::make_unique<KarvoAudioProcessorEditor> (scene.processor, scene.published, noPreferences),
                          [] { return ZoomableEditor::Screens {}; });
    frame.setScalePercent ((int) state.range (0));
    // The timed iterations run with backdrop caching in whatever state the editor starts in. The
    // counters below switch it explicitly.
    paintRepeatedly (state, frame, scene.look, 1.0f);

    // A reference dynamic_cast throws std::bad_cast if the frame's content is not this editor.
    auto& editor = dynamic_cast<KarvoAudioProcessorEditor&> (frame.getContent());
    auto image = ComponentImage::render (frame);
    auto millisecondsPerPaint = [&] (bool cached)
    {
        // Each mode is timed over 20 paints. Per-paint milliseconds are 1000 times the elapsed
        // seconds divided by 20, so 0.1 s gives 5 ms.
        constexpr int paints = 20;
        editor.setBackdropCaching (cached);
        // This untimed paint runs first so that, with caching on, building the cache is not
        // counted in the timed paints.
        ComponentImage::paintInto (image, frame, 1.0f); // makes the cache when there is one
        const auto start = juce::Time::getHighResolutionTicks();
        for (int i = 0; i < paints; ++i)
            ComponentImage::paintInto (image, frame, 1.0f);
        return 1000.0 * juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start) / paints;
    };
    // Uncached is measured first. If it ran second, setting caching to true for the cached run
    // would already have left a cache behind.
    const auto uncached = millisecondsPerPaint (false);
    const auto cached = millisecondsPerPaint (true);
    state.counters["uncached_ms"] = uncached;
    state.counters["cached_ms"] = cached;
    // Below 1 means the cache helps: 4 ms cached against 10 ms uncached gives 0.4.
    state.counters["cached_to_uncached"] = cached / uncached;
}

// Includes a 75 % run, and reports in milliseconds since a full repaint takes longer than a single
// panel.
BENCHMARK (BM_PaintWholeEditor)->Arg (75)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

