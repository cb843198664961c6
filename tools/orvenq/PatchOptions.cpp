#include "PatchOptions.h"

#include "FactoryPresetLookup.h"

#include "presets/ApplyPatch.h"

std::vector<Arguments::Option> PatchOptions::declarations()
{
    return { { "preset" }, { "state" }, { "set", true, true } };
}

bool parseNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return false;
    result = trimmed.getDoubleValue();
    return std::isfinite (result);
}

juce::String PatchOptions::read (const Arguments& arguments, KarvoAudioProcessor& processor)
{
    if (arguments.has ("preset") && arguments.has ("state"))
        return "--preset and --state cannot be combined";

    if (arguments.has ("state"))
        stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("state"));

    if (arguments.has ("preset"))
    {
        preset = FactoryPresetLookup::findPreset (processor, arguments.value ("preset"));
        if (preset == nullptr)
            return "unknown factory preset '" + arguments.value ("preset") + "' (see 'orvenq presets list')";
    }

    for (const auto& assignment : arguments.values ("set"))
    {
        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto text = assignment.fromFirstOccurrenceOf ("=", false, false);
        double number = 0.0;
        if (! assignment.containsChar ('=') || processor.getParameterState().getParameter (id) == nullptr)
            return "--set " + assignment + ": unknown parameter '" + id + "' (see 'orvenq params')";
        if (! parseNumber (text, number))
            return "--set " + assignment + ": '" + text + "' is not a number";
        values.emplace_back (id, (float) number);
    }
    return {};
}

bool PatchOptions::applyTo (KarvoAudioProcessor& processor, juce::String& whyRefused) const
{
    if (stateFile != juce::File() && ! processor.loadStateFromFile (stateFile, whyRefused))
        return false;
    if (preset != nullptr)
        processor.applyPatch (*preset);

    for (const auto& [id, value] : values)
        setPlainValue (*processor.getParameterState().getParameter (id), value);
    processor.syncModRoutesFromParameters();
    return true;
}
