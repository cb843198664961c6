/*
 * Reads the options of orvenq snapshot into SnapshotSettings and refuses any option given for a
 * component it does not apply to. read() first fixes the component, because the options that
 * follow are checked against it. It then takes the output path, size and scale, the knob's
 * parameter, routes and source values, and the limiter levels. It hands the tab, index, page and
 * playing step to readPanelOptions(). The two helpers here turn a source name or digit into 0..3
 * and parse repeated SOURCE:NUMBER options. Defaults such as the parameter, tab and index are
 * filled in even when their component does not use them.
 */
#include "SnapshotSettings.h"

#include "PatchOptions.h"

namespace
{
    /** "0".."3" or the names lfo1, lfo2, env1, env2. */
    std::optional<int> parseSource (const juce::String& text)
    {
        // The list order fixes the numbers: lfo1 is 0, lfo2 is 1, env1 is 2 and env2 is 3. The
        // text is trimmed and lowercased first, so " LFO2 " gives 1.
        const juce::StringArray names { "lfo1", "lfo2", "env1", "env2" };
        const auto word = text.trim().toLowerCase();
        if (names.contains (word))
            return names.indexOf (word);
        // Only a single digit from '0' to '3' counts, so "03" and "4" are refused.
        if (word.length() == 1 && word[0] >= '0' && word[0] <= '3')
            return word.getIntValue();
        return std::nullopt;
    }

    /** SOURCE:NUMBER pairs, the number within -1..1. */
    juce::String readSourcePairs (const juce::StringArray& texts, const char* option, std::vector<std::pair<int, float>>& pairs)
    {
        for (const auto& text : texts)
        {
            // Without a colon, the whole text would be taken as the source, so the containsChar
            // check below is what rejects "lfo1".
            const auto source = parseSource (text.upToFirstOccurrenceOf (":", false, false));
            double number = 0.0;
            // The bound is inclusive, so "env1:-1" passes and "env1:1.01" fails. The first bad
            // text ends the read.
            if (! text.containsChar (':') || ! source.has_value()
                || ! parseNumber (text.fromFirstOccurrenceOf (":", false, false), number) || std::abs (number) > 1.0)
                return juce::String ("--") + option + " " + text + ": expected SOURCE:NUMBER, SOURCE 0-3 or lfo1, lfo2, env1, env2, NUMBER within -1..1";
            // Duplicates are found by number, so "lfo1:0.5" together with "0:0.2" counts as giving
            // source 0 twice.
            for (const auto& pair : pairs)
                if (pair.first == *source)
                    return juce::String ("--") + option + ": source " + juce::String (*source) + " given twice";
            pairs.emplace_back (*source, (float) number);
        }
        return {};
    }

    /** --overlay and --layout-json: the whole editor's own options. */
    juce::String readWholeEditorOptions (const Arguments& arguments, SnapshotSettings& settings)
    {
        // This runs after settings.component has been stored, and each option given is refused
        // unless isWholeEditor() holds.
        for (const auto* option : { "overlay", "layout-json" })
            if (arguments.has (option) && ! settings.isWholeEditor())
                return juce::String ("--") + option + " applies to the whole editor only (no --component)";

        settings.overlay = arguments.has ("overlay");
        if (arguments.has ("layout-json"))
            settings.layoutFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("layout-json"));
        return {};
    }
}

std::vector<Arguments::Option> SnapshotSettings::declarations()
{
    // "route" and "source-value" are declared differently from the rest, because read() collects
    // every value they were given.
    return { { "component" }, { "size" }, { "scale" }, { "param" }, { "caption" },
             { "route", true, true }, { "source-value", true, true }, { "levels" }, { "tab" }, { "index" },
             { "page" }, { "playing-step" }, { "overlay", false }, { "layout-json" }, { "output", true, false, "o" } };
}

juce::String SnapshotSettings::read (const Arguments& arguments, KarvoAudioProcessor& processor)
{
    auto& settings = *this;
    if (! arguments.positional().isEmpty())
        return "unexpected argument '" + arguments.positional()[0] + "'";

    settings.component = arguments.value ("component");
    // An absent --component skips the check, leaving the stored text as whatever value() returns
    // for a missing option.
    if (arguments.has ("component")
        && ! juce::StringArray { "knob", "limiter", "overlay", "frame", "mod", "breakpoints", "envelope", "steps",
                                 "osc1", "osc2", "sub", "filter" }.contains (settings.component))
        return "--component must be knob, limiter, overlay, frame, mod, breakpoints, envelope, steps, osc1, osc2, sub or filter";

    if (const auto error = readWholeEditorOptions (arguments, settings); error.isNotEmpty())
        return error;

    if (! arguments.has ("output"))
        return "an output file is needed (-o OUT.png)";
    settings.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("output"));

    if (arguments.has ("size"))
    {
        const auto text = arguments.value ("size");
        // The split ignores case, so "800X600" gives 800 and 600. Text without an "x" leaves the
        // height empty and is refused.
        const auto width = text.upToFirstOccurrenceOf ("x", false, true), height = text.fromFirstOccurrenceOf ("x", false, true);
        // The four-digit limit is checked alongside the 4096 cap, so a long run of digits is
        // refused however large its value.
        if (! width.containsOnly ("0123456789") || ! height.containsOnly ("0123456789") || width.isEmpty() || height.isEmpty()
            || width.length() > 4 || height.length() > 4 || width.getIntValue() > 4096 || height.getIntValue() > 4096)
            return "--size must be WIDTHxHEIGHT in pixels, each at most 4096";
        // The rectangle sits at the origin, and only its width and height are used later.
        settings.size = juce::Rectangle<int> (width.getIntValue(), height.getIntValue());
    }

    // The whole editor and the frame are drawn as the window shows them, at the scales it takes.
    const bool isWindow = settings.isWholeEditor() || settings.component == "frame";
    const auto scale = arguments.value ("scale", "100");
    // For example, "--scale 250" is accepted for a knob, which allows 10..400, but refused for the
    // whole editor, which allows 40..200. Without the option, "100" is checked.
    const int lowest = isWindow ? 40 : 10, highest = isWindow ? 200 : 400;
    if (! scale.containsOnly ("0123456789") || scale.isEmpty() || scale.length() > 3
        || scale.getIntValue() < lowest || scale.getIntValue() > highest)
        return "--scale must be a whole percent between " + juce::String (lowest) + " and " + juce::String (highest);
    settings.scalePercent = scale.getIntValue();

    const bool isKnob = settings.component == "knob";
    // These checks run before any of the option values are parsed, so a misplaced option is
    // reported even when its value is also wrong.
    for (const auto* knobOption : { "param", "caption", "route", "source-value" })
        if (arguments.has (knobOption) && ! isKnob)
            return juce::String ("--") + knobOption + " applies to --component knob only";
    if (arguments.has ("levels") && settings.component != "limiter")
        return "--levels applies to --component limiter only";
    if (arguments.has ("playing-step") && settings.component != "steps" && ! settings.isWholeEditor())
        return "--playing-step applies to the whole editor or --component steps only";
    if (arguments.has ("page") && settings.component != "steps" && settings.component != "filter")
        return "--page applies to --component steps or filter only";

    // The parameter is looked up even when no knob is drawn, so the default filterACutoff must
    // exist in the processor's parameter state.
    settings.paramId = arguments.value ("param", "filterACutoff");
    const auto* parameter = processor.getParameterState().getParameter (settings.paramId);
    if (parameter == nullptr)
        return "--param: unknown parameter '" + settings.paramId + "' (see 'orvenq params')";
    // The default caption is the parameter's name, at most 64 characters long.
    settings.caption = arguments.value ("caption", parameter->getName (64));

    // Routes are checked first, so when both lists are wrong, the route error is the one returned.
    if (const auto error = readSourcePairs (arguments.values ("route"), "route", settings.routes); error.isNotEmpty())
        return error;
    if (const auto error = readSourcePairs (arguments.values ("source-value"), "source-value", settings.sourceValues); error.isNotEmpty())
        return error;

    if (arguments.has ("levels"))
    {
        // "-6:-3:2.5" splits into three parts, which are stored in the order input, output, gain
        // reduction.
        auto parts = juce::StringArray::fromTokens (arguments.value ("levels"), ":", {});
        std::array<double, 3> numbers {};
        if (parts.size() != 3 || ! parseNumber (parts[0], numbers[0]) || ! parseNumber (parts[1], numbers[1]) || ! parseNumber (parts[2], numbers[2]))
            return "--levels must be IN:OUT:GR in dB, for example -6:-3:2.5";
        settings.levels = std::array<float, 3> { (float) numbers[0], (float) numbers[1], (float) numbers[2] };
    }

    // The remaining panel options are checked last, and their result is the result of read().
    return readPanelOptions (arguments);
}

juce::String SnapshotSettings::readPanelOptions (const Arguments& arguments)
{
    auto& settings = *this;
    if (arguments.has ("tab") && settings.component != "mod")
        return "--tab applies to --component mod only";
    // Without --tab, "lfo1" is parsed, so tab holds 0 for every component.
    const auto chosenTab = parseSource (arguments.value ("tab", "lfo1"));
    if (! chosenTab.has_value())
        return "--tab must be lfo1, lfo2, env1 or env2 (or 0-3)";
    settings.tab = *chosenTab;

    if (arguments.has ("index") && settings.component != "breakpoints" && settings.component != "envelope")
        return "--index applies to --component breakpoints or envelope only";
    // Only the exact texts "1" and "2" are accepted, and they become index 0 and 1.
    const auto indexText = arguments.value ("index", "1");
    if (indexText != "1" && indexText != "2")
        return "--index must be 1 or 2";
    settings.index = indexText.getIntValue() - 1;
    // The meaning of --page depends on the component. The filter takes "A" or "B", case-sensitive,
    // while steps take 1..4. Both are stored 0-based.
    if (arguments.has ("page") && settings.component == "filter")
    {
        const auto pageText = arguments.value ("page");
        if (pageText != "A" && pageText != "B")
            return "--page must be A or B for the filter";
        settings.page = pageText == "B" ? 1 : 0;
    }
    else if (arguments.has ("page"))
    {
        const auto pageText = arguments.value ("page");
        if (pageText.length() != 1 || pageText[0] < '1' || pageText[0] > '4')
            return "--page must be 1, 2, 3 or 4";
        settings.page = pageText.getIntValue() - 1;
    }
    if (arguments.has ("playing-step"))
    {
        const auto step = arguments.value ("playing-step");
        // At most two digits and the range 1..64 are required, and the value is stored 0-based, so
        // "--playing-step 1" becomes 0. Without the option, playingStep is not set here.
        if (! step.containsOnly ("0123456789") || step.isEmpty() || step.length() > 2 || step.getIntValue() < 1 || step.getIntValue() > 64)
            return "--playing-step must be a step number from 1 to 64";
        settings.playingStep = step.getIntValue() - 1;
    }
    return {};
}
