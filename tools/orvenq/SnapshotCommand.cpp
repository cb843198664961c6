#include "Arguments.h"
#include "Command.h"
#include "FramePreview.h"
#include "PatchOptions.h"

#include "editor/ComponentImage.h"
#include "editor/ModSources.h"
#include "editor/ModulatableKnob.h"
#include "editor/OnboardingOverlay.h"
#include "editor/Palette.h"
#include "editor/SkeuomorphicLookAndFeel.h"
#include "editor/ZoomableEditor.h"
#include "editor/panels/BreakpointEditor.h"
#include "editor/panels/EnvelopeCurveView.h"
#include "editor/panels/FilterPanel.h"
#include "editor/panels/LimiterMeterComponent.h"
#include "editor/panels/ModSourcePanel.h"
#include "editor/panels/StepSequencerComponent.h"
#include "editor/panels/OscillatorPanel.h"
#include "editor/panels/SubPanel.h"

#include <optional>

// orvenq snapshot: draws a piece of the editor without a window, as the
// editor builds it on a fresh processor, and writes it to a PNG file: for
// documentation, and for looking at the drawing from outside.

namespace
{
    constexpr const char* name = "snapshot";
    constexpr int timerTicks = 60; // two seconds of 33 ms ticks: smoothed displays settle

    struct Settings
    {
        juce::String component;
        std::optional<juce::Rectangle<int>> size;
        int scalePercent = 100;
        juce::String paramId, caption;
        std::vector<std::pair<int, float>> routes, sourceValues;
        std::optional<std::array<float, 3>> levels;
        int tab = 0;    // mod: the source tab shown
        int index = 0;  // breakpoints, envelope: which LFO or envelope, 0-based
        int page = 0;         // steps: 0..3; filter: 0 (A) or 1 (B)
        int playingStep = -1; // as the sequencer publishes it: 0..63, -1 for none
        juce::File outputFile;
    };

    /** "0".."3" or the names lfo1, lfo2, env1, env2. */
    std::optional<int> parseSource (const juce::String& text)
    {
        const juce::StringArray names { "lfo1", "lfo2", "env1", "env2" };
        const auto word = text.trim().toLowerCase();
        if (names.contains (word))
            return names.indexOf (word);
        if (word.length() == 1 && word[0] >= '0' && word[0] <= '3')
            return word.getIntValue();
        return std::nullopt;
    }

    /** SOURCE:NUMBER pairs, the number within -1..1. */
    juce::String readSourcePairs (const juce::StringArray& texts, const char* option, std::vector<std::pair<int, float>>& pairs)
    {
        for (const auto& text : texts)
        {
            const auto source = parseSource (text.upToFirstOccurrenceOf (":", false, false));
            double number = 0.0;
            if (! text.containsChar (':') || ! source.has_value()
                || ! parseNumber (text.fromFirstOccurrenceOf (":", false, false), number) || std::abs (number) > 1.0)
                return juce::String ("--") + option + " " + text + ": expected SOURCE:NUMBER, SOURCE 0-3 or lfo1, lfo2, env1, env2, NUMBER within -1..1";
            for (const auto& pair : pairs)
                if (pair.first == *source)
                    return juce::String ("--") + option + ": source " + juce::String (*source) + " given twice";
            pairs.emplace_back (*source, (float) number);
        }
        return {};
    }

    juce::String readSettings (const Arguments& arguments, KarvoAudioProcessor& processor, Settings& settings)
    {
        if (! arguments.positional().isEmpty())
            return "unexpected argument '" + arguments.positional()[0] + "'";

        settings.component = arguments.value ("component");
        if (! juce::StringArray { "knob", "limiter", "overlay", "frame", "mod", "breakpoints", "envelope", "steps",
                                  "osc1", "osc2", "sub", "filter" }.contains (settings.component))
            return "--component must be knob, limiter, overlay, frame, mod, breakpoints, envelope, steps, osc1, osc2, sub or filter";

        if (! arguments.has ("output"))
            return "an output file is needed (-o OUT.png)";
        settings.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("output"));

        if (arguments.has ("size"))
        {
            const auto text = arguments.value ("size");
            const auto width = text.upToFirstOccurrenceOf ("x", false, true), height = text.fromFirstOccurrenceOf ("x", false, true);
            if (! width.containsOnly ("0123456789") || ! height.containsOnly ("0123456789") || width.isEmpty() || height.isEmpty()
                || width.length() > 4 || height.length() > 4 || width.getIntValue() > 4096 || height.getIntValue() > 4096)
                return "--size must be WIDTHxHEIGHT in pixels, each at most 4096";
            settings.size = juce::Rectangle<int> (width.getIntValue(), height.getIntValue());
        }

        const auto scale = arguments.value ("scale", "100");
        if (! scale.containsOnly ("0123456789") || scale.isEmpty() || scale.length() > 3 || scale.getIntValue() < 10 || scale.getIntValue() > 400)
            return "--scale must be a whole percent between 10 and 400";
        settings.scalePercent = scale.getIntValue();

        const bool isKnob = settings.component == "knob";
        for (const auto* knobOption : { "param", "caption", "route", "source-value" })
            if (arguments.has (knobOption) && ! isKnob)
                return juce::String ("--") + knobOption + " applies to --component knob only";
        if (arguments.has ("levels") && settings.component != "limiter")
            return "--levels applies to --component limiter only";
        if (arguments.has ("playing-step") && settings.component != "steps")
            return "--playing-step applies to --component steps only";
        if (arguments.has ("page") && settings.component != "steps" && settings.component != "filter")
            return "--page applies to --component steps or filter only";

        settings.paramId = arguments.value ("param", "filterACutoff");
        const auto* parameter = processor.getParameterState().getParameter (settings.paramId);
        if (parameter == nullptr)
            return "--param: unknown parameter '" + settings.paramId + "' (see 'orvenq params')";
        settings.caption = arguments.value ("caption", parameter->getName (64));

        if (const auto error = readSourcePairs (arguments.values ("route"), "route", settings.routes); error.isNotEmpty())
            return error;
        if (const auto error = readSourcePairs (arguments.values ("source-value"), "source-value", settings.sourceValues); error.isNotEmpty())
            return error;

        if (arguments.has ("levels"))
        {
            auto parts = juce::StringArray::fromTokens (arguments.value ("levels"), ":", {});
            std::array<double, 3> numbers {};
            if (parts.size() != 3 || ! parseNumber (parts[0], numbers[0]) || ! parseNumber (parts[1], numbers[1]) || ! parseNumber (parts[2], numbers[2]))
                return "--levels must be IN:OUT:GR in dB, for example -6:-3:2.5";
            settings.levels = std::array<float, 3> { (float) numbers[0], (float) numbers[1], (float) numbers[2] };
        }

        if (arguments.has ("tab") && settings.component != "mod")
            return "--tab applies to --component mod only";
        const auto tab = parseSource (arguments.value ("tab", "lfo1"));
        if (! tab.has_value())
            return "--tab must be lfo1, lfo2, env1 or env2 (or 0-3)";
        settings.tab = *tab;

        if (arguments.has ("index") && settings.component != "breakpoints" && settings.component != "envelope")
            return "--index applies to --component breakpoints or envelope only";
        const auto index = arguments.value ("index", "1");
        if (index != "1" && index != "2")
            return "--index must be 1 or 2";
        settings.index = index.getIntValue() - 1;
        if (arguments.has ("page") && settings.component == "filter")
        {
            const auto page = arguments.value ("page");
            if (page != "A" && page != "B")
                return "--page must be A or B for the filter";
            settings.page = page == "B" ? 1 : 0;
        }
        else if (arguments.has ("page"))
        {
            const auto page = arguments.value ("page");
            if (page.length() != 1 || page[0] < '1' || page[0] > '4')
                return "--page must be 1, 2, 3 or 4";
            settings.page = page.getIntValue() - 1;
        }
        if (arguments.has ("playing-step"))
        {
            const auto step = arguments.value ("playing-step");
            if (! step.containsOnly ("0123456789") || step.isEmpty() || step.length() > 2 || step.getIntValue() < 1 || step.getIntValue() > 64)
                return "--playing-step must be a step number from 1 to 64";
            settings.playingStep = step.getIntValue() - 1;
        }
        return {};
    }

    std::unique_ptr<juce::Component> createComponent (const Settings& settings, KarvoAudioProcessor& processor,
                                                      const ControlContext& context)
    {
        if (settings.component == "knob")
        {
            auto knob = std::make_unique<ModulatableKnob> (context, settings.paramId, settings.caption);
            knob->setSize (103, 84);
            return knob;
        }
        if (settings.component == "limiter")
        {
            auto limiter = std::make_unique<LimiterMeterComponent> (context);
            limiter->setSize (LimiterMeterComponent::designWidth, LimiterMeterComponent::designHeight);
            return limiter;
        }
        if (settings.component == "mod")
        {
            auto panel = std::make_unique<ModSourcePanel> (context.parameters, context.published);
            panel->setSize (1070, 208);
            panel->selectTab (settings.tab);
            return panel;
        }
        if (settings.component == "breakpoints" || settings.component == "envelope")
        {
            // The size they are shown at in the modulation panel's display area.
            std::unique_ptr<juce::Component> display;
            if (settings.component == "breakpoints")
                display = std::make_unique<BreakpointEditor> (context.parameters, context.published, settings.index);
            else
                display = std::make_unique<EnvelopeCurveView> (context.parameters, context.published, settings.index);
            display->setSize (1054, 89);
            return display;
        }
        if (settings.component == "steps")
        {
            auto steps = std::make_unique<StepSequencerComponent> (context.parameters, context.published);
            steps->setSize (StepSequencerComponent::designWidth, StepSequencerComponent::designHeight);
            steps->showPage (settings.page);
            return steps;
        }
        if (settings.component == "osc1" || settings.component == "osc2")
        {
            auto panel = std::make_unique<OscillatorPanel> (context, settings.component == "osc1" ? 0 : 1);
            panel->setSize (OscillatorPanel::designWidth, OscillatorPanel::designHeight);
            return panel;
        }
        if (settings.component == "sub")
        {
            auto panel = std::make_unique<SubPanel> (context);
            panel->setSize (SubPanel::designWidth, SubPanel::designHeight);
            return panel;
        }
        if (settings.component == "filter")
        {
            auto panel = std::make_unique<FilterPanel> (context);
            panel->setSize (FilterPanel::designWidth, FilterPanel::designHeight);
            panel->showPage (settings.page);
            return panel;
        }
        if (settings.component == "overlay")
        {
            auto overlay = std::make_unique<OnboardingOverlay>();
            overlay->setSize (1320, 974);
            return overlay;
        }

        // No screens: the frame opens at its content's default scale, the same on every machine.
        auto frame = std::make_unique<ZoomableEditor> (processor, std::make_unique<FramePreview> (context),
                                                       [] { return ZoomableEditor::Screens {}; });
        frame->setScalePercent (settings.scalePercent);
        return frame;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // Written beside the target and moved into place only when complete.
        juce::TemporaryFile temporary (file);
        {
            juce::FileOutputStream stream (temporary.getFile());
            if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
                return false;
            stream.flush();
            if (stream.getStatus().failed())
                return false;
        }
        return temporary.overwriteTargetFileWithTemporary();
    }
}

int runSnapshot (const juce::StringArray& args)
{
    auto options = PatchOptions::declarations();
    for (const auto& option : std::vector<Arguments::Option> { { "component" }, { "size" }, { "scale" }, { "param" }, { "caption" },
                                                               { "route", true, true }, { "source-value", true, true },
                                                               { "levels" }, { "tab" }, { "index" }, { "page" }, { "playing-step" },
                                                               { "output", true, false, "o" } })
        options.push_back (option);

    Arguments arguments;
    if (! arguments.parse (args, options))
        return failUsage (name, arguments.error());

    juce::ScopedJuceInitialiser_GUI juce;
    KarvoAudioProcessor processor;
    Settings settings;
    PatchOptions patch;
    if (auto error = readSettings (arguments, processor, settings); error.isNotEmpty())
        return failUsage (name, error);
    if (auto error = patch.read (arguments, processor); error.isNotEmpty())
        return failUsage (name, error);

    if (juce::String whyRefused; ! patch.applyTo (processor, whyRefused))
        return fail (name, "cannot use " + patch.stateFile.getFullPathName() + " as a preset: " + whyRefused);

    for (const auto& [source, depth] : settings.routes)
    {
        if (! processor.toggleModRoute (source, settings.paramId)) // the preset had this route: make it anew
            processor.toggleModRoute (source, settings.paramId);
        processor.setModRouteDepth (source, settings.paramId, depth);
    }

    // A fresh processor has published nothing; the values shown are the ones asked for.
    PublishedValues published;
    for (const auto& [source, value] : settings.sourceValues)
        published.modSourceValues[(size_t) source] = value;
    if (settings.levels)
    {
        published.inputLevelDb = (*settings.levels)[0];
        published.outputLevelDb = (*settings.levels)[1];
        published.gainReductionDb = (*settings.levels)[2];
    }
    published.isRunning = settings.playingStep >= 0;
    published.currentStep = settings.playingStep;

    SkeuomorphicLookAndFeel lookAndFeel;
    const ControlContext context { processor.getParameterState(), processor, published };
    auto component = createComponent (settings, processor, context);
    component->setLookAndFeel (&lookAndFeel);
    if (settings.size)
        component->setSize (settings.size->getWidth(), settings.size->getHeight());

    ComponentImage::advanceTimers (*component, timerTicks);
    const auto scale = settings.component == "frame" ? 1.0f : (float) settings.scalePercent / 100.0f;
    const auto image = ComponentImage::render (*component, scale, Palette::background);
    component->setLookAndFeel (nullptr);
    component.reset();

    if (! writePng (image, settings.outputFile))
        return fail (name, "cannot write " + settings.outputFile.getFullPathName());

    std::cout << settings.outputFile.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
