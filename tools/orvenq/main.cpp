#include "Command.h"

#include <array>

// orvenq: the instrument's command-line companion. It links the same shared
// code as the plug-in, so what it prints and renders is what hosts get.

namespace
{
    const std::array<Command, 1> commands {{
        { "params", "print the parameter table (TSV, or JSON with --json)", "orvenq params [--json]", runParams },
    }};

    void printHelp()
    {
        std::cout << "usage: orvenq <command> [options]\n\ncommands:\n";
        for (auto& command : commands)
            std::cout << "  " << juce::String (command.name).paddedRight (' ', 10) << command.summary << "\n";
        std::cout << "\n'orvenq <command> --help' describes a command's options.\n";
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help")
    {
        printHelp();
        return args.isEmpty() ? 2 : 0;
    }

    const auto name = args[0];
    args.remove (0);

    for (auto& command : commands)
    {
        if (name != command.name)
            continue;

        if (args.contains ("--help") || args.contains ("-h"))
        {
            std::cout << "usage: " << command.usage << "\n\n" << command.summary << "\n";
            return 0;
        }

        return command.run (args);
    }

    std::cerr << "orvenq: unknown command '" << name << "'\n";
    printHelp();
    return 2;
}
