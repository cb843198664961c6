#pragma once

#include "params/ParameterHandles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

/** The transport facts of one block. The host is asked for them only while
    the sequencer follows it: with sync off the sequencer, the LFOs' sync and
    the synced latency all run on seqBpm. */
struct BlockTransport
{
    bool syncOn = false;
    bool hostPlaying = false;
    double tempo = 120.0;
    std::optional<double> ppq;

    /** A host that gives its sample position and tempo but no quarter-note
        position gets one derived from them (see HostPosition::quarterNotes). */
    static BlockTransport read (const ParameterHandles& handles, juce::AudioPlayHead* playHead, double sampleRate);
};
