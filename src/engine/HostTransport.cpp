#include "engine/HostTransport.h"

#include "dsp/HostPosition.h"

#include <cmath>

namespace
{
    template <typename Value>
    std::optional<Value> asStd (const juce::Optional<Value>& value) noexcept
    {
        return value.hasValue() ? std::optional<Value> (*value) : std::nullopt;
    }
}

void HostTransport::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    anchor.reset();
}

BlockTransport HostTransport::read (const ParameterHandles& handles, juce::AudioPlayHead* playHead,
                                    int64_t blockStart, int) noexcept
{
    BlockTransport transport;
    transport.tempo = (double) handles.seqBpm->load();

    // No play head: no musical transport to follow, so Run decides.
    if (playHead == nullptr)
        return transport;

    // The host is asked even while sync is off, so the anchor is current
    // when sync is switched on under a host that reports only changes.
    if (const auto position = playHead->getPosition())
        takeNews (*position, transport.tempo, blockStart);

    transport.syncOn = handles.seqSync->load() > 0.5f;
    if (! transport.syncOn || ! anchor.has_value())
        return transport;

    transport.hostPlaying = anchor->moving;
    transport.tempo = anchor->tempo;
    transport.ppq = quarterNotesAt (blockStart);
    return transport;
}

void HostTransport::takeNews (const juce::AudioPlayHead::PositionInfo& position, double fallbackTempo,
                              int64_t blockStart) noexcept
{
    Anchor news;
    news.sample = blockStart;
    news.moving = position.getIsPlaying();

    // A host tempo that is not a number would poison the LFO phases for good.
    const auto bpm = position.getBpm();
    news.tempo = bpm.hasValue() && std::isfinite (*bpm) ? *bpm : fallbackTempo;
    news.ppq = HostPosition::usable (HostPosition::quarterNotes (asStd (position.getPpqPosition()), news.moving,
                                                                 asStd (position.getTimeInSamples()), asStd (bpm),
                                                                 sampleRate));

    if (anchor.has_value() && anchor->moving == news.moving && anchor->tempo == news.tempo
        && anchor->ppq.has_value() == news.ppq.has_value())
    {
        const auto expected = quarterNotesAt (blockStart);
        if (! expected.has_value() || std::abs (*news.ppq - *expected) <= jumpToleranceQuarterNotes)
            return;
    }

    anchor = news;
}

std::optional<double> HostTransport::quarterNotesAt (int64_t sample) const noexcept
{
    if (! anchor.has_value() || ! anchor->ppq.has_value())
        return std::nullopt;

    if (! anchor->moving)
        return anchor->ppq;

    return *anchor->ppq + (double) (sample - anchor->sample) / sampleRate * anchor->tempo / 60.0;
}
