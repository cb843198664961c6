#include "EditorCheck.h"
#include "PluginChecks.h"

#include <cstdio>

// winhost: loads the Windows VST3 module through JUCE's hosting classes, as a
// Windows DAW does, and runs the host-level checks that the Linux host tests
// run. Meant for Wine on the build machine and for plain Windows alike.
//
//   orvenq_winhost [--editor] [--expect-scale PERCENT] [--screenshot FILE] MODULE
//
// MODULE is the .vst3 bundle folder or the DLL inside it. With --editor the
// editor is opened as well, which needs a display (xvfb-run under Wine);
// --expect-scale checks that it opens at that percent of its design size.
// Exits 0 when every check passes.

namespace
{
    using PluginChecks::Failures;
    using PluginChecks::Format;

    struct Options
    {
        juce::File module;
        bool editor = false;
        int expectedScalePercent = 0; // 0: any scale the editor may open at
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
            else if (args[i] == "--expect-scale" && i + 1 < args.size() && args[i + 1].containsOnly ("0123456789"))
                options.expectedScalePercent = args[++i].getIntValue();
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

    /** Runs each check on a freshly loaded instance, as the Linux host tests
        do, so that no check sees what an earlier one changed. */
    class Runner
    {
    public:
        using Check = std::function<void (PluginChecks::Loaded&, Failures&)>;

        explicit Runner (std::function<PluginChecks::Loaded()> loadPlugin) : load (std::move (loadPlugin)) {}

        void run (const char* name, const Check& check)
        {
            Failures failures;
            auto loaded = load();

            if (loaded.instance == nullptr)
                failures.lines.add ("could not load the plug-in: " + loaded.error);
            else
                check (loaded, failures);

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
        std::function<PluginChecks::Loaded()> load;
        int passed = 0, failed = 0;
    };

    int runChecks (const Options& options)
    {
        juce::VST3PluginFormat format;
        const auto binary = moduleBinary (options.module).getFullPathName();
        const auto load = [&] { return PluginChecks::load (format, binary, 44100.0, 512); };

        using PluginChecks::Loaded;
        Runner runner (load);
        runner.run ("identity", [] (Loaded& l, Failures& f) { PluginChecks::checkIdentity (l, Format::vst3, f); });
        runner.run ("parameters", [] (Loaded& l, Failures& f) {
            PluginChecks::checkParameterList (*l.instance, Format::vst3, f);
        });
        runner.run ("programs", [] (Loaded& l, Failures& f) { PluginChecks::checkPrograms (*l.instance, f); });
        runner.run ("silence without notes", [] (Loaded& l, Failures& f) {
            PluginChecks::checkSilenceWithoutNotes (*l.instance, f);
        });
        runner.run ("state round trip", [&] (Loaded& l, Failures& f) {
            PluginChecks::checkStateRoundTrip (*l.instance, [&] { return load().instance; }, f);
        });
        runner.run ("finite output", [] (Loaded& l, Failures& f) { PluginChecks::checkFiniteOutput (*l.instance, f); });
        runner.run ("note pitch and decay", [] (Loaded& l, Failures& f) {
            PluginChecks::checkNotePitchAndDecay (*l.instance, f);
        });
        runner.run ("pattern on the step grid", [] (Loaded& l, Failures& f) {
            PluginChecks::checkPatternOnTheStepGrid (*l.instance, f);
        });

        if (options.editor)
            runner.run ("editor", [&] (Loaded& l, Failures& f) {
                EditorCheck::check (*l.instance, options.expectedScalePercent, options.screenshot, f);
            });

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
        std::fprintf (stderr, "usage: orvenq_winhost [--editor] [--expect-scale PERCENT] [--screenshot FILE] MODULE.vst3\n");
        return 2;
    }

    // Plug-in hosting needs JUCE's message manager, as in a DAW.
    juce::ScopedJuceInitialiser_GUI juce;
    return runChecks (options);
}
