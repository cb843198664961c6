#include "presets/Randomizer.h"

#include "plugin/ModulationTargets.h"
#include "plugin/ParameterIds.h"
#include "presets/ApplyPatch.h"
#include "presets/MelodyLine.h"
#include "presets/PatternRules.h"
#include "presets/RandomDraws.h"
#include "presets/ScaleTable.h"

#include <algorithm>
#include <array>

namespace
{
    // The randomizer routes more freely than the factory presets do.
    constexpr std::array<float, 5> routeChanceByGenre { 0.35f, 0.3f, 0.45f, 0.55f, 0.4f };

    float flag (bool on) { return on ? 1.0f : 0.0f; }

    bool contains (const std::vector<int>& values, int value)
    {
        return std::find (values.begin(), values.end(), value) != values.end();
    }
}

Randomizer::Randomizer (juce::AudioProcessorValueTreeState& s,
                        juce::Random& r,
                        const std::vector<GenreProfile>& g,
                        std::function<void()> rebuild)
    : state (s), random (r), genres (g), rebuildRoutes (std::move (rebuild))
{
}

void Randomizer::randomize (int mode, float newAmount, int genreIndex)
{
    jassert (! genres.empty());
    if (genres.empty())
        return;

    amount = juce::jlimit (0.0f, 1.0f, newAmount);

    if (genreIndex < 0 || genreIndex >= (int) genres.size())
        genreIndex = 0;

    const auto& genre = genres[(size_t) genreIndex];
    const auto routeChance = genreIndex < (int) routeChanceByGenre.size() ? routeChanceByGenre[(size_t) genreIndex]
                                                                           : genre.routeProbability;

    const auto key = drawKey();

    if (! isLocked ("masterLocked"))
        randomizeMaster (genre);

    if (! isLocked ("filterLocked"))
        randomizeFilters (genre);

    auto sounding = randomizeOscillatorEnables();

    if (! isLocked ("osc1Locked"))
        randomizeOscillator ("osc1", genre.osc1DecayRange, { 0.6f, 1.0f }, key);

    if (! isLocked ("osc2Locked"))
        randomizeOscillator ("osc2", genre.osc2DecayRange, { 0.3f, 0.7f }, key);

    sounding.sub = isLocked ("subLocked") ? plainValue ("subEnabled") > 0.5f : randomizeSub();

    if (! isLocked ("limiterLocked"))
        blend ("limiterThreshold", drawUniform (random, -8.0f, -1.0f));

    if (! isLocked ("seqLocked"))
        blend ("swing", drawUniform (random, genre.swingRange));

    if (! isLocked ("modLocked"))
    {
        randomizeModulation (genre, routeChance, sounding);

        if (rebuildRoutes != nullptr)
            rebuildRoutes();
    }

    if (! isLocked ("seqLocked"))
    {
        const auto length = juce::jlimit (1, ParameterIds::numSteps, (int) plainValue ("patternLength"));

        if (mode != melody)
            randomizeRhythm (genre, length);

        if (mode != rhythm)
            randomizeMelody (genre, key, length);
    }
}

//==============================================================================
Randomizer::Key Randomizer::drawKey()
{
    Key key;
    int scale = 0;

    if (plainValue ("keyOverrideEnabled") > 0.5f)
    {
        key.root = (int) plainValue ("keyOverrideRoot");
        scale = (int) plainValue ("keyOverrideScale");
    }
    else
    {
        key.root = random.nextInt (12);
        scale = random.nextInt (12);
    }

    key.intervals = &scaleIntervals (scale);
    return key;
}

void Randomizer::randomizeMaster (const GenreProfile& genre)
{
    blend ("decay", drawUniform (random, genre.decayRange));
    blend ("accent", drawUniform (random, genre.accentRange));
    blend ("slideTime", drawUniform (random, genre.slideTimeRange));

    if (withChance())
        set ("waveform", genre.sawProbability > random.nextFloat() ? 0.0f : 1.0f);
}

void Randomizer::randomizeFilters (const GenreProfile& genre)
{
    blend ("filterACutoff", drawUniform (random, genre.cutoffARange));
    blend ("filterAResonance", drawUniform (random, genre.resonanceARange));
    blend ("filterAEnvMod", drawUniform (random, genre.envModARange));
    blend ("filterADecay", drawUniform (random, genre.decayARange));
    blend ("filterADrive", drawUniform (random, genre.driveRange));

    blend ("filterBCutoff", drawUniform (random, genre.cutoffBRange));
    blend ("filterBResonance", drawUniform (random, genre.resonanceBRange));
    blend ("filterBEnvMod", drawUniform (random, genre.envModBRange));
    blend ("filterBDecay", drawUniform (random, genre.decayBRange));
    blend ("filterBDrive", drawUniform (random, genre.driveRange));

    for (auto* routeId : { "osc1Route", "osc2Route", "subRoute" })
        if (withChance())
            set (routeId, randomRoute());
}

float Randomizer::randomRoute()
{
    const auto draw = random.nextFloat();

    if (draw < 0.46f)
        return 1.0f;   // Filter A

    if (draw < 0.92f)
        return 2.0f;   // Filter B

    return 0.0f;       // past both filters
}

Randomizer::SoundingSources Randomizer::randomizeOscillatorEnables()
{
    const bool osc1Locked = isLocked ("osc1Locked");
    const bool osc2Locked = isLocked ("osc2Locked");

    SoundingSources sounding;
    sounding.osc1 = osc1Locked ? plainValue ("osc1Enabled") > 0.5f : true;
    sounding.osc2 = osc2Locked ? plainValue ("osc2Enabled") > 0.5f : true;

    if (! osc1Locked && withChance())
        sounding.osc1 = random.nextFloat() < 0.85f;

    if (! osc2Locked && withChance())
        sounding.osc2 = random.nextFloat() < 0.5f;

    // A patch with both oscillators off is silent; the user can only get one
    // by locking both panels that way.
    if (! sounding.osc1 && ! sounding.osc2)
    {
        if (! osc1Locked)
            sounding.osc1 = true;
        else
            sounding.osc2 = true;
    }

    if (! osc1Locked)
        set ("osc1Enabled", flag (sounding.osc1));

    if (! osc2Locked)
        set ("osc2Enabled", flag (sounding.osc2));

    return sounding;
}

void Randomizer::randomizeOscillator (const juce::String& prefix, FloatRange decayRange, FloatRange levelRange, const Key& key)
{
    blend (prefix + "Decay", drawUniform (random, decayRange));
    blend (prefix + "Level", drawUniform (random, levelRange));

    if (withChance())
    {
        // Fifths only where the scale has one, so the layered oscillator stays in key.
        std::vector<int> detunes { 0, -12, 12 };
        if (contains (*key.intervals, 7))
            detunes.insert (detunes.end(), { 7, -7 });

        set (prefix + "Detune", (float) detunes[(size_t) random.nextInt ((int) detunes.size())]);
    }

    blend (prefix + "Pan", drawUniform (random, -0.3f, 0.3f));
}

bool Randomizer::randomizeSub()
{
    bool on = plainValue ("subEnabled") > 0.5f;

    if (withChance())
    {
        on = random.nextFloat() < 0.3f;
        set ("subEnabled", flag (on));
    }

    blend ("subLevel", drawUniform (random, 0.5f, 0.9f));
    blend ("subDecay", drawUniform (random, 0.2f, 0.6f));

    if (withChance())
        set ("subOctave", random.nextBool() ? 0.0f : 1.0f);

    return on;
}

//==============================================================================
void Randomizer::randomizeModulation (const GenreProfile& genre, float routeChance, SoundingSources sounding)
{
    juce::StringArray targets { "filterACutoff", "filterAResonance", "filterAEnvMod", "filterBCutoff",
                                "filterBResonance", "filterBEnvMod", "filterADrive", "filterBDrive", "accent" };
    if (sounding.osc1) targets.add ("osc1Pan");
    if (sounding.osc2) targets.add ("osc2Pan");
    if (sounding.sub)  targets.add ("subLevel");

    for (int slot = 0; slot < ParameterIds::numRouteSlots; ++slot)
    {
        if (! withChance())
            continue;

        const bool fixed = genre.fixedRouteEnabled && slot == genre.fixedRouteSlot;
        bool on = routeChance > random.nextFloat();

        // The genre's signature route comes up far more often than the others.
        if (fixed)
            on = random.nextFloat() < std::max (0.7f, routeChance);

        if (! on)
        {
            set (ParameterIds::routeTarget (slot), 0.0f);
            continue;
        }

        const auto target = fixed && targets.contains (genre.fixedRouteTarget)
                                ? genre.fixedRouteTarget
                                : targets[random.nextInt (targets.size())];

        set (ParameterIds::routeTarget (slot), (float) ModulationTargets::indexOf (target.toRawUTF8()));
        blend (ParameterIds::routeDepth (slot), drawUniform (random, 0.2f, 0.5f));

        if (slot >= 2)
            randomizeEnvelopeSource (slot - 2);
        else
            randomizeLfoSource (slot);
    }
}

void Randomizer::randomizeEnvelopeSource (int envelope)
{
    set (ParameterIds::envelope (envelope, "loop"), flag (random.nextBool()));
    blend (ParameterIds::envelope (envelope, "attack"), drawUniform (random, 0.005f, 0.3f));
    blend (ParameterIds::envelope (envelope, "decay"), drawUniform (random, 0.1f, 1.0f));
    blend (ParameterIds::envelope (envelope, "release"), drawUniform (random, 0.1f, 1.0f));
}

void Randomizer::randomizeLfoSource (int lfo)
{
    set (ParameterIds::lfo (lfo, "waveform"), (float) random.nextInt (8));

    const bool sync = random.nextBool();
    set (ParameterIds::lfo (lfo, "sync"), flag (sync));

    if (sync)
        set (ParameterIds::lfo (lfo, "syncRate"), (float) (random.nextInt (6) + 5));
    else
        blend (ParameterIds::lfo (lfo, "rateHz"), drawUniform (random, 0.05f, 3.0f));
}

//==============================================================================
void Randomizer::randomizeRhythm (const GenreProfile& genre, int length)
{
    for (int step = 0; step < length; ++step)
    {
        if (! withChance())
            continue;

        const bool gate = isPulseStep (genre.pulseInterval, step) || genre.gateProbability > random.nextFloat();
        set (ParameterIds::step (step, "gate"), flag (gate));

        const auto draw = random.nextFloat();

        if (gate)
        {
            set (ParameterIds::step (step, "accent"), flag (draw < genre.accentProbability));
            set (ParameterIds::step (step, "slide"), flag (genre.slideProbability > random.nextFloat()));
            set (ParameterIds::step (step, "tie"), 0.0f);
        }
        else
        {
            set (ParameterIds::step (step, "tie"), flag (draw < genre.tieProbability));
        }
    }
}

void Randomizer::randomizeMelody (const GenreProfile& genre, const Key& key, int length)
{
    MelodyLine line;

    const auto writeNote = [&] (int step, const std::vector<int>& candidates)
    {
        set (ParameterIds::step (step, "noteClass"), (float) line.next (candidates, genre.chromaticProbability, random));

        if (amount * 0.5f > random.nextFloat())
            set (ParameterIds::step (step, "octave"),
                 (float) genre.octavePool[(size_t) random.nextInt ((int) genre.octavePool.size())]);
    };

    const auto& intervals = *key.intervals;

    if (! genre.chordMode)
    {
        std::vector<int> candidates;
        for (auto interval : intervals)
            candidates.push_back (pitchClassOf (key.root + interval));

        for (int step = 0; step < length; ++step)
            if (withChance())
                writeNote (step, candidates);

        return;
    }

    for (int position = 0; position < length;)
    {
        auto blockLength = chordBlockLengths[(size_t) random.nextInt ((int) chordBlockLengths.size())];
        blockLength = std::min (blockLength, length - position);
        const auto chordRoot = pitchClassOf (key.root + intervals[(size_t) random.nextInt ((int) intervals.size())]);
        const auto& chord = genre.chords[(size_t) random.nextInt ((int) genre.chords.size())];

        std::vector<int> candidates;
        for (auto interval : chord)
            candidates.push_back (pitchClassOf (chordRoot + interval));

        for (int step = position; step < position + blockLength; ++step)
            if (withChance())
                writeNote (step, candidates);

        position += blockLength;
    }
}

//==============================================================================
bool Randomizer::isLocked (const juce::String& lockId) const
{
    return plainValue (lockId) > 0.5f;
}

float Randomizer::plainValue (const juce::String& id) const
{
    const auto* value = state.getRawParameterValue (id);
    jassert (value != nullptr);
    return value != nullptr ? value->load() : 0.0f;
}

void Randomizer::set (const juce::String& id, float plainTarget)
{
    auto* parameter = state.getParameter (id);
    jassert (parameter != nullptr);

    if (parameter != nullptr)
        setPlainValue (*parameter, plainTarget);
}

void Randomizer::blend (const juce::String& id, float plainTarget)
{
    const auto current = plainValue (id);
    set (id, current + (plainTarget - current) * amount);
}

bool Randomizer::withChance()
{
    return random.nextFloat() < amount;
}
