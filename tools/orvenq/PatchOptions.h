#pragma once

#include "Arguments.h"

#include "plugin/KarvoAudioProcessor.h"

#include <utility>
#include <vector>

// The patch a subcommand starts from: a factory preset (--preset NAME) or a
// preset or state file (--state FILE), then parameter values (--set id=value).
struct PatchOptions
{
    juce::File stateFile;
    const FactoryPreset* preset = nullptr;
    std::vector<std::pair<juce::String, float>> values;

    /** The option declarations to add to a subcommand's own. */
    static std::vector<Arguments::Option> declarations();

    /** Reads and checks the options; returns an error text for the user, empty on success. */
    juce::String read (const Arguments& arguments, KarvoAudioProcessor& processor);

    /** Loads the file or preset, sets the values as presets do and rebuilds the routes from
        their slots; false, with the reason, if the file cannot be used. */
    bool applyTo (KarvoAudioProcessor& processor, juce::String& whyRefused) const;
};

/** A finite number written in plain decimal or exponent notation, the whole word and nothing else. */
bool parseNumber (const juce::String& text, double& result);

/** A whole number in decimal, the whole word, within 64 bits. */
bool parseInteger (const juce::String& text, juce::int64& result);
