/*
 * Defines the five genre profiles. Each starts from GenreProfile's defaults and overrides the
 * fields that give the genre its character. Fields a genre leaves alone keep the default, such as
 * Acid House's decayRange of 0.2 to 0.4. buildGenreTable fixes their order, and that order matters
 * beyond display: the factory table pairs genre index i with name row i and seeds its generator
 * from i.
 */
#include "presets/GenreTable.h"
#include "params/ParamIds.h"

namespace
{
    // Sets no fixed route, so every modulation slot is left to routeProbability of 0.4. chordMode
    // stays false, so its patterns are written step by step.
    GenreProfile acidHouse()
    {
        GenreProfile g;
        g.name = "Acid House";
        g.sawProbability = 0.7f;
        g.accentRange = { 0.5f, 0.75f };
        g.bpmRange = { 125.0f, 133.0f };
        g.swingRange = { 0.0f, 0.15f };
        g.slideTimeRange = { 40.0f, 90.0f };
        g.cutoffARange = { 150.0f, 500.0f };
        g.resonanceARange = { 0.75f, 0.95f };
        g.envModARange = { 0.6f, 0.9f };
        g.decayARange = { 0.1f, 0.3f };
        g.cutoffBRange = { 200.0f, 600.0f };
        g.resonanceBRange = { 0.6f, 0.9f };
        g.envModBRange = { 0.5f, 0.8f };
        g.decayBRange = { 0.1f, 0.3f };
        g.driveRange = { 0.25f, 0.6f };
        g.osc1DecayRange = { 0.1f, 0.3f };
        g.osc2DecayRange = { 0.1f, 0.3f };
        g.gateProbability = 0.75f;
        g.accentProbability = 0.35f;
        g.slideProbability = 0.3f;
        g.tieProbability = 0.12f;
        g.chromaticProbability = 0.18f;
        g.pulseInterval = 4;
        g.notePool = { 0, 0, 0, 0, 3, 5, 7, 10 };
        // The octave pool here reaches both below and above the other genres' pools, with -1 and
        // 2.
        g.octavePool = { 0, 0, 0, 1, -1, 2 };
        g.routeProbability = 0.4f;
        g.subEnabled = true;
        g.subLevelRange = { 0.6f, 0.9f };
        g.subDecayRange = { 0.15f, 0.35f };
        return g;
    }

    // Has no fixed route and no chord mode, like Acid House. Its routes come only from
    // routeProbability of 0.3.
    GenreProfile techHouse()
    {
        GenreProfile g;
        g.name = "Tech House";
        g.sawProbability = 0.55f;
        g.decayRange = { 0.15f, 0.3f };
        g.accentRange = { 0.35f, 0.55f };
        g.bpmRange = { 122.0f, 126.0f };
        g.swingRange = { 0.15f, 0.35f };
        g.slideTimeRange = { 25.0f, 55.0f };
        g.cutoffARange = { 400.0f, 900.0f };
        g.resonanceARange = { 0.35f, 0.6f };
        g.envModARange = { 0.25f, 0.5f };
        g.decayARange = { 0.15f, 0.3f };
        g.cutoffBRange = { 350.0f, 800.0f };
        g.resonanceBRange = { 0.3f, 0.55f };
        g.envModBRange = { 0.25f, 0.5f };
        g.decayBRange = { 0.12f, 0.28f };
        g.driveRange = { 0.1f, 0.3f };
        g.osc1DecayRange = { 0.12f, 0.28f };
        g.osc2DecayRange = { 0.12f, 0.28f };
        g.gateProbability = 0.55f;
        g.accentProbability = 0.25f;
        g.slideProbability = 0.1f;
        g.tieProbability = 0.03f;
        g.chromaticProbability = 0.22f;
        g.pulseInterval = 4;
        g.notePool = { 0, 0, 0, 0, 0, 3, 5, 7 };
        // Two entries of -1 against two of 0 give the lowest octave pool of the five genres, Deep
        // House aside.
        g.octavePool = { 0, 0, -1, 0 };
        g.routeProbability = 0.3f;
        g.subEnabled = true;
        g.subLevelRange = { 0.5f, 0.8f };
        g.subDecayRange = { 0.15f, 0.3f };
        return g;
    }

    // One of two chord-mode genres, so the generator writes its pattern with
    // writeChordBlockPattern. Its fixed route uses slot 0, which the generator feeds from LFO 0.
    // That LFO runs unsynced at 0.12 Hz with waveform 1 and drives osc2Pan at depth 0.35.
    GenreProfile afroHouse()
    {
        GenreProfile g;
        g.name = "Afro House";
        g.sawProbability = 0.5f;
        g.accentRange = { 0.3f, 0.5f };
        g.bpmRange = { 118.0f, 123.0f };
        g.swingRange = { 0.3f, 0.5f };
        g.slideTimeRange = { 60.0f, 120.0f };
        g.cutoffARange = { 600.0f, 1200.0f };
        g.resonanceARange = { 0.25f, 0.5f };
        g.envModARange = { 0.2f, 0.4f };
        g.decayARange = { 0.35f, 0.55f };
        g.cutoffBRange = { 500.0f, 1100.0f };
        g.resonanceBRange = { 0.2f, 0.45f };
        g.envModBRange = { 0.15f, 0.35f };
        g.decayBRange = { 0.3f, 0.5f };
        g.driveRange = { 0.0f, 0.15f };
        g.osc1DecayRange = { 0.3f, 0.5f };
        g.osc2DecayRange = { 0.3f, 0.5f };
        g.gateProbability = 0.65f;
        g.accentProbability = 0.2f;
        g.slideProbability = 0.2f;
        g.tieProbability = 0.1f;
        g.chromaticProbability = 0.0f;
        // A pulse every 3 steps rather than the default 4, which the profile header calls "no
        // pulse".
        g.pulseInterval = 3;
        g.notePool = { 0, 0, 3, 5, 7, 10 };
        g.octavePool = { 0, 0, 0, 1 };
        g.chordMode = true;
        g.chordRootPool = { 0, 0, 3, 5, 7, 8, 10 };
        g.chords = { { 0, 3, 7 }, { 0, 3, 7, 10 }, { 0, 2, 7 }, { 0, 4, 7 } };
        g.fixedRouteEnabled = true;
        g.fixedRouteSlot = 0;
        g.fixedRouteTarget = ParamId::osc2Pan;
        g.fixedRouteDepth = 0.35f;
        g.fixedLfoWaveform = 1;
        g.fixedLfoSync = false;
        g.fixedLfoRateHz = 0.12f;
        g.routeProbability = 0.25f;
        g.subEnabled = true;
        g.subLevelRange = { 0.5f, 0.8f };
        g.subDecayRange = { 0.3f, 0.5f };
        return g;
    }

    // The fixed route sits on slot 2, which the generator feeds from envelope 0. That envelope
    // keeps the default loop setting of true and the default target filterACutoff, with a short
    // attack and decay and zero sustain.
    GenreProfile techno()
    {
        GenreProfile g;
        g.name = "Techno";
        g.sawProbability = 0.5f;
        g.decayRange = { 0.06f, 0.16f };
        g.accentRange = { 0.4f, 0.65f };
        g.bpmRange = { 130.0f, 140.0f };
        g.swingRange = { 0.0f, 0.1f };
        g.slideTimeRange = { 15.0f, 35.0f };
        g.cutoffARange = { 200.0f, 500.0f };
        g.resonanceARange = { 0.6f, 0.9f };
        g.envModARange = { 0.5f, 0.75f };
        g.decayARange = { 0.06f, 0.16f };
        g.cutoffBRange = { 150.0f, 450.0f };
        g.resonanceBRange = { 0.5f, 0.85f };
        g.envModBRange = { 0.4f, 0.7f };
        g.decayBRange = { 0.05f, 0.15f };
        g.driveRange = { 0.4f, 0.8f };
        g.osc1DecayRange = { 0.05f, 0.15f };
        g.osc2DecayRange = { 0.05f, 0.15f };
        g.gateProbability = 0.85f;
        g.accentProbability = 0.3f;
        g.slideProbability = 0.08f;
        g.tieProbability = 0.02f;
        g.chromaticProbability = 0.3f;
        // Each factory preset replaces this with a value from its own pulse list, so only callers
        // outside the factory table see 5.
        g.pulseInterval = 5;
        g.notePool = { 0, 0, 0, 0, 0, 1, 3, 6 };
        g.octavePool = { 0, 0, 0, 1 };
        g.fixedRouteEnabled = true;
        g.fixedRouteSlot = 2;
        g.fixedRouteDepth = 0.4f;
        g.fixedEnvAttack = 0.01f;
        g.fixedEnvDecay = 0.15f;
        // With sustain at 0, each cycle of the looping envelope decays back to nothing.
        g.fixedEnvSustain = 0.0f;
        g.fixedEnvRelease = 0.05f;
        g.routeProbability = 0.5f;
        g.subEnabled = true;
        g.subLevelRange = { 0.6f, 0.9f };
        g.subDecayRange = { 0.08f, 0.2f };
        return g;
    }

    // The second chord-mode genre. Its fixed route is slot 0, driven by LFO 0 with the default
    // waveform 0, running unsynced at 0.08 Hz. It modulates the default target filterACutoff at
    // depth 0.25.
    GenreProfile deepHouse()
    {
        GenreProfile g;
        g.name = "Deep House";
        g.sawProbability = 0.45f;
        g.accentRange = { 0.25f, 0.45f };
        g.bpmRange = { 118.0f, 124.0f };
        g.swingRange = { 0.15f, 0.35f };
        g.slideTimeRange = { 50.0f, 100.0f };
        g.cutoffARange = { 500.0f, 1000.0f };
        g.resonanceARange = { 0.2f, 0.4f };
        g.envModARange = { 0.15f, 0.35f };
        g.decayARange = { 0.4f, 0.7f };
        g.cutoffBRange = { 450.0f, 950.0f };
        g.resonanceBRange = { 0.15f, 0.35f };
        g.envModBRange = { 0.1f, 0.3f };
        g.decayBRange = { 0.35f, 0.65f };
        g.driveRange = { 0.0f, 0.12f };
        g.osc1DecayRange = { 0.35f, 0.65f };
        g.osc2DecayRange = { 0.35f, 0.65f };
        g.gateProbability = 0.45f;
        g.accentProbability = 0.12f;
        g.slideProbability = 0.12f;
        g.tieProbability = 0.15f;
        g.chromaticProbability = 0.0f;
        g.pulseInterval = 4;
        g.notePool = { 0, 0, 3, 5, 7, 9 };
        g.octavePool = { 0, 0, 0, -1 };
        g.chordMode = true;
        g.chordRootPool = { 0, 0, 5, 7, 8, 10 };
        g.chords = { { 0, 3, 7, 10 }, { 0, 4, 7, 11 }, { 0, 5, 7 }, { 0, 2, 7 } };
        g.fixedRouteEnabled = true;
        g.fixedRouteSlot = 0;
        g.fixedRouteDepth = 0.25f;
        g.fixedLfoSync = false;
        g.fixedLfoRateHz = 0.08f;
        // Has the lowest route chance of the five genres, so the fixed LFO route is usually the
        // only one.
        g.routeProbability = 0.15f;
        g.subEnabled = true;
        g.subLevelRange = { 0.4f, 0.7f };
        g.subDecayRange = { 0.35f, 0.6f };
        return g;
    }
}

std::vector<GenreProfile> buildGenreTable()
{
    // Each builder returns a fresh profile, so callers of buildGenreTable can change their copy
    // freely.
    return { acidHouse(), techHouse(), afroHouse(), techno(), deepHouse() };
}

const std::vector<GenreProfile>& sharedGenreTable()
{
    // Built once on first use; every caller shares this one read-only vector.
    static const auto genres = buildGenreTable();
    return genres;
}
