#pragma once

#include "engine/BlockTransport.h"
#include "engine/PublishedValues.h"
#include "modulation/Lfo.h"
#include "modulation/ModEnvelope.h"
#include "params/ParameterHandles.h"

#include <array>

// The four modulation sources, LFO 1, LFO 2, ENV 1 and ENV 2, advanced once
// per block. Their outputs, in that order, are the block's source vector that
// the routes read.
class ModulationSources
{
public:
    using Values = std::array<float, 4>;

    void prepare (double sampleRate) noexcept;

    /** Takes the parameters, then moves every source over the block. */
    Values advanceBlock (const ParameterHandles& handles, const BlockTransport& transport, int numSamples) noexcept;

    /** A note restarts the LFOs that retrigger and triggers both envelopes. It
        shows in the values from the next block: the sources advanced over this
        block before any note in it was played. */
    void noteStarted() noexcept;

    /** Every note released: the envelopes that do not loop enter their release. */
    void notesReleased() noexcept;

    /** Publishes phases, levels, stages and the source vector for the editor. */
    void publish (PublishedValues& published, const Values& values) const noexcept;

private:
    void takeParameters (const ParameterHandles& handles, double tempo) noexcept;

    std::array<Lfo, 2> lfos;
    std::array<ModEnvelope, 2> envelopes;
};
