/*
 * Builds the factory preset list by running the patch generator once for each genre and each of
 * six pattern lengths, every run with its own seeded random generator. Each name comes from a
 * per-genre row plus the pattern length. Techno presets also replace the genre's pulse interval
 * for each slot.
 */
#include "presets/FactoryPresetTable.h"

#include "presets/GenreTable.h"
#include "presets/PatchGenerator.h"

#include <array>

namespace
{
    constexpr int presetsPerGenre = 6;
    // Slot w of every genre uses this length, so each genre gets two presets each of 16, 32 and 64
    // steps.
    constexpr std::array<int, presetsPerGenre> patternLengths { 16, 16, 32, 32, 64, 64 };

    // Techno presets vary the pulse that anchors the groove, for odd-meter drive.
    constexpr std::array<int, presetsPerGenre> technoPulseIntervals { 3, 5, 3, 5, 7, 5 };

    using BaseNames = std::array<const char*, presetsPerGenre>;

    // Rows follow the genre table's order; row i names the presets of genre i.
    constexpr std::array<BaseNames, 5> baseNames { {
        { "303 Classic", "Resonant Roller", "Squelch Machine", "TB Fury", "Chicago Warehouse", "Acid Rain" },
        { "Groove Bounce", "Deep Pulse", "Club Standard", "Peak Time", "Warehouse Groove", "Late Night Roller" },
        { "Shuffled Roots", "Warm Bounce", "Tribal Pulse", "Sundown Groove", "Earthy Swing", "Savanna Bass" },
        { "Driving 16ths", "Industrial Grind", "Concrete Pulse", "Dark Matter", "Rave Engine", "Steel Foundry" },
        { "Late Night Vibes", "Soft Focus", "Velvet Groove", "Moonlight Bounce", "Chill Pulse", "Deep Blue" },
    } };
}

std::vector<FactoryPreset> buildFactoryPresets()
{
    const auto genres = buildGenreTable();
    std::vector<FactoryPreset> presets;
    presets.reserve (genres.size() * presetsPerGenre);

    // Bounded by both tables, so a genre without a row of names produces no presets.
    for (size_t genreIndex = 0; genreIndex < genres.size() && genreIndex < baseNames.size(); ++genreIndex)
    {
        for (size_t w = 0; w < presetsPerGenre; ++w)
        {
            // The profile is copied for each preset, so the Techno pulse override never reaches
            // the shared table or the next slot.
            auto profile = genres[genreIndex];
            if (profile.name == "Techno")
                profile.pulseInterval = technoPulseIntervals[w];

            // The seed depends only on position. Genre 3, slot 2 gets 3003, and the first preset
            // gets 1. Reordering genres or slots changes every affected preset's sound.
            juce::Random random ((juce::int64) (genreIndex * 1000 + w + 1));
            const auto length = patternLengths[w];

            // The name joins the base name and the length, for example "303 Classic 16".
            presets.push_back ({ juce::String (baseNames[genreIndex][w]) + " " + juce::String (length),
                                 profile.name,
                                 generatePatch (profile, random, length) });
        }
    }

    return presets;
}

const std::vector<FactoryPreset>& sharedFactoryPresets()
{
    // A function-local static, so it is built on the first call and C++ guarantees that
    // initialisation happens once, even across threads.
    static const auto presets = buildFactoryPresets();
    return presets;
}
