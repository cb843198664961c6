/*
 * Dispatches the first command-line argument to one of six commands, each held as a name, a
 * one-line summary, a usage text and a run function that gets the remaining arguments. With no
 * arguments or a help flag in first place it prints the command list. A command's own usage is
 * printed when --help or -h appears among its arguments; otherwise the command runs and its result
 * becomes the exit code. An unknown name prints an error followed by the command list.
 */
#include "Command.h"

#include <array>

// orvenq: the instrument's command-line companion. It links the same shared
// code as the plug-in, so what it prints and renders is what hosts get.

namespace
{
    // The order of this table is the order in which printHelp lists the commands, and main runs
    // the first entry whose name matches. Each usage text is printed as it stands after "usage: ",
    // so the line breaks and leading spaces in these literals are exactly what the user sees. The
    // array's size is part of its type: a new command needs the size raised as well, since more
    // initialisers than the size will not compile.
    const std::array<Command, 6> commands {{
        { "params", "print the parameter table (TSV, or JSON with --json)", "orvenq params [--json]", runParams },
        { "render", "render MIDI through the instrument into a WAV file",
          "orvenq render [--preset NAME | --state FILE] [--midi FILE [--track N] [--channel N]] [--seconds S | --bars N]\n"
          "                     [--sample-rate HZ] [--block-size N] [--set id=value]... [--transport BPM [--host-start-ppq Q]]\n"
          "                     [--bit-depth 16|24|32] -o OUT.wav\n"
          "       orvenq render --midi FILE --list\n\n"
          "  --preset NAME       start from a factory preset (see 'orvenq presets list')\n"
          "  --state FILE        start from a preset or state file\n"
          "  --midi FILE         standard MIDI file (type 0 or 1); its tempo map is honoured\n"
          "  --list              print the MIDI file's tracks (number, name, channels, notes) and stop\n"
          "  --track N           play only track N of the MIDI file, as --list numbers them (default: all)\n"
          "  --channel N         play only MIDI channel N, 1 to 16 (default: all)\n"
          "  --seconds S         length (default: the MIDI file's length plus the 0.5 s tail, else 8 s)\n"
          "  --bars N            length in 4/4 bars at the render's tempo (--transport, else seqBpm)\n"
          "  --sample-rate HZ    default 44100\n"
          "  --block-size N      default 512\n"
          "  --set id=value      a parameter's plain value, applied before playing (repeatable)\n"
          "  --transport BPM     a playing host transport at this tempo\n"
          "  --host-start-ppq Q  where that transport starts, in quarter notes (default 0; below 0 a pre-roll)\n"
          "  --bit-depth D       16, 24 or 32 (IEEE float, the default)\n"
          "  -o, --output FILE   the WAV file to write\n\n"
          "The pattern plays when a transport is given, or when seqRun is set: without a\n"
          "transport there is no host to sync to, and it runs at seqBpm.", runRender },
        { "pattern", "the pattern as a MIDI file or a table of notes, or a MIDI clip made into a pattern",
          "orvenq pattern export [--preset NAME | --state FILE] [--set id=value]... [--bars N] [--tempo BPM] -o pattern.mid\n"
          "       orvenq pattern show [--preset NAME | --state FILE] [--set id=value]... [--bars N]\n"
          "       orvenq pattern show CLIP.mid\n"
          "       orvenq pattern import CLIP.mid [--state FILE] [--set id=value]... -o OUT.karvopreset\n\n"
          "  --preset NAME      start from a factory preset (see 'orvenq presets list')\n"
          "  --state FILE       start from a preset or state file; for import, the sound and the rate,\n"
          "                     swing and tune the clip is fitted to\n"
          "  --bars N           so many 4/4 bars of the repeated pattern (default: one pass through it)\n"
          "  --tempo BPM        the tempo the file records (default: the free-running tempo, seqBpm)\n"
          "  -o, --output FILE  the file to write\n\n"
          "export writes a type-0 standard MIDI file, 480 ticks per quarter note, on channel 1:\n"
          "accented steps at velocity 127, the others at 90; a slide overlaps the next note by\n"
          "1/32 of a quarter note; ties lengthen the note. show prints the notes of a pattern, or\n"
          "those of a MIDI file, in ticks. import puts each note on the nearest step, the highest\n"
          "where several start on one step; velocity 100 and up is an accent, an overlap a slide,\n"
          "a longer note ties; the pattern ends where the clip does (at most 64 steps).", runPattern },
        { "presets", "list the factory and custom presets, or export the factory presets as files",
          "orvenq presets list\n       orvenq presets export DIR", runPresets },
        { "randomize", "invent a patch and pattern in a genre's style and save it as a preset file",
          "orvenq randomize [--genre NAME] [--mode melody|rhythm|both] [--from FILE] [--seed N] -o OUT.karvopreset\n\n"
          "  --genre NAME   \"Acid House\" (default), \"Tech House\", \"Afro House\", \"Techno\" or \"Deep House\"\n"
          "  --mode MODE    what the pattern gets: notes (melody), gates (rhythm) or both (default)\n"
          "  --from FILE    start from this preset file instead of a fresh instance\n"
          "  --seed N       seed the randomizer so the result can be reproduced", runRandomize },
        { "snapshot", "draw the editor, or a piece of it, into a PNG file, without a window",
          "orvenq snapshot [--scale PERCENT] [--overlay] [--playing-step N] [--layout-json FILE]\n"
          "                       [--preset NAME | --state FILE] [--set id=value]... -o OUT.png\n"
          "orvenq snapshot --component knob|limiter|overlay|frame|mod|breakpoints|envelope|steps|osc1|osc2|sub|filter\n"
          "                       [--size WxH] [--scale PERCENT] [--preset NAME | --state FILE] [--set id=value]... -o OUT.png\n"
          "       knob:    [--param ID] [--caption TEXT] [--route SOURCE:DEPTH]... [--source-value SOURCE:VALUE]...\n"
          "       limiter: [--levels IN:OUT:GR]\n"
          "       mod:     [--tab lfo1|lfo2|env1|env2]     breakpoints, envelope: [--index 1|2]\n"
          "       steps:   [--page 1-4] [--playing-step N]     filter: [--page A|B]\n\n"
          "  without --component the whole editor in its window, at the window's scale\n"
          "  --component C       knob (103 x 84), limiter (210 x 208), overlay (1320 x 974),\n"
          "                      or frame: the scalable window around the editor's design;\n"
          "                      mod (1070 x 208), the modulation source panel, and its displays\n"
          "                      breakpoints (an LFO's custom shape) and envelope, each 1054 x 89;\n"
          "                      steps (1288 x 264), the step sequencer;\n"
          "                      osc1, osc2 (421 x 204), sub (422 x 204), filter (747 x 180)\n"
          "  --size WxH          the component's size instead of its design size (for frame: the window's)\n"
          "  --scale PERCENT     drawing scale, 10 to 400 (default 100); for the editor and the frame the\n"
          "                      window's scale, 40 to 200\n"
          "  --preset NAME       start from a factory preset (see 'orvenq presets list')\n"
          "  --state FILE        start from a preset or state file\n"
          "  --set id=value      a parameter's plain value (repeatable)\n"
          "  --overlay           the editor with the getting-started card over it\n"
          "  --layout-json FILE  also write every visible component of the editor: its class, text or\n"
          "                      value, bounds in design pixels, and each text's height (fontHeight)\n"
          "                      and whether it is cut (cut: none, squeezed or elided)\n"
          "  --param ID          the knob's parameter (default filterACutoff)\n"
          "  --caption TEXT      the knob's caption (default: the parameter's name)\n"
          "  --route S:DEPTH     a modulation route from source S (0-3, lfo1, lfo2, env1, env2) to the knob's\n"
          "                      parameter, depth -1..1 (repeatable)\n"
          "  --source-value S:V  the live output of source S, -1..1 (repeatable)\n"
          "  --levels IN:OUT:GR  meter readings in dB: input, output, gain reduction\n"
          "  --tab T             the modulation panel's page: lfo1 (default), lfo2, env1 or env2\n"
          "  --index N           the LFO or envelope, 1 (default) or 2\n"
          "  --page P            the page shown: steps 1 to 4 (default 1), filter A or B (default A)\n"
          "  --playing-step N    the pattern runs and plays step N, 1 to 64 as the panel numbers them\n"
          "  -o, --output FILE   the PNG file to write", runSnapshot },
    }};

    // Each name is padded on the right to ten characters before its summary, so "params" gets four
    // spaces and "randomize", nine characters long, gets one. A name of ten or more characters
    // would get no padding, and its summary would run straight on.
    void printHelp()
    {
        std::cout << "usage: orvenq <command> [options]\n\ncommands:\n";
        // Lists every entry of the table in the order it is declared, so a new command appears
        // here with no other change.
        for (auto& command : commands)
            std::cout << "  " << juce::String (command.name).paddedRight (' ', 10) << command.summary << "\n";
        // Points to the per-command help that main handles once a command name has matched.
        std::cout << "\n'orvenq <command> --help' describes a command's options.\n";
    }
}

// Exits 0 when help is asked for and 2 when there are no arguments or the command is unknown.
// Otherwise the exit code is whatever the chosen command returns.
int main (int argc, char* argv[])
{
    // Each argument is decoded as UTF-8, and the program's own path in argv[0] is skipped, so
    // args[0] is the command name.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    // Help flags count here only as the first argument. After a command name they go to that
    // command's own help further down.
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help")
    {
        printHelp();
        // A bare invocation prints the same help but exits 2, as a usage error, while an explicit
        // request for help exits 0.
        return args.isEmpty() ? 2 : 0;
    }

    // The name is copied before it is removed, so the rest of args can be handed to the command
    // without it.
    const auto name = args[0];
    args.remove (0);

    // A linear search over the six names. The loop returns on the first match, so reaching its end
    // means no name matched.
    for (auto& command : commands)
    {
        if (name != command.name)
            continue;

        // --help or -h anywhere among the command's arguments shows the usage instead of running
        // the command. That includes a position where it would be an option's value, such as the
        // text after --caption.
        if (args.contains ("--help") || args.contains ("-h"))
        {
            // The summary comes first, then a blank line, then the usage text from the table.
            std::cout << command.summary << "\n\nusage: " << command.usage << "\n";
            return 0;
        }

        // The command receives only the arguments after its name, and its return value becomes the
        // process's exit code.
        return command.run (args);
    }

    // The unknown name is echoed as given on standard error, and the general help follows on
    // standard output.
    std::cerr << "orvenq: unknown command '" << name << "'\n";
    printHelp();
    // Exit code 2 here matches the code for a bare invocation with no arguments.
    return 2;
}
