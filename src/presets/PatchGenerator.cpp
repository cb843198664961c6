#include "presets/PatchGenerator.h"

#include "plugin/ModulationTargets.h"
#include "plugin/ParameterIds.h"
#include "presets/RandomDraws.h"
#include "presets/StepPatterns.h"

#include <array>

namespace
{
    // Targets a generated route may pick: the ones that make a bass line move.
    constexpr std::array<const char*, 12> randomRouteTargets {
        "filterACutoff", "filterAResonance", "filterAEnvMod", "filterBCutoff",
        "filterBResonance", "filterBEnvMod", "osc1Pan", "osc2Pan",
        "filterADrive", "filterBDrive", "subLevel", "accent"
    };

    float flag (bool on) { return on ? 1.0f : 0.0f; }

    void writeVoice (const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        patch["waveform"] = genre.sawProbability > random.nextFloat() ? 0.0f : 1.0f;
        patch["tune"] = 0.0f;
        patch["decay"] = drawUniform (random, genre.decayRange);
        patch["accent"] = drawUniform (random, genre.accentRange);
        patch["volume"] = 0.85f;
        patch["slideTime"] = drawUniform (random, genre.slideTimeRange);
        patch["limiterThreshold"] = -3.0f;
        patch["osc1Route"] = 1.0f;
        patch["osc2Route"] = 1.0f;
        patch["subRoute"] = 1.0f;
    }

    void writeFilters (const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        patch["filterACutoff"] = drawUniform (random, genre.cutoffARange);
        patch["filterAResonance"] = drawUniform (random, genre.resonanceARange);
        patch["filterAEnvMod"] = drawUniform (random, genre.envModARange);
        patch["filterADecay"] = drawUniform (random, genre.decayARange);
        patch["filterADrive"] = drawUniform (random, genre.driveRange);

        patch["filterBCutoff"] = drawUniform (random, genre.cutoffBRange);
        patch["filterBResonance"] = drawUniform (random, genre.resonanceBRange);
        patch["filterBEnvMod"] = drawUniform (random, genre.envModBRange);
        patch["filterBDecay"] = drawUniform (random, genre.decayBRange);
        patch["filterBDrive"] = drawUniform (random, genre.driveRange);
    }

    void writeSourcesAndSequencer (const GenreProfile& genre, juce::Random& random, int patternLength, PatchMap& patch)
    {
        patch["osc1Decay"] = drawUniform (random, genre.osc1DecayRange);
        patch["osc2Decay"] = drawUniform (random, genre.osc2DecayRange);

        patch["subEnabled"] = flag (genre.subEnabled);
        if (genre.subEnabled)
        {
            patch["subLevel"] = drawUniform (random, genre.subLevelRange);
            patch["subDecay"] = drawUniform (random, genre.subDecayRange);
            patch["subOctave"] = 1.0f;
        }

        patch["seqRate"] = 1.0f;
        patch["seqBpm"] = drawUniform (random, genre.bpmRange);
        patch["swing"] = drawUniform (random, genre.swingRange);
        patch["patternLength"] = (float) patternLength;
    }

    void writeEnvelopeSource (int envelope, bool fixed, const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        patch[ParameterIds::envelope (envelope, "loop")] = flag (fixed ? genre.fixedEnvLoop : random.nextBool());
        patch[ParameterIds::envelope (envelope, "attack")] = fixed ? genre.fixedEnvAttack : drawUniform (random, 0.005f, 0.3f);
        patch[ParameterIds::envelope (envelope, "decay")] = fixed ? genre.fixedEnvDecay : drawUniform (random, 0.1f, 1.0f);
        patch[ParameterIds::envelope (envelope, "sustain")] = fixed ? genre.fixedEnvSustain : drawUniform (random, 0.0f, 0.6f);
        patch[ParameterIds::envelope (envelope, "release")] = fixed ? genre.fixedEnvRelease : drawUniform (random, 0.1f, 1.0f);
    }

    void writeLfoSource (int lfo, bool fixed, const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        patch[ParameterIds::lfo (lfo, "waveform")] = (float) (fixed ? genre.fixedLfoWaveform : random.nextInt (8));
        patch[ParameterIds::lfo (lfo, "sync")] = flag (fixed ? genre.fixedLfoSync : random.nextBool());
        patch[ParameterIds::lfo (lfo, "rateHz")] = fixed ? genre.fixedLfoRateHz : drawUniform (random, 0.05f, 3.0f);
        patch[ParameterIds::lfo (lfo, "syncRate")] = (float) (fixed ? genre.fixedLfoSyncRate : random.nextInt (6) + 5);
        patch[ParameterIds::lfo (lfo, "retrigger")] = 0.0f;
    }

    void writeRouteSlots (const GenreProfile& genre, juce::Random& random, PatchMap& patch)
    {
        for (int slot = 0; slot < ParameterIds::numRouteSlots; ++slot)
        {
            const bool fixed = genre.fixedRouteEnabled && slot == genre.fixedRouteSlot;

            if (! fixed && ! (genre.routeProbability > random.nextFloat()))
            {
                patch[ParameterIds::routeTarget (slot)] = 0.0f;
                continue;
            }

            if (slot >= 2)
                writeEnvelopeSource (slot - 2, fixed, genre, random, patch);
            else
                writeLfoSource (slot, fixed, genre, random, patch);

            const juce::String target = fixed ? genre.fixedRouteTarget
                                              : juce::String (randomRouteTargets[(size_t) random.nextInt ((int) randomRouteTargets.size())]);
            patch[ParameterIds::routeTarget (slot)] = (float) ModulationTargets::indexOf (target.toRawUTF8());
            patch[ParameterIds::routeDepth (slot)] = fixed ? genre.fixedRouteDepth : drawUniform (random, 0.2f, 0.5f);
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

    if (genre.chordMode)
        writeChordBlockPattern (genre, random, patternLength, patch);
    else
        writePerStepPattern (genre, random, patternLength, patch);

    return patch;
}
