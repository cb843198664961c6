#pragma once

#include "params/ParamIds.h"
#include "presets/GenreProfile.h"
#include "presets/RandomizeMode.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

/** Turns the current patch and pattern into a new one in the style of a genre
    and a key, panel by panel. A panel whose lock parameter is on is left alone
    entirely, every control drawn inside it, without even drawing from the
    generator. Values are blended from
    the current ones by the amount and set with host notification. */
class Randomizer
{
public:
    /** The state, generator and genre table are borrowed and must outlive the
        randomizer. rebuildRoutes is called after the modulation panel has
        rewritten the route slots, and only then. */
    Randomizer (juce::AudioProcessorValueTreeState& state,
                juce::Random& random,
                const std::vector<GenreProfile>& genres,
                std::function<void()> rebuildRoutes);

    /** amount (clamped to 0..1) scales every blend towards a new value and is
        the chance of every optional change; a genre index outside the table
        means the first genre. */
    void randomize (RandomizeMode mode, float amount, int genreIndex);

private:
    struct Key
    {
        int root = 0;
        const std::vector<int>* intervals = nullptr;
    };

    // Which sources are sounding after the panels ran, so that routes are
    // only aimed at pans and levels that can be heard.
    struct SoundingSources
    {
        bool osc1 = true;
        bool osc2 = true;
        bool sub = false;
    };

    Key drawKey();
    void randomizeMaster (const GenreProfile& genre);
    void randomizeOsc1Waveform (const GenreProfile& genre);
    void randomizeFilters (const GenreProfile& genre);
    SoundingSources randomizeOscillatorEnables();
    void randomizeOscillator (const ParamId::OscillatorIds& ids, FloatRange decayRange, FloatRange levelRange, const Key& key);
    bool randomizeSub();
    void randomizeModulation (const GenreProfile& genre, float routeChance, SoundingSources sounding);
    void randomizeEnvelopeSource (int envelope);
    void randomizeLfoSource (int lfo);
    void randomizeRhythm (const GenreProfile& genre, int length);
    void randomizeMelody (const GenreProfile& genre, const Key& key, int length);

    bool isLocked (const juce::String& lockId) const;
    float plainValue (const juce::String& id) const;
    void set (const juce::String& id, float plainTarget);
    void blend (const juce::String& id, float plainTarget);
    bool withChance();
    float randomRoute();

    juce::AudioProcessorValueTreeState& state;
    juce::Random& random;
    const std::vector<GenreProfile>& genres;
    std::function<void()> rebuildRoutes;
    float amount = 1.0f;
};
