#include "engine/BlockTransport.h"

#include <cmath>

BlockTransport BlockTransport::read (const ParameterHandles& handles, juce::AudioPlayHead* playHead)
{
    BlockTransport transport;
    transport.syncOn = handles.seqSync->load() > 0.5f;
    transport.tempo = (double) handles.seqBpm->load();

    if (! transport.syncOn || playHead == nullptr)
        return transport;

    if (const auto position = playHead->getPosition())
    {
        transport.hostPlaying = position->getIsPlaying();

        // A host tempo that is not a number would poison the LFO phases for good.
        if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm))
            transport.tempo = *bpm;

        if (const auto ppq = position->getPpqPosition())
            transport.ppq = *ppq;
    }

    return transport;
}
