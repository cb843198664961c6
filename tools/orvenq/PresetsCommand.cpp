#include "Arguments.h"
#include "Command.h"
#include "FactoryPresetLookup.h"


// orvenq presets: the factory presets and the user's custom library.
//   list          genre and name of every factory preset, then the custom presets
//   export DIR    every factory preset as "<name>.karvopreset", byte for byte the
//                 state of a fresh instance after that preset was applied

namespace
{
    constexpr const char* name = "presets";

    int list()
    {
        KarvoAudioProcessor processor;
        std::cout << "genre\tname\n";
        for (auto& preset : processor.getFactoryPresets())
            std::cout << preset.genre << '\t' << preset.name << '\n';

        for (auto& custom : processor.listCustomPresets())
            std::cout << "Custom\t" << custom << '\n';
        return 0;
    }

    int exportAll (const juce::String& directory)
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (directory);
        if (! folder.createDirectory())
            return fail (name, "cannot create folder " + folder.getFullPathName());

        const auto count = KarvoAudioProcessor().getFactoryPresets().size();
        for (size_t i = 0; i < count; ++i)
        {
            KarvoAudioProcessor processor;
            const auto& preset = processor.getFactoryPresets()[i];
            processor.applyPatch (preset);

            const auto file = folder.getChildFile (preset.name + ".karvopreset");
            if (! processor.saveStateToFile (file))
                return fail (name, "cannot write " + file.getFullPathName());
            std::cout << file.getFullPathName() << '\n';
        }
        return 0;
    }
}

int runPresets (const juce::StringArray& args)
{
    Arguments arguments;
    if (! arguments.parse (args, {}))
        return failUsage (name, arguments.error());

    const auto& words = arguments.positional();
    juce::ScopedJuceInitialiser_GUI juce;

    if (words.size() == 1 && words[0] == "list")
        return list();
    if (words.size() == 2 && words[0] == "export")
        return exportAll (words[1]);

    return failUsage (name, words.isEmpty() ? juce::String ("a subcommand is needed: list or export DIR")
                                            : "unknown use '" + words.joinIntoString (" ") + "'");
}
