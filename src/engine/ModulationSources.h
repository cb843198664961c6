#pragma once

#include "engine/BlockTransport.h"
#include "engine/PublishedValues.h"
#include "modulation/Lfo.h"
#include "modulation/ModEnvelope.h"
#include "params/ParameterHandles.h"

#include <array>

// The four modulation sources, LFO 1, LFO 2, ENV 1 and ENV 2, advanced once
// per control period. Their outputs, in that order, are the period's source
// vector that the routes read.
class ModulationSources
{
public:
    using Values = std::array<float, 4>;

    void prepare (double sampleRate) noexcept;

    /** Takes every parameter, breakpoints included, then moves every source over the period. */
    Values advanceBlock (const ParameterHandles& handles, const BlockTransport& transport, int numSamples) noexcept;

    /** The shapes, rates and envelope times: a handful of values. */
    void takeSettings (const ParameterHandles& handles, double tempo) noexcept;

    /** The breakpoint curves: 128 values and a sort, worth reading only when they changed. */
    void takeBreakpoints (const ParameterHandles& handles) noexcept;

    /** Moves every source over the period with the settings taken. transport.ppq is
        the host position at the period's start. */
    Values advance (const BlockTransport& transport, int numSamples) noexcept;

    /** A note restarts the LFOs that retrigger and triggers both envelopes. It
        shows in the values from the next period: the sources advanced over this
        period before any note in it was played. */
    void noteStarted() noexcept;

    /** Every note released: the envelopes that do not loop enter their release. */
    void notesReleased() noexcept;

    /** Publishes phases, levels, stages and the source vector for the editor. */
    void publish (PublishedValues& published, const Values& values) const noexcept;

private:
    std::array<Lfo, 2> lfos;
    std::array<ModEnvelope, 2> envelopes;
};
