/*
 * Fills one block's transport: tempo starts at seqBpm, and with sync on and a play head, a finite
 * host tempo replaces it, while playing state and ppq come from the host.
 */
#include "engine/BlockTransport.h"

#include "dsp/HostPosition.h"

#include <cmath>

namespace
{
    template <typename Value>
    std::optional<Value> asStd (const juce::Optional<Value>& value) noexcept
    {
        // Turns the framework's optional into a std::optional for HostPosition; an empty one stays
        // empty.
        return value.hasValue() ? std::optional<Value> (*value) : std::nullopt;
    }
}

BlockTransport BlockTransport::read (const ParameterHandles& handles, juce::AudioPlayHead* playHead, double sampleRate)
{
    BlockTransport transport;
    transport.syncOn = handles.seqSync->load() > 0.5f;
    transport.tempo = (double) handles.seqBpm->load();

    // Here hostPlaying stays false and ppq empty, so everything runs on seqBpm.
    if (! transport.syncOn || playHead == nullptr)
        return transport;

    if (const auto position = playHead->getPosition())
    {
        transport.hostPlaying = position->getIsPlaying();

        // A host tempo that is not a number would poison the LFO phases for good.
        if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm))
            transport.tempo = *bpm;

        // The quarter-note position is worked out from whichever of ppq, time in samples and tempo
        // the host supplied.
        transport.ppq = HostPosition::quarterNotes (asStd (position->getPpqPosition()), transport.hostPlaying,
                                                    asStd (position->getTimeInSamples()), asStd (position->getBpm()),
                                                    sampleRate);
    }

    return transport;
}
