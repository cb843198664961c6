#include "Arguments.h"
#include "Command.h"
#include "FactoryPresetLookup.h"
#include "Interruption.h"
#include "StagedOutput.h"
#include "TerminalText.h"

#include "state/PresetLibrary.h"


// orvenq presets: the factory presets and the user's custom library.
//   list          genre and name of every factory preset, then the custom presets
//   export DIR    every factory preset as "<name>.karvopreset", byte for byte the
//                 state of a fresh instance after that preset was applied

namespace
{
    constexpr const char* presetsCommand = "presets";

    int list()
    {
        KarvoAudioProcessor processor;
        std::cout << "genre\tname\n";
        for (auto& preset : processor.getFactoryPresets())
            std::cout << preset.genre << '\t' << preset.name << '\n';

        // File names from the file system: escaped, and what is left out is named.
        juce::StringArray skipped;
        for (auto& custom : PresetLibrary::listCustomPresets (&skipped))
            std::cout << "Custom\t" << TerminalText::escape (custom) << '\n';
        for (auto& entry : skipped)
            std::cerr << "orvenq presets: not listed: " << TerminalText::escape (entry) << '\n';
        return 0;
    }

    /** Every file is written to a temporary first and all are moved into place
        at the end, so an interrupted or failed export leaves the folder as it was. */
    int exportAll (const juce::String& directory)
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (directory);
        if (! folder.createDirectory())
            return fail (presetsCommand, "cannot create folder " + folder.getFullPathName());

        StagedOutput output;
        juce::StringArray written;
        const auto count = KarvoAudioProcessor().getFactoryPresets().size();
        for (size_t i = 0; i < count; ++i)
        {
            if (Interruption::requested())
                return Interruption::report (presetsCommand);

            KarvoAudioProcessor processor;
            const auto& preset = processor.getFactoryPresets()[i];
            processor.applyPatch (preset);

            const auto file = folder.getChildFile (preset.name + ".karvopreset");
            if (const auto reason = StagedOutput::whyNotWritable (file); reason.isNotEmpty())
                return fail (presetsCommand, "cannot write " + file.getFullPathName() + ": " + reason);
            if (const auto saved = processor.saveStateToFile (output.add (file)); saved.failed())
                return fail (presetsCommand, "cannot write " + file.getFullPathName() + ": " + saved.getErrorMessage());
            written.add (file.getFullPathName());
        }

        if (Interruption::requested())
            return Interruption::report (presetsCommand);
        if (! output.commit())
            return fail (presetsCommand, "cannot write the presets into " + folder.getFullPathName());

        for (const auto& path : written)
            std::cout << path << '\n';
        return 0;
    }
}

int runPresets (const juce::StringArray& args)
{
    Arguments arguments;
    if (! arguments.parse (args, {}))
        return failUsage (presetsCommand, arguments.error());

    const auto& words = arguments.positional();
    juce::ScopedJuceInitialiser_GUI juce;
    Interruption::install();

    if (words.size() == 1 && words[0] == "list")
        return list();
    if (words.size() == 2 && words[0] == "export")
        return exportAll (words[1]);

    return failUsage (presetsCommand, words.isEmpty() ? juce::String ("a subcommand is needed: list or export DIR")
                                            : "unknown use '" + words.joinIntoString (" ") + "'");
}
