#include "soak/Soak.h"

#include <iostream>

// orvenq_soak: an hour (by default) of audio through the processor with
// everything a host may throw at it; see Soak. Not a test of the suite: run
// it with scripts/soak.sh.
//
// Usage: orvenq_soak [--minutes M] [--minutes-per-rate R] [--seed S]

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Soak::Options options;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        const juce::String value (i + 1 < argc ? argv[i + 1] : "");
        const auto number = value.getDoubleValue();

        if (argument == "--minutes" && number > 0.0)
            options.minutes = number;
        else if (argument == "--minutes-per-rate" && number > 0.0)
            options.minutesPerSampleRate = number;
        else if (argument == "--seed" && value.containsOnly ("0123456789") && value.isNotEmpty())
            options.seed = value.getLargeIntValue();
        else
        {
            std::cerr << "usage: orvenq_soak [--minutes M] [--minutes-per-rate R] [--seed S]\n";
            return 2;
        }
        ++i;
    }

    Soak soak (options);
    return soak.run() ? 0 : 1;
}
