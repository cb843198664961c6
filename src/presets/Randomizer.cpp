/*
 * Draws a new patch and pattern into the parameter state. randomize stores the clamped amount in a
 * member that blend and withChance read, then picks the genre and key. It then runs the panels in
 * one fixed order, each skipped when its lock parameter is on: master, Osc 1's wave, filters,
 * oscillator enables, both oscillators, sub, limiter, swing, modulation, and last the sequencer's
 * rhythm and melody. Modulation runs after the enables so it knows which sources sound. Every
 * parameter write goes through set or blend.
 */
#include "presets/Randomizer.h"

#include "params/ModulationTargets.h"
#include "params/ParamIds.h"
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

void Randomizer::randomize (RandomizeMode mode, float newAmount, int genreIndex)
{
    // With an empty table the call returns without touching any parameter.
    jassert (! genres.empty());
    if (genres.empty())
        return;

    // Stored before any draw, because blend and withChance read it throughout this call.
    amount = juce::jlimit (0.0f, 1.0f, newAmount);

    if (genreIndex < 0 || genreIndex >= (int) genres.size())
        genreIndex = 0;

    const auto& genre = genres[(size_t) genreIndex];
    const auto routeChance = genreIndex < (int) routeChanceByGenre.size() ? routeChanceByGenre[(size_t) genreIndex]
                                                                           : genre.routeProbability;

    // Unless the key override is on, these two draws come first in every run, however many panels
    // are locked.
    const auto key = drawKey();

    if (! isLocked (ParamId::masterLocked))
        randomizeMaster (genre);

    // Drawn here, after the master panel's values as it always was, so that
    // an unlocked run draws the same numbers in the same order; the Wave is
    // drawn in Osc 1's panel and so goes with its lock.
    if (! isLocked (ParamId::osc1Locked))
        randomizeOsc1Waveform (genre);

    if (! isLocked (ParamId::filterLocked))
        randomizeFilters (genre);

    // Does its own lock checks, since Osc 1 and Osc 2 lock separately; its result decides the
    // modulation targets.
    auto sounding = randomizeOscillatorEnables();

    if (! isLocked (ParamId::osc1Locked))
        randomizeOscillator (ParamId::oscillators[0], genre.osc1DecayRange, { 0.6f, 1.0f }, key);

    if (! isLocked (ParamId::osc2Locked))
        randomizeOscillator (ParamId::oscillators[1], genre.osc2DecayRange, { 0.3f, 0.7f }, key);

    // A locked sub counts as sounding by its current switch; otherwise randomizeSub redraws it and
    // reports the outcome.
    sounding.sub = isLocked (ParamId::subLocked) ? plainValue (ParamId::subEnabled) > 0.5f : randomizeSub();

    if (! isLocked (ParamId::limiterLocked))
        blend (ParamId::limiterThreshold, drawUniform (random, -8.0f, -1.0f));

    if (! isLocked (ParamId::seqLocked))
        blend (ParamId::swing, drawUniform (random, genre.swingRange));

    if (! isLocked (ParamId::modLocked))
    {
        randomizeModulation (genre, routeChance, sounding);

        if (rebuildRoutes != nullptr)
            rebuildRoutes();
    }

    if (! isLocked (ParamId::seqLocked))
    {
        // The stored length is clamped to 1..numSteps, and steps past it keep their values.
        const auto length = juce::jlimit (1, ParamId::numSteps, (int) plainValue (ParamId::patternLength));

        // Rhythm runs before melody, so in both mode every melody draw follows all the rhythm
        // draws.
        if (mode != RandomizeMode::melody)
            randomizeRhythm (genre, length);

        if (mode != RandomizeMode::rhythm)
            randomizeMelody (genre, key, length);
    }
}

//==============================================================================
Randomizer::Key Randomizer::drawKey()
{
    Key key;
    int scale = 0;

    // With the override on, root and scale come from parameters and the generator is not advanced
    // here.
    if (plainValue (ParamId::keyOverrideEnabled) > 0.5f)
    {
        key.root = (int) plainValue (ParamId::keyOverrideRoot);
        scale = (int) plainValue (ParamId::keyOverrideScale);
    }
    else
    {
        key.root = random.nextInt (12);
        scale = random.nextInt (12);
    }

    // Points into the static table behind scaleIntervals, so the pointer stays valid after this
    // call.
    key.intervals = &scaleIntervals (scale);
    return key;
}

void Randomizer::randomizeMaster (const GenreProfile& genre)
{
    // Each blend moves from the current value towards a draw in the genre's range, scaled by
    // amount.
    blend (ParamId::decay, drawUniform (random, genre.decayRange));
    blend (ParamId::accent, drawUniform (random, genre.accentRange));
    blend (ParamId::slideTime, drawUniform (random, genre.slideTimeRange));
}

void Randomizer::randomizeOsc1Waveform (const GenreProfile& genre)
{
    // Saw (0) when the draw falls under the genre's sawProbability, otherwise 1. The wave is only
    // drawn when withChance passes.
    if (withChance())
        set (ParamId::waveform, genre.sawProbability > random.nextFloat() ? 0.0f : 1.0f);
}

void Randomizer::randomizeFilters (const GenreProfile& genre)
{
    blend (ParamId::filterACutoff, drawUniform (random, genre.cutoffARange));
    blend (ParamId::filterAResonance, drawUniform (random, genre.resonanceARange));
    blend (ParamId::filterAEnvMod, drawUniform (random, genre.envModARange));
    blend (ParamId::filterADecay, drawUniform (random, genre.decayARange));
    // Both filters draw their drive from the same genre range, each with its own draw.
    blend (ParamId::filterADrive, drawUniform (random, genre.driveRange));

    blend (ParamId::filterBCutoff, drawUniform (random, genre.cutoffBRange));
    blend (ParamId::filterBResonance, drawUniform (random, genre.resonanceBRange));
    blend (ParamId::filterBEnvMod, drawUniform (random, genre.envModBRange));
    blend (ParamId::filterBDecay, drawUniform (random, genre.decayBRange));
    blend (ParamId::filterBDrive, drawUniform (random, genre.driveRange));

    // One withChance draw per source, so each route is re-aimed with probability amount.
    for (auto* routeId : { ParamId::osc1Route, ParamId::osc2Route, ParamId::subRoute })
        if (withChance())
            set (routeId, randomRoute());
}

float Randomizer::randomRoute()
{
    // Filter A and Filter B each get 46% of draws; the route past both gets the remaining 8%.
    const auto draw = random.nextFloat();

    if (draw < 0.46f)
        return 1.0f;   // Filter A

    if (draw < 0.92f)
        return 2.0f;   // Filter B

    return 0.0f;       // past both filters
}

Randomizer::SoundingSources Randomizer::randomizeOscillatorEnables()
{
    const bool osc1Locked = isLocked (ParamId::osc1Locked);
    const bool osc2Locked = isLocked (ParamId::osc2Locked);

    SoundingSources sounding;
    // A locked oscillator counts by its current switch. An unlocked one starts on and may be
    // redrawn below.
    sounding.osc1 = osc1Locked ? plainValue (ParamId::osc1Enabled) > 0.5f : true;
    sounding.osc2 = osc2Locked ? plainValue (ParamId::osc2Enabled) > 0.5f : true;

    // A redrawn Osc 1 comes on 85% of the time, a redrawn Osc 2 only 50%.
    if (! osc1Locked && withChance())
        sounding.osc1 = random.nextFloat() < 0.85f;

    if (! osc2Locked && withChance())
        sounding.osc2 = random.nextFloat() < 0.5f;

    // A patch with both oscillators off is silent; the user can only get one
    // by locking both panels that way.
    if (! sounding.osc1 && ! sounding.osc2)
    {
        // Osc 1 is forced on unless it is locked; then Osc 2 is marked on instead.
        if (! osc1Locked)
            sounding.osc1 = true;
        else
            sounding.osc2 = true;
    }

    // Only unlocked panels are written, so a locked switch keeps its value.
    if (! osc1Locked)
        set (ParamId::osc1Enabled, flag (sounding.osc1));

    if (! osc2Locked)
        set (ParamId::osc2Enabled, flag (sounding.osc2));

    return sounding;
}

void Randomizer::randomizeOscillator (const ParamId::OscillatorIds& ids, FloatRange decayRange, FloatRange levelRange, const Key& key)
{
    blend (ids.decay, drawUniform (random, decayRange));
    blend (ids.level, drawUniform (random, levelRange));

    if (withChance())
    {
        // Fifths only where the scale has one, so the layered oscillator stays in key.
        std::vector<int> detunes { 0, -12, 12 };
        // For example, Blues contains 7 and offers five detunes, while Hexatonic lacks it and
        // offers only 0 and ±12.
        if (contains (*key.intervals, 7))
            detunes.insert (detunes.end(), { 7, -7 });

        set (ids.detune, (float) detunes[(size_t) random.nextInt ((int) detunes.size())]);
    }

    blend (ids.pan, drawUniform (random, -0.3f, 0.3f));
}

bool Randomizer::randomizeSub()
{
    // Starting from the current switch keeps the returned state equal to the parameter when
    // withChance fails.
    bool on = plainValue (ParamId::subEnabled) > 0.5f;

    if (withChance())
    {
        // A redrawn sub comes on 30% of the time.
        on = random.nextFloat() < 0.3f;
        set (ParamId::subEnabled, flag (on));
    }

    blend (ParamId::subLevel, drawUniform (random, 0.5f, 0.9f));
    blend (ParamId::subDecay, drawUniform (random, 0.2f, 0.6f));

    if (withChance())
        set (ParamId::subOctave, random.nextBool() ? 0.0f : 1.0f);

    return on;
}

//==============================================================================
void Randomizer::randomizeModulation (const GenreProfile& genre, float routeChance, SoundingSources sounding)
{
    // Nine targets are always available. Pans and the sub level join only for sources that sound,
    // so no route aims at a silent one.
    juce::StringArray targets { ParamId::filterACutoff, ParamId::filterAResonance, ParamId::filterAEnvMod, ParamId::filterBCutoff,
                                ParamId::filterBResonance, ParamId::filterBEnvMod, ParamId::filterADrive, ParamId::filterBDrive, ParamId::accent };
    if (sounding.osc1) targets.add (ParamId::osc1Pan);
    if (sounding.osc2) targets.add (ParamId::osc2Pan);
    if (sounding.sub)  targets.add (ParamId::subLevel);

    for (int slot = 0; slot < ParamId::numRouteSlots; ++slot)
    {
        if (! withChance())
            continue;

        // The signature slot still makes the plain draw below before its own, so the draw order
        // matches the other slots up to that point.
        const bool fixed = genre.fixedRouteEnabled && slot == genre.fixedRouteSlot;
        bool on = routeChance > random.nextFloat();

        // The genre's signature route comes up far more often than the others.
        if (fixed)
            on = random.nextFloat() < std::max (0.7f, routeChance);

        if (! on)
        {
            // An off slot is written as target 0; its depth and source parameters keep their
            // values.
            set (ParamId::routeTarget (slot), 0.0f);
            continue;
        }

        // The signature target is used only when it is in the list, that is when its source
        // sounds; otherwise a uniform pick is made.
        const auto target = fixed && targets.contains (genre.fixedRouteTarget)
                                ? genre.fixedRouteTarget
                                : targets[random.nextInt (targets.size())];

        set (ParamId::routeTarget (slot), (float) ModulationTargets::indexOf (target.toRawUTF8()));
        blend (ParamId::routeDepth (slot), drawUniform (random, 0.2f, 0.5f));

        // Slots 0 and 1 take an LFO as source, and later slots take an envelope numbered from 0,
        // so slot 3 sets envelope 1.
        if (slot >= 2)
            randomizeEnvelopeSource (slot - 2);
        else
            randomizeLfoSource (slot);
    }
}

void Randomizer::randomizeEnvelopeSource (int envelope)
{
    // Loop has even odds; attack, decay and release then blend towards fixed ranges in that order.
    set (ParamId::envLoop (envelope), flag (random.nextBool()));
    blend (ParamId::envAttack (envelope), drawUniform (random, 0.005f, 0.3f));
    blend (ParamId::envDecay (envelope), drawUniform (random, 0.1f, 1.0f));
    blend (ParamId::envRelease (envelope), drawUniform (random, 0.1f, 1.0f));
}

void Randomizer::randomizeLfoSource (int lfo)
{
    set (ParamId::lfoWaveform (lfo), (float) random.nextInt (8));

    const bool sync = random.nextBool();
    set (ParamId::lfoSync (lfo), flag (sync));

    if (sync)
        set (ParamId::lfoSyncRate (lfo), (float) (random.nextInt (6) + 5));
    else
        blend (ParamId::lfoRateHz (lfo), drawUniform (random, 0.05f, 3.0f));
}

//==============================================================================
void Randomizer::randomizeRhythm (const GenreProfile& genre, int length)
{
    for (int step = 0; step < length; ++step)
    {
        // Only about a fraction amount of the steps is rewritten; the others keep all their
        // values.
        if (! withChance())
            continue;

        // Pulse steps are gated without drawing the gate chance, so they use one draw fewer.
        const bool gate = isPulseStep (genre.pulseInterval, step) || genre.gateProbability > random.nextFloat();
        set (ParamId::stepGate (step), flag (gate));

        // This one draw is the accent chance for a gated step and the tie chance for a rest.
        const auto draw = random.nextFloat();

        if (gate)
        {
            set (ParamId::stepAccent (step), flag (draw < genre.accentProbability));
            set (ParamId::stepSlide (step), flag (genre.slideProbability > random.nextFloat()));
            // A gated step clears its tie; a rest keeps its accent and slide.
            set (ParamId::stepTie (step), 0.0f);
        }
        else
        {
            set (ParamId::stepTie (step), flag (draw < genre.tieProbability));
        }
    }
}

void Randomizer::randomizeMelody (const GenreProfile& genre, const Key& key, int length)
{
    MelodyLine line;

    // Writes the line's next note. The octave is redrawn from the genre pool with probability
    // amount/2, so at amount 1 about half the written steps change octave.
    const auto writeNote = [&] (int step, const std::vector<int>& candidates)
    {
        set (ParamId::stepNoteClass (step), (float) line.next (candidates, genre.chromaticProbability, random));

        if (amount * 0.5f > random.nextFloat())
            set (ParamId::stepOctave (step),
                 (float) genre.octavePool[(size_t) random.nextInt ((int) genre.octavePool.size())]);
    };

    const auto& intervals = *key.intervals;

    if (! genre.chordMode)
    {
        // For example, root 2 with minor pentatonic {0,3,5,7,10} gives candidates 2, 5, 7, 9 and
        // 0.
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
        // Blocks are drawn until the length is covered and the last is trimmed, so length 10 with
        // a drawn 16 gives a single block of 10.
        auto blockLength = chordBlockLengths[(size_t) random.nextInt ((int) chordBlockLengths.size())];
        blockLength = std::min (blockLength, length - position);
        // Each block's chord is rooted on a random degree of the key's scale and spelled with a
        // random chord of the genre.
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
    // An unknown id reads as 0 in release builds.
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
    // For example, current 100, target 200 and amount 0.25 give 125; amount 1 lands exactly on the
    // target.
    set (id, current + (plainTarget - current) * amount);
}

bool Randomizer::withChance()
{
    // True with probability amount: always at 1, never at 0, since nextFloat stays below 1.
    return random.nextFloat() < amount;
}
