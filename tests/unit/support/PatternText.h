#pragma once

#include "sequencer/PatternNotes.h"

#include <juce_core/juce_core.h>

#include <string>

// Patterns written as text, one word per step: the note class (0..11)
// followed by any of "a" accent, "s" slide, and an octave up for each "^",
// down for each "v"; "-" before the note makes the step a rest, "t" a tie
// (with no note, C of octave 0). Steps past the words stay such rests.
namespace PatternText
{
    inline juce::StringArray wordsOf (const std::string& text)
    {
        auto words = juce::StringArray::fromTokens (juce::String (text), " ", "");
        words.removeEmptyStrings();
        return words;
    }

    inline StepSequencer::StepTable steps (const std::string& text)
    {
        StepSequencer::StepTable table {};
        const auto words = wordsOf (text);

        for (int s = 0; s < words.size() && s < StepSequencer::maxSteps; ++s)
        {
            auto word = words[s];
            auto& step = table[(size_t) s];
            step.tie = word.startsWithChar ('t');
            step.gate = ! word.startsWithChar ('-') && ! step.tie;
            if (! step.gate)
                word = word.substring (1);

            step.noteClass = word.getIntValue();
            step.accent = step.gate && word.containsChar ('a');
            step.slide = step.gate && word.containsChar ('s');
            step.octave = word.length() - word.removeCharacters ("^").length()
                        - (word.length() - word.removeCharacters ("v").length());
        }
        return table;
    }

    inline int length (const std::string& text)
    {
        return wordsOf (text).size();
    }

    /** A pattern of the text's steps and length at a rate (a seqRate choice), swing and tune. */
    inline PatternSettings pattern (const std::string& text, float seqRate = 1.0f, float swing = 0.0f, float tune = 0.0f)
    {
        PatternSettings settings;
        settings.steps = steps (text);
        settings.length = length (text);
        settings.stepsPerBeat = StepSequencer::stepsPerBeatOf (seqRate);
        settings.swing = swing;
        settings.tune = tune;
        return settings;
    }
}
