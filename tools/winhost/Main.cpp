#include "EditorCheck.h"
#include "PluginChecks.h"

#include <cstdio>

// winhost: loads the Windows VST3 module through JUCE's hosting classes, as a
// Windows DAW does, and runs the host-level checks that the Linux host tests
// run. Meant for Wine on the build machine and for plain Windows alike.
//
//   winhost [--editor] [--screenshot FILE] MODULE
//
// MODULE is the .vst3 bundle folder or the DLL inside it. With --editor the
// editor is opened as well, which needs a display (xvfb-run under Wine).
// Exits 0 when every check passes.

namespace
{
    using PluginChecks::Failures;
    using PluginChecks::Format;

    struct Options
    {
        juce::File module;
        bool editor = false;
        juce::File screenshot;
    };

    /** JUCE 7's Windows VST3 hosting opens the DLL, not the bundle folder. */
    juce::File moduleBinary (const juce::File& module)
    {
        if (! module.isDirectory())
            return module;

        return module.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (module.getFileName());
    }

    bool parse (const juce::StringArray& args, Options& options)
    {
        for (int i = 0; i < args.size(); ++i)
        {
            if (args[i] == "--editor")
                options.editor = true;
            else if (args[i] == "--screenshot" && i + 1 < args.size())
                options.screenshot = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (! args[i].startsWith ("--") && options.module == juce::File())
                options.module = juce::File::getCurrentWorkingDirectory().getChildFile (args[i]);
            else
                return false;
        }

        if (options.screenshot == juce::File())
            options.screenshot = juce::File::getCurrentWorkingDirectory().getChildFile ("winhost-editor.png");

        return options.module != juce::File();
    }

    class Runner
    {
    public:
        void run (const char* name, const std::function<void (Failures&)>& check)
        {
            Failures failures;
            check (failures);

            if (failures.empty())
            {
                ++passed;
                std::printf ("PASS %s\n", name);
            }
            else
            {
                ++failed;
                std::printf ("FAIL %s\n", name);
                for (const auto& line : failures.lines)
                    std::printf ("     %s\n", line.toRawUTF8());
            }
            std::fflush (stdout);
        }

        int finish() const
        {
            std::printf ("%d passed, %d failed\n", passed, failed);
            return failed == 0 ? 0 : 1;
        }

    private:
        int passed = 0, failed = 0;
    };

    int runChecks (const Options& options)
    {
        juce::VST3PluginFormat format;
        const auto binary = moduleBinary (options.module).getFullPathName();
        const auto load = [&] { return PluginChecks::load (format, binary, 44100.0, 512); };

        auto loaded = load();
        if (loaded.instance == nullptr)
        {
            std::printf ("FAIL load %s: %s\n0 passed, 1 failed\n", binary.toRawUTF8(), loaded.error.toRawUTF8());
            return 1;
        }

        auto& plugin = *loaded.instance;
        Runner runner;
        runner.run ("identity", [&] (Failures& f) { PluginChecks::checkIdentity (loaded, Format::vst3, f); });
        runner.run ("parameters", [&] (Failures& f) { PluginChecks::checkParameterList (plugin, Format::vst3, f); });
        runner.run ("programs", [&] (Failures& f) { PluginChecks::checkPrograms (plugin, f); });
        runner.run ("silence without notes", [&] (Failures& f) { PluginChecks::checkSilenceWithoutNotes (plugin, f); });
        runner.run ("state round trip", [&] (Failures& f) {
            PluginChecks::checkStateRoundTrip (plugin, [&] { return load().instance; }, f);
        });
        runner.run ("finite output", [&] (Failures& f) { PluginChecks::checkFiniteOutput (plugin, f); });

        if (options.editor)
            runner.run ("editor", [&] (Failures& f) { EditorCheck::check (plugin, options.screenshot, f); });

        return runner.finish();
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    Options options;
    if (! parse (args, options))
    {
        std::fprintf (stderr, "usage: winhost [--editor] [--screenshot FILE] MODULE.vst3\n");
        return 2;
    }

    // Plug-in hosting needs JUCE's message manager, as in a DAW.
    juce::ScopedJuceInitialiser_GUI juce;
    return runChecks (options);
}
