/*
 * Fills a patch map from a genre profile in a fixed sequence: voice, filters, sources and
 * sequencer, route slots, then the step pattern. Every draw advances the one shared random
 * generator. Moving a call, or adding or removing a draw, therefore shifts every later value and
 * so changes every factory preset built from a seed. A value the genre fixes takes no draw,
 * because only the chosen branch of each conditional runs.
 */
#include "presets/PatchGenerator.h"

#include "params/ModulationTargets.h"
#include "params/ParamIds.h"
#include "presets/RandomDraws.h"
#include "presets/StepPatterns.h"

#include <array>

namespace
{
    // Targets a generated route may pick: the ones that make a bass line move.
    constexpr std::array<const char*, 12> randomRouteTargets {
        ParamId::filterACutoff, ParamId::filterAResonance, ParamId::filterAEnvMod, ParamId::filterBCutoff,
        ParamId::filterBResonance, ParamId::filterBEnvMod, ParamId::osc1Pan, ParamId::osc2Pan,
        ParamId::filterADrive, ParamId::filterBDrive, ParamId::subLevel, ParamId::accent
    };

    void writeVoice (const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        // Yields 0 with probability sawProbability. For example, at 0.7 a draw of 0.5 gives 0 and
        // a draw of 0.8 gives 1.
        patch[ParamId::waveform] = genre.sawProbability > random.nextFloat() ? 0.0f : 1.0f;
        patch[ParamId::tune] = 0.0f;
        patch[ParamId::decay] = drawUniform (random, genre.decayRange);
        patch[ParamId::accent] = drawUniform (random, genre.accentRange);
        patch[ParamId::volume] = 0.85f;
        patch[ParamId::slideTime] = drawUniform (random, genre.slideTimeRange);
        patch[ParamId::limiterThreshold] = -3.0f;
        patch[ParamId::osc1Route] = 1.0f;
        patch[ParamId::osc2Route] = 1.0f;
        patch[ParamId::subRoute] = 1.0f;
    }

    void writeFilters (const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        patch[ParamId::filterACutoff] = drawUniform (random, genre.cutoffARange);
        patch[ParamId::filterAResonance] = drawUniform (random, genre.resonanceARange);
        patch[ParamId::filterAEnvMod] = drawUniform (random, genre.envModARange);
        patch[ParamId::filterADecay] = drawUniform (random, genre.decayARange);
        patch[ParamId::filterADrive] = drawUniform (random, genre.driveRange);

        patch[ParamId::filterBCutoff] = drawUniform (random, genre.cutoffBRange);
        patch[ParamId::filterBResonance] = drawUniform (random, genre.resonanceBRange);
        patch[ParamId::filterBEnvMod] = drawUniform (random, genre.envModBRange);
        patch[ParamId::filterBDecay] = drawUniform (random, genre.decayBRange);
        patch[ParamId::filterBDrive] = drawUniform (random, genre.driveRange);
    }

    void writeSourcesAndSequencer (const GenreProfile& genre, juce::Random& random, int patternLength, PatchMap& patch)
    {
        patch[ParamId::osc1Decay] = drawUniform (random, genre.osc1DecayRange);
        patch[ParamId::osc2Decay] = drawUniform (random, genre.osc2DecayRange);

        // The enable flag is always written. Level and decay are drawn only for genres with the
        // sub enabled, so those genres use two more draws before the sequencer values.
        patch[ParamId::subEnabled] = flag (genre.subEnabled);
        if (genre.subEnabled)
        {
            patch[ParamId::subLevel] = drawUniform (random, genre.subLevelRange);
            patch[ParamId::subDecay] = drawUniform (random, genre.subDecayRange);
            patch[ParamId::subOctave] = 1.0f;
        }

        patch[ParamId::seqRate] = 1.0f;
        patch[ParamId::seqBpm] = drawUniform (random, genre.bpmRange);
        patch[ParamId::swing] = drawUniform (random, genre.swingRange);
        patch[ParamId::patternLength] = (float) patternLength;
    }

    void writeEnvelopeSource (int envelope, bool fixed, const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        // When the slot is fixed, the genre's values are used and no random numbers are consumed.
        // Otherwise each field takes one draw from the range shown.
        patch[ParamId::envLoop (envelope)] = flag (fixed ? genre.fixedEnvLoop : random.nextBool());
        patch[ParamId::envAttack (envelope)] = fixed ? genre.fixedEnvAttack : drawUniform (random, 0.005f, 0.3f);
        patch[ParamId::envDecay (envelope)] = fixed ? genre.fixedEnvDecay : drawUniform (random, 0.1f, 1.0f);
        patch[ParamId::envSustain (envelope)] = fixed ? genre.fixedEnvSustain : drawUniform (random, 0.0f, 0.6f);
        patch[ParamId::envRelease (envelope)] = fixed ? genre.fixedEnvRelease : drawUniform (random, 0.1f, 1.0f);
    }

    void writeLfoSource (int lfo, bool fixed, const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        // nextInt(8) gives a waveform index from 0 to 7.
        patch[ParamId::lfoWaveform (lfo)] = (float) (fixed ? genre.fixedLfoWaveform : random.nextInt (8));
        patch[ParamId::lfoSync (lfo)] = flag (fixed ? genre.fixedLfoSync : random.nextBool());
        patch[ParamId::lfoRateHz (lfo)] = fixed ? genre.fixedLfoRateHz : drawUniform (random, 0.05f, 3.0f);
        // nextInt(6) + 5 gives a sync rate index from 5 to 10.
        patch[ParamId::lfoSyncRate (lfo)] = (float) (fixed ? genre.fixedLfoSyncRate : random.nextInt (6) + 5);
        patch[ParamId::lfoRetrigger (lfo)] = 0.0f;
    }

    void writeRouteSlots (const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        for (int slot = 0; slot < ParamId::numRouteSlots; ++slot)
        {
            // At most one slot per genre can be the fixed one.
            const bool fixed = genre.fixedRouteEnabled && slot == genre.fixedRouteSlot;

            // A fixed slot skips the chance draw through short-circuiting. A slot that fails the
            // draw gets target 0, and its source and depth are left out of the patch.
            if (! fixed && ! (genre.routeProbability > random.nextFloat()))
            {
                patch[ParamId::routeTarget (slot)] = 0.0f;
                continue;
            }

            // Slots 0 and 1 take LFO 0 and LFO 1, while slot 2 and above take envelope slot minus
            // 2. For example, Techno's fixed slot 2 writes envelope 0.
            if (slot >= 2)
                writeEnvelopeSource (slot - 2, fixed, genre, random, patch);
            else
                writeLfoSource (slot, fixed, genre, random, patch);

            const juce::String target = fixed ? genre.fixedRouteTarget
                                              : juce::String (randomRouteTargets[(size_t) random.nextInt ((int) randomRouteTargets.size())]);
            // Stored as the index ModulationTargets gives the target ID, since the route target
            // parameter holds a choice index.
            patch[ParamId::routeTarget (slot)] = (float) ModulationTargets::indexOf (target.toRawUTF8());
            patch[ParamId::routeDepth (slot)] = fixed ? genre.fixedRouteDepth : drawUniform (random, 0.2f, 0.5f);
        }
    }
}

PatchMap generatePatch (const GenreProfile& genre, juce::Random& random, int patternLength)
{
    PatchMap patch;
    writeVoice (genre, random, patch);
    writeFilters (genre, random, patch);
    writeSourcesAndSequencer (genre, random, patternLength, patch);
    writeRouteSlots (genre, random, patch);

    // The pattern is written last, so its draws come after every sound parameter.
    if (genre.chordMode)
        writeChordBlockPattern (genre, random, patternLength, patch);
    else
        writePerStepPattern (genre, random, patternLength, patch);

    return patch;
}
