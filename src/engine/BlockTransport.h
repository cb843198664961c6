#pragma once

#include <optional>

/** The transport facts of one block, as HostTransport reads them. With sync
    off, or with no host transport at all, the sequencer, the LFOs' sync and
    the synced latency all run on seqBpm. */
struct BlockTransport
{
    bool syncOn = false;
    bool hostPlaying = false;
    double tempo = 120.0;
    std::optional<double> ppq;   // the host position at the block's first sample
};
