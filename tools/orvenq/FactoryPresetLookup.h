#pragma once

#include "plugin/KarvoAudioProcessor.h"

// Finds factory presets and genres by the names users type on the command line.
namespace FactoryPresetLookup
{
    /** The preset whose display name matches (case-insensitive), or nullptr. */
    inline const FactoryPreset* findPreset (const KarvoAudioProcessor& processor, const juce::String& name)
    {
        for (auto& preset : processor.getFactoryPresets())
            if (preset.name.equalsIgnoreCase (name.trim()))
                return &preset;
        return nullptr;
    }

    /** The genre's index in the genre table (case-insensitive), or -1. */
    inline int findGenre (const KarvoAudioProcessor& processor, const juce::String& name)
    {
        const auto& genres = processor.getGenreTable();
        for (size_t i = 0; i < genres.size(); ++i)
            if (genres[i].name.equalsIgnoreCase (name.trim()))
                return (int) i;
        return -1;
    }

    inline juce::String genreNames (const KarvoAudioProcessor& processor)
    {
        juce::StringArray names;
        for (auto& genre : processor.getGenreTable())
            names.add ("\"" + genre.name + "\"");
        return names.joinIntoString (", ");
    }
}
