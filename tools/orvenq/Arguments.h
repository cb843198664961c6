#pragma once

#include <juce_core/juce_core.h>

// The command line of one subcommand: options ("--name value", "--name=value"
// or a bare "--flag") and positional words. Options are declared by the
// subcommand, so a misspelt option is an error rather than silently ignored.
class Arguments
{
public:
    struct Option
    {
        juce::String name;      // without the leading dashes
        bool takesValue = true;
        bool repeatable = false;
        juce::String shortName = {}; // a one-dash alias such as "o", if any
    };

    /** Parses args against the declared options; returns false and sets error() on a mistake. */
    bool parse (const juce::StringArray& args, const std::vector<Option>& options);

    bool has (const juce::String& name) const;
    juce::String value (const juce::String& name, const juce::String& fallback = {}) const;
    juce::StringArray values (const juce::String& name) const;
    const juce::StringArray& positional() const noexcept { return positionalWords; }
    const juce::String& error() const noexcept { return errorText; }

private:
    juce::StringPairArray singleValues;
    std::map<juce::String, juce::StringArray> repeatedValues;
    juce::StringArray flags, positionalWords;
    juce::String errorText;
};
