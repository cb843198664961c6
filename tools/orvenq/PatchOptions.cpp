/*
 * Reads --preset, --state and --set into a PatchOptions and later applies them to a processor in a
 * fixed order. read checks everything it can before anything changes: the two sources exclude each
 * other, a preset must be found by name, and each --set must name a known parameter with a number,
 * which is clamped into the parameter's range with a warning. applyTo then loads the state file,
 * applies the preset, sets the collected values and resyncs the mod routes. The state file is
 * opened only in applyTo, so an unusable file is reported there. parseNumber and parseInteger are
 * strict whole-word parsers that other commands share.
 */
#include "PatchOptions.h"

#include "FactoryPresetLookup.h"

#include "presets/ApplyPatch.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

std::vector<Arguments::Option> PatchOptions::declarations()
{
    // --set is read later through values(), as a list of id=value words.
    return { { "preset" }, { "state" }, { "set", true, true } };
}

bool parseNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    // The character filter refuses words that strtod would accept, such as "inf", "nan" or "0x10".
    // Because it checks characters only, "1-2" still passes here and is caught by the end check
    // below.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return false;

    // The whole word must be the number: "1-2" is not 1. The tool never sets
    // a locale, so the decimal point is '.'.
    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    result = std::strtod (utf8.c_str(), &end);
    // The end pointer must reach the last byte, and the result must be finite: "1e999" overflows
    // to infinity and is refused.
    return end == utf8.c_str() + utf8.size() && std::isfinite (result);
}

bool parseInteger (const juce::String& text, juce::int64& result)
{
    const auto utf8 = text.trim().toStdString();
    // An empty word, or one that does not end in a digit such as "12k" or "-", is refused before
    // strtoll runs.
    if (utf8.empty() || ! (std::isdigit ((unsigned char) utf8.back())))
        return false;

    // strtoll sets ERANGE on overflow but never clears errno, so errno is reset first. That way
    // "9223372036854775808" is refused on its own and not because of an earlier error.
    errno = 0;
    char* end = nullptr;
    result = std::strtoll (utf8.c_str(), &end, 10);
    // The character check also refuses a leading "+", so "+5" fails even though strtoll would read
    // it.
    return errno == 0 && end == utf8.c_str() + utf8.size() && juce::String (utf8).containsOnly ("-0123456789");
}

juce::String PatchOptions::read (const Arguments& arguments, KarvoAudioProcessor& processor)
{
    // Errors come back as text for the user. An empty result means every option was accepted.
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
        // Without "=", upToFirstOccurrenceOf returns the whole word, so "--set cutoff" is reported
        // as the unknown parameter 'cutoff'.
        if (! assignment.containsChar ('=') || processor.getParameterState().getParameter (id) == nullptr)
            return "--set " + assignment + ": unknown parameter '" + id + "' (see 'orvenq params')";
        if (! parseNumber (text, number))
            return "--set " + assignment + ": not a number: '" + text + "'";

        // Clamped here, in double, and said: the parameter would clamp silently,
        // and a value beyond float's range would not even reach it as a number.
        const auto& range = processor.getParameterState().getParameter (id)->getNormalisableRange();
        // Worked case: with a range of 0..1, "--set x=1.5" stores 1 and prints a clamping warning.
        // The comparison is done in double, so a value of 1e300 is clamped before it is cast to
        // float.
        const auto legal = juce::jlimit ((double) range.start, (double) range.end, number);
        if (legal != number)
            std::cerr << "orvenq: --set " << assignment << ": out of range, clamped to " << legal << "\n";
        values.emplace_back (id, (float) legal);
    }
    return {};
}

bool PatchOptions::applyTo (KarvoAudioProcessor& processor, juce::String& whyRefused) const
{
    // A default-constructed File means no --state was given.
    if (stateFile != juce::File())
        if (const auto loaded = processor.loadStateFromFile (stateFile); loaded.failed())
        {
            whyRefused = loaded.getErrorMessage();
            return false;
        }
    // Order matters: the state file first, then the preset, then the --set values, so --set
    // overrides both.
    if (preset != nullptr)
        processor.applyPatch (*preset);

    for (const auto& [id, value] : values)
        setPlainValue (*processor.getParameterState().getParameter (id), value);
    // Runs after every value has been set, so routes depend on the final slot values and not on
    // intermediate ones.
    processor.syncModRoutesFromParameters();
    return true;
}
