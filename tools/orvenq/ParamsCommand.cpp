/*
 * Prints one row per ranged parameter of a freshly built KarvoAudioProcessor, as a tab-separated
 * table or, with --json, as a JSON array. runParams checks the command line, builds the processor
 * under a JUCE initialiser and passes each parameter that is a RangedAudioParameter to describe,
 * together with a running position. describe fills a Row with the id, name, range and default
 * value and picks a kind by downcasting. Both printers then format the same rows, so the two
 * outputs always carry the same parameters in the same order.
 */
#include "Arguments.h"
#include "Command.h"

#include "plugin/KarvoAudioProcessor.h"

// orvenq params: the parameter table exactly as hosts see it, in creation order.

namespace
{
    // One printed line. The range fields are the normalisable range's own values, while
    // defaultValue is in plain units rather than 0..1.
    struct Row
    {
        int position;
        juce::String id, name, kind;
        float start, end, interval, skew, defaultValue;
        juce::StringArray choices;
    };

    Row describe (int position, juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        // kind starts as "float" and stays so for a ranged parameter that is none of the three
        // types checked below. convertFrom0to1 maps the normalised default back into the range: a
        // 0..10 range with skew 1 and a normalised default of 0.5 gives 5.
        Row row { position, parameter.getParameterID(), parameter.getName (1024), "float",
                  range.start, range.end, range.interval, range.skew,
                  range.convertFrom0to1 (parameter.getDefaultValue()), {} };

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        {
            row.kind = "choice";
            row.choices = choice->choices;
        }
        else if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
            row.kind = "bool";
        else if (dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr)
            row.kind = "int";

        return row;
    }

    juce::String number (float value)
    {
        // Prints seven decimals, then strips trailing zeros and a trailing dot: 0.25 becomes
        // "0.2500000" and then "0.25", and 2 becomes "2.0000000", then "2.", then "2".
        return juce::String (value, 7).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    }

    void printTsv (const std::vector<Row>& rows)
    {
        // The header's column order matches the fields written per row below. Choices are joined
        // with "|", which leaves the last column empty for parameters that are not choices.
        std::cout << "position\tid\tname\tkind\tstart\tend\tinterval\tskew\tdefault\tchoices\n";
        for (auto& row : rows)
            std::cout << row.position << '\t' << row.id << '\t' << row.name << '\t' << row.kind << '\t'
                      << number (row.start) << '\t' << number (row.end) << '\t' << number (row.interval) << '\t'
                      << number (row.skew) << '\t' << number (row.defaultValue) << '\t'
                      << row.choices.joinIntoString ("|") << '\n';
    }

    void printJson (const std::vector<Row>& rows)
    {
        juce::Array<juce::var> list;
        for (auto& row : rows)
        {
            auto* object = new juce::DynamicObject();
            object->setProperty ("position", row.position);
            object->setProperty ("id", row.id);
            object->setProperty ("name", row.name);
            object->setProperty ("kind", row.kind);
            object->setProperty ("start", row.start);
            object->setProperty ("end", row.end);
            object->setProperty ("interval", row.interval);
            object->setProperty ("skew", row.skew);
            object->setProperty ("default", row.defaultValue);
            // Unlike the table, which always has a choices column, the JSON has a "choices" array
            // only for choice parameters.
            if (row.kind == "choice")
            {
                juce::Array<juce::var> choices;
                for (auto& choice : row.choices)
                    choices.add (choice);
                object->setProperty ("choices", choices);
            }
            // The var takes the new DynamicObject and holds it through JUCE's reference counting,
            // so it is not deleted here.
            list.add (juce::var (object));
        }
        std::cout << juce::JSON::toString (juce::var (list)) << "\n";
    }
}

int runParams (const juce::StringArray& args)
{
    Arguments arguments;
    if (! arguments.parse (args, { { "json", false } }))
        return failUsage ("params", arguments.error());
    if (! arguments.positional().isEmpty())
        return failUsage ("params", "unexpected argument '" + arguments.positional()[0] + "'");

    // The initialiser comes before the processor is constructed. The processor is used here only
    // for its parameter list.
    juce::ScopedJuceInitialiser_GUI juce;
    KarvoAudioProcessor processor;

    std::vector<Row> rows;
    int position = 1;
    // position advances only for ranged parameters and starts at 1, so a parameter that is skipped
    // leaves no gap in the numbering.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            rows.push_back (describe (position++, *ranged));

    if (arguments.has ("json"))
        printJson (rows);
    else
        printTsv (rows);

    return 0;
}
