/*
 * Implements the three uses of the pattern subcommand. runPattern declares the shared patch
 * options plus --bars, --tempo and -o, then dispatches on the first positional word. export and
 * import need -o, and show prints to standard output. readSource builds the patch inside a
 * Source's processor: it reads the options, checks --bars and --tempo, and only then applies the
 * patch. export, import and show all start from it, except "show FILE", which reads a MIDI file
 * and ignores the patch. Each output target is checked for writability before it is written.
 * Export writes through StagedOutput, and import through the processor's own save.
 */
#include "Arguments.h"
#include "Command.h"
#include "PatchOptions.h"
#include "StagedOutput.h"

#include "plugin/PatternClip.h"
#include "presets/PatternParameters.h"

// orvenq pattern: the pattern of a preset or state as a MIDI file (export),
// as a table of its notes (show), and a MIDI clip made into a pattern (import).

namespace
{
    constexpr const char* patternCommand = "pattern";
    // Upper limit for --bars. The value is checked as int64 before it is narrowed to int, so a
    // huge value cannot wrap around.
    constexpr juce::int64 mostBars = 1000;
    constexpr double fastestTempo = 999.0;

    // Indexed with note % 12 in printNotes, which gives 0..11 for note numbers 0 and up.
    const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    struct Source
    {
        KarvoAudioProcessor processor;
        // bars stays 0 when --bars is absent, and show then plays one pass of the pattern. tempo
        // likewise stays 0 when --tempo is absent.
        int bars = 0;
        double tempo = 0.0;
        juce::String error;
    };

    /** Reads --preset/--state/--set, --bars and --tempo into the source's processor; false on a mistake, said in error. */
    bool readSource (const Arguments& arguments, Source& source)
    {
        PatchOptions patch;
        // patch.read only reads the options and looks up names. The processor changes only in
        // applyTo at the end, after --bars and --tempo have also been checked.
        if (source.error = patch.read (arguments, source.processor); source.error.isNotEmpty())
            return false;

        juce::int64 bars = 0;
        // The check is skipped when --bars is absent, which leaves bars at 0.
        if (arguments.has ("bars") && (! parseInteger (arguments.value ("bars"), bars) || bars < 1 || bars > mostBars))
        {
            source.error = "--bars must be a whole number from 1 to " + juce::String (mostBars);
            return false;
        }
        // The narrowing cannot overflow, because the value is 0 or within 1..1000.
        source.bars = (int) bars;

        // parseNumber already refuses non-finite values, and this adds the range check: 120
        // passes, while 0 or 1000 is refused.
        if (arguments.has ("tempo") && (! parseNumber (arguments.value ("tempo"), source.tempo)
                                        || source.tempo <= 0.0 || source.tempo > fastestTempo))
        {
            source.error = "--tempo must be a number of beats per minute above 0 and up to " + juce::String (fastestTempo);
            return false;
        }

        juce::String whyRefused;
        if (! patch.applyTo (source.processor, whyRefused))
        {
            source.error = "cannot use " + patch.stateFile.getFullPathName() + " as a preset: " + whyRefused;
            return false;
        }
        return true;
    }

    juce::String trackName (const Arguments& arguments)
    {
        // Name given to the exported MIDI track: the trimmed preset name, otherwise the state
        // file's name without its extension, otherwise a fixed title.
        if (arguments.has ("preset"))
            return arguments.value ("preset").trim();
        if (arguments.has ("state"))
            return juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("state")).getFileNameWithoutExtension();
        return "ORVEN-Q pattern";
    }

    juce::File outputFile (const Arguments& arguments)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("output"));
    }

    int exportFile (const Arguments& arguments)
    {
        Source source;
        if (! readSource (arguments, source))
            return failUsage (patternCommand, source.error);

        const auto target = outputFile (arguments);
        // The target is checked before the clip is built, so an unwritable path fails before any
        // work is done.
        if (const auto reason = StagedOutput::whyNotWritable (target); reason.isNotEmpty())
            return fail (patternCommand, "cannot write " + target.getFullPathName() + ": " + reason);

        const auto bytes = PatternClip::toMidiFile (source.processor.getParameterState(), source.bars, source.tempo,
                                                    trackName (arguments));
        StagedOutput output;
        // The bytes go to the staged file that add returns, and they reach the target only when
        // commit succeeds.
        if (! output.add (target).replaceWithData (bytes.getData(), bytes.getSize()) || ! output.commit())
            return fail (patternCommand, "cannot write " + target.getFullPathName());

        std::cout << target.getFullPathName() << '\n';
        return 0;
    }

    void printNotes (const std::vector<PatternNote>& notes)
    {
        // The octave is note / 12 - 1, so 60 prints as C4 and 69 as A4.
        std::cout << "# " << PatternMidiFile::ticksPerQuarterNote << " ticks per quarter note; note names with middle C (60) as C4\n"
                  << "start\tlength\tnote\tname\tvelocity\n";
        for (const auto& note : notes)
        {
            // The length is taken as the difference between the converted end and the converted
            // start. A note ending exactly where the next one starts therefore prints a start +
            // length equal to that next start.
            const int start = PatternMidiFile::toTicks (note.start);
            std::cout << start << '\t' << PatternMidiFile::toTicks (note.start + note.length) - start << '\t' << note.note << '\t'
                      << noteNames[note.note % 12] << note.note / 12 - 1 << '\t' << note.velocity << '\n';
        }
    }

    int show (const Arguments& arguments)
    {
        // Two positional words mean "show FILE": the clip is printed as the file holds it, so
        // patch options are refused.
        if (arguments.positional().size() == 2)
        {
            if (arguments.has ("preset") || arguments.has ("state") || arguments.has ("set") || arguments.has ("bars"))
                return failUsage (patternCommand, "a MIDI file is shown as it is: no --preset, --state, --set or --bars");

            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.positional()[1]);
            PatternMidiFile::Clip clip;
            if (const auto read = PatternClip::readFile (file, clip); read.failed())
                return fail (patternCommand, "cannot read " + file.getFullPathName() + ": " + read.getErrorMessage());
            printNotes (clip.notes);
            return 0;
        }

        Source source;
        if (! readSource (arguments, source))
            return failUsage (patternCommand, source.error);

        const auto pattern = PatternParameters::read (source.processor.getParameterState());
        // The span is in beats at four per bar, so --bars 2 gives 8. Without --bars, the span is
        // one pass of the pattern.
        const double span = source.bars > 0 ? 4.0 * source.bars : PatternNotes::passLength (pattern);
        printNotes (PatternNotes::play (pattern, span));
        return 0;
    }

    int import (const Arguments& arguments)
    {
        // Needs exactly the words "import FILE".
        if (arguments.positional().size() != 2)
            return failUsage (patternCommand, "import needs one MIDI file");
        // Only --state, --set and -o are accepted. The state file is the patch that the clip is
        // imported into.
        if (arguments.has ("preset") || arguments.has ("bars") || arguments.has ("tempo"))
            return failUsage (patternCommand, "import takes --state and --set only");

        Source source;
        if (! readSource (arguments, source))
            return failUsage (patternCommand, source.error);

        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.positional()[1]);
        PatternMidiFile::Clip clip;
        if (const auto read = PatternClip::readFile (file, clip); read.failed())
            return fail (patternCommand, "cannot read " + file.getFullPathName() + ": " + read.getErrorMessage());

        const auto target = outputFile (arguments);
        if (const auto reason = StagedOutput::whyNotWritable (target); reason.isNotEmpty())
            return fail (patternCommand, "cannot write " + target.getFullPathName() + ": " + reason);

        // The clip is written into the parameter state, and the whole state is then saved to the
        // target.
        PatternClip::importClip (source.processor.getParameterState(), clip);
        if (const auto saved = source.processor.saveStateToFile (target); saved.failed())
            return fail (patternCommand, "cannot write " + target.getFullPathName() + ": " + saved.getErrorMessage());

        std::cout << target.getFullPathName() << '\n';
        return 0;
    }
}

int runPattern (const juce::StringArray& args)
{
    auto options = PatchOptions::declarations();
    options.push_back ({ "bars" });
    options.push_back ({ "tempo" });
    options.push_back ({ "output", true, false, "o" });

    Arguments arguments;
    if (! arguments.parse (args, options))
        return failUsage (patternCommand, arguments.error());

    const auto& words = arguments.positional();
    // Empty when no positional word was given, which leads to the "a subcommand is needed" error
    // below.
    const auto use = words.isEmpty() ? juce::String() : words[0];
    juce::ScopedJuceInitialiser_GUI juce;

    if (use == "show")
        return words.size() <= 2 ? show (arguments) : failUsage (patternCommand, "unexpected argument '" + words[2] + "'");

    if (use != "export" && use != "import")
        return failUsage (patternCommand, use.isEmpty() ? juce::String ("a subcommand is needed: export, show or import")
                                              : "unknown use '" + words.joinIntoString (" ") + "'");
    // -o is required for both export and import before either does any work. The hint names the
    // kind of file each one writes.
    if (! arguments.has ("output"))
        return failUsage (patternCommand, use == "export" ? "an output file is needed (-o pattern.mid)"
                                                : "an output file is needed (-o OUT.karvopreset)");
    if (use == "export")
        return words.size() == 1 ? exportFile (arguments) : failUsage (patternCommand, "unexpected argument '" + words[1] + "'");
    return import (arguments);
}
