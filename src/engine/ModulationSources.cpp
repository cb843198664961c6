/*
 * Drives the two LFOs and two envelopes. Each period the parameters are read into them, settings
 * first and then breakpoints, and each source then moves over numSamples. Their outputs form the
 * four-value source vector, in the order LFO 1, LFO 2, ENV 1, ENV 2. Notes retrigger or release
 * the sources between periods, and publish copies their state to the shared values the editor
 * reads.
 */
#include "engine/ModulationSources.h"

// Every source takes the rate before it advances, since its timing is counted in samples.
void ModulationSources::prepare (double sampleRate) noexcept
{
    for (auto& lfo : lfos)
        lfo.prepare (sampleRate);
    for (auto& envelope : envelopes)
        envelope.prepare (sampleRate);
}

void ModulationSources::takeSettings (const ParameterHandles& handles, double tempo) noexcept
{
    for (size_t m = 0; m < lfos.size(); ++m)
    {
        const auto& p = handles.lfos[m];
        // In advanceBlock the tempo is the block's transport tempo, so a synced rate follows the
        // host or seqBpm.
        lfos[m].setSettings (LfoSettings::fromParameters (p.waveform->load(), p.sync->load(), p.retrigger->load(),
                                                          p.rateHz->load(), p.syncRate->load(), p.triplet->load(),
                                                          tempo));
    }

    for (size_t m = 0; m < envelopes.size(); ++m)
    {
        const auto& p = handles.envelopes[m];
        envelopes[m].setSettings (ModEnvelopeSettings::fromParameters (p.attack->load(), p.decay->load(),
                                                                       p.sustain->load(), p.release->load(),
                                                                       p.loop->load()));
    }
}

void ModulationSources::takeBreakpoints (const ParameterHandles& handles) noexcept
{
    for (size_t m = 0; m < lfos.size(); ++m)
    {
        const auto& p = handles.lfos[m];
        // Every slot of one LFO is read, active taken as above 0.5, and the shape is rebuilt once
        // from the whole set.
        std::array<BreakpointSlot, BreakpointShape::capacity> slots;
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i] = { p.points[i].x->load(), p.points[i].y->load(), p.points[i].curve->load(),
                         p.points[i].active->load() > 0.5f };
        lfos[m].rebuildBreakpoints (slots);
    }
}

ModulationSources::Values ModulationSources::advanceBlock (const ParameterHandles& handles,
                                                           const BlockTransport& transport, int numSamples) noexcept
{
    // Reads every breakpoint on each call; a caller that knows they are unchanged can call
    // takeSettings and advance instead.
    takeSettings (handles, transport.tempo);
    takeBreakpoints (handles);
    return advance (transport, numSamples);
}

ModulationSources::Values ModulationSources::advance (const BlockTransport& transport, int numSamples) noexcept
{
    // This order fixes the vector the routes index; both LFOs get the same sync flag and start
    // position.
    return { lfos[0].advanceBlock (transport.syncOn, transport.ppq, numSamples),
             lfos[1].advanceBlock (transport.syncOn, transport.ppq, numSamples),
             envelopes[0].advance (numSamples),
             envelopes[1].advance (numSamples) };
}

void ModulationSources::noteStarted() noexcept
{
    for (auto& lfo : lfos)
        lfo.retrigger();
    for (auto& envelope : envelopes)
        envelope.trigger();
}

void ModulationSources::notesReleased() noexcept
{
    for (auto& envelope : envelopes)
        envelope.release();
}

void ModulationSources::publish (PublishedValues& published, const Values& values) const noexcept
{
    for (size_t m = 0; m < 2; ++m)
    {
        // The phase is narrowed to float for the store.
        published.lfoPhase[m].store ((float) lfos[m].getPhase());
        published.envLevel[m].store (envelopes[m].getLevel());
        published.envStage[m].store (envelopes[m].getStage());
    }

    // Copies all four source values, in vector order.
    for (size_t k = 0; k < values.size(); ++k)
        published.modSourceValues[k].store (values[k]);
}
