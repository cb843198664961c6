#pragma once

#include <juce_core/juce_core.h>

#include <iostream>

// One subcommand of the orvenq tool. Each lives in its own file and is listed
// once in main.cpp; run() returns the process exit code.
struct Command
{
    const char* name;
    const char* summary;
    const char* usage;
    int (*run) (const juce::StringArray& args);
};

/** Prints "orvenq <command>: <message>" on stderr and returns the exit code for bad usage. */
inline int failUsage (const char* command, const juce::String& message)
{
    std::cerr << "orvenq " << command << ": " << message << "\n"
              << "Try 'orvenq " << command << " --help'.\n";
    return 2;
}

/** Prints an error that is not about usage (a file that cannot be read, say) and returns 1. */
inline int fail (const char* command, const juce::String& message)
{
    std::cerr << "orvenq " << command << ": " << message << "\n";
    return 1;
}

int runParams (const juce::StringArray& args);
int runRender (const juce::StringArray& args);
int runPattern (const juce::StringArray& args);
int runPresets (const juce::StringArray& args);
int runRandomize (const juce::StringArray& args);
int runSnapshot (const juce::StringArray& args);
