/*
 * Invents a patch in a chosen genre's style and saves it as a preset file. The command line is
 * checked first: no positional words are allowed and -o is required. Then the genre (default "Acid
 * House") and the mode (default both) are resolved. An optional --seed is handed to the processor,
 * and an optional --from file is loaded as the starting state. randomize then runs once, and the
 * result is saved. Every check that needs only the command line comes before any file is read or
 * written.
 */
#include "Arguments.h"
#include "Command.h"
#include "FactoryPresetLookup.h"
#include "PatchOptions.h"
#include "StagedOutput.h"

#include "presets/RandomizeMode.h"

#include <optional>

// orvenq randomize: invents a patch and pattern in a genre's style, the way the
// editor's randomize button does, and saves it as a preset file.

namespace
{
    constexpr const char* randomizeCommand = "randomize";

    // Matching is case-sensitive, so any other word, including "Both", gives nullopt.
    std::optional<RandomizeMode> parseMode (const juce::String& mode)
    {
        if (mode == "melody") return RandomizeMode::melody;
        if (mode == "rhythm") return RandomizeMode::rhythm;
        if (mode == "both") return RandomizeMode::both;
        return std::nullopt;
    }
}

int runRandomize (const juce::StringArray& args)
{
    Arguments arguments;
    if (! arguments.parse (args, { { "genre" }, { "mode" }, { "from" }, { "seed" }, { "output", true, false, "o" } }))
        return failUsage (randomizeCommand, arguments.error());
    if (! arguments.positional().isEmpty())
        return failUsage (randomizeCommand, "unexpected argument '" + arguments.positional()[0] + "'");
    if (! arguments.has ("output"))
        return failUsage (randomizeCommand, "an output file is needed (-o OUT.karvopreset)");

    juce::ScopedJuceInitialiser_GUI juce;
    KarvoAudioProcessor processor;

    // A negative result means the genre name is unknown, and the error then lists the valid names.
    const int genre = FactoryPresetLookup::findGenre (processor, arguments.value ("genre", "Acid House"));
    if (genre < 0)
        return failUsage (randomizeCommand, "unknown genre; choose one of " + FactoryPresetLookup::genreNames (processor));

    const auto mode = parseMode (arguments.value ("mode", "both"));
    if (! mode.has_value())
        return failUsage (randomizeCommand, "--mode must be melody, rhythm or both");

    if (arguments.has ("seed"))
    {
        juce::int64 seed = 0;
        // Only a whole number is accepted: "42" passes, while "4.2" or "+4" is refused.
        if (! parseInteger (arguments.value ("seed"), seed))
            return failUsage (randomizeCommand, "not a number: --seed " + arguments.value ("seed") + " (a whole number is needed)");
        // The seed is given to the processor before --from is loaded and before randomize runs.
        processor.seedRandomizer (seed);
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    if (arguments.has ("from"))
    {
        const auto source = cwd.getChildFile (arguments.value ("from"));
        // The loaded state is the starting point that randomize works from.
        if (const auto loaded = processor.loadStateFromFile (source); loaded.failed())
            return fail (randomizeCommand, "cannot use " + source.getFullPathName() + " as a preset: " + loaded.getErrorMessage());
    }

    processor.randomize (*mode, 1.0f, genre);

    const auto output = cwd.getChildFile (arguments.value ("output"));
    // Writability is checked only after randomizing. saveStateToFile then writes to the target
    // directly.
    if (const auto reason = StagedOutput::whyNotWritable (output); reason.isNotEmpty())
        return fail (randomizeCommand, "cannot write " + output.getFullPathName() + ": " + reason);
    if (const auto saved = processor.saveStateToFile (output); saved.failed())
        return fail (randomizeCommand, "cannot write " + output.getFullPathName() + ": " + saved.getErrorMessage());

    std::cout << output.getFullPathName() << '\n';
    return 0;
}
