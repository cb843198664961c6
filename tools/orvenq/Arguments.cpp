/*
 * Sorts a subcommand's words in one pass into flags, single values, repeated values and positional
 * words, according to the declared options. It stops at the first mistake with errorText set. has,
 * value and values only read those stores, so they answer correctly only after parse.
 */
#include "Arguments.h"

bool Arguments::parse (const juce::StringArray& args, const std::vector<Option>& options)
{
    auto findOption = [&options] (const juce::String& name) -> const Option*
    {
        for (auto& option : options)
            if (option.name == name)
                return &option;
        return nullptr;
    };

    auto expandShortName = [&options] (const juce::String& word) -> juce::String
    {
        // Only a two-character word such as "-o" can be an alias. "-ox" or an undeclared "-x" is
        // returned as it is and ends up as a positional word.
        if (word.length() == 2 && word[0] == '-' && word[1] != '-')
            for (auto& option : options)
                if (option.shortName.isNotEmpty() && option.shortName == word.substring (1))
                    return "--" + option.name;
        return word;
    };

    for (int i = 0; i < args.size(); ++i)
    {
        const auto word = expandShortName (args[i]);

        if (! word.startsWith ("--"))
        {
            positionalWords.add (word);
            continue;
        }

        auto name = word.substring (2);
        juce::String inlineValue;
        // The name is split at the first "=", so "--out=a=b" gives the value "a=b", and "--out="
        // gives an empty value that still counts as given.
        const bool hasInlineValue = name.containsChar ('=');
        if (hasInlineValue)
        {
            inlineValue = name.fromFirstOccurrenceOf ("=", false, false);
            name = name.upToFirstOccurrenceOf ("=", false, false);
        }

        const auto* option = findOption (name);
        if (option == nullptr)
        {
            errorText = "unknown option --" + name;
            return false;
        }

        if (! option->takesValue)
        {
            if (hasInlineValue)
            {
                errorText = "option --" + name + " takes no value";
                return false;
            }
            // A repeated flag is accepted silently and stored only once.
            flags.addIfNotAlreadyThere (name);
            continue;
        }

        juce::String value = inlineValue;
        if (! hasInlineValue)
        {
            if (i + 1 >= args.size())
            {
                errorText = "option --" + name + " needs a value";
                return false;
            }
            // The next word is taken as the value even if it starts with "--": "--name --x" gives
            // the value "--x".
            value = args[++i];
        }

        // A repeatable option collects its values in order. Any other option given a second time
        // is an error, even with the same value.
        if (option->repeatable)
            repeatedValues[name].add (value);
        else if (singleValues.containsKey (name))
        {
            errorText = "option --" + name + " given twice";
            return false;
        }
        else
            singleValues.set (name, value);
    }

    return true;
}

bool Arguments::has (const juce::String& name) const
{
    // A name counts as present if it is in any of the three stores.
    return flags.contains (name) || singleValues.containsKey (name) || repeatedValues.count (name) > 0;
}

juce::String Arguments::value (const juce::String& name, const juce::String& fallback) const
{
    // Only single-valued options are read here; the values of a repeatable option come from
    // values().
    return singleValues.containsKey (name) ? singleValues[name] : fallback;
}

juce::StringArray Arguments::values (const juce::String& name) const
{
    const auto found = repeatedValues.find (name);
    return found != repeatedValues.end() ? found->second : juce::StringArray();
}
