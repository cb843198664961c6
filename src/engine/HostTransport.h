#pragma once

#include "engine/BlockTransport.h"
#include "params/ParameterHandles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <optional>

// What the host's transport is doing, block by block. Hosts differ in how
// often they say: some give a position every block, some only when it
// changes (LV2 hosts on a JACK transport), some never. A block without a
// position is no news: a host that was playing plays on at its last tempo,
// and only a block that says stopped stops. The position is counted in
// samples from an anchor taken where the host started, stopped, jumped or
// changed tempo, so it does not depend on where the host cut its blocks.
// Where there is no musical transport at all (the player is given no play
// head), Seq Sync has nothing to follow and the sequencer keeps its own clock.
class HostTransport
{
public:
    /** Forgets the anchor: the next position the host gives is taken as it stands. */
    void prepare (double sampleRate) noexcept;

    /** Once per host block, before rendering. blockStart counts samples since prepare. */
    BlockTransport read (const ParameterHandles& handles, juce::AudioPlayHead* playHead,
                         int64_t blockStart, int numSamples) noexcept;

    /** The host position in quarter notes at an absolute sample (since prepare), counted from the
        last anchor so it does not depend on where the host cut its blocks; nullopt without a position. */
    std::optional<double> quarterNotesAt (int64_t sample) const noexcept;

private:
    struct Anchor
    {
        std::optional<double> ppq;
        double tempo = 120.0;
        bool moving = false;
        int64_t sample = 0;
    };

    void takeNews (const juce::AudioPlayHead::PositionInfo& position, double fallbackTempo, int64_t blockStart) noexcept;

    // A host position this far from where the anchor says it should be is a jump.
    static constexpr double jumpToleranceQuarterNotes = 1.0e-3;

    std::optional<Anchor> anchor;
    double sampleRate = 44100.0;
};
