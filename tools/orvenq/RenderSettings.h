#pragma once

#include "Arguments.h"
#include "PatchOptions.h"

#include "plugin/KarvoAudioProcessor.h"

// What orvenq render was asked for, read from its command line and checked
// before anything is rendered, so a mistake costs no output file.
struct RenderSettings
{
    static constexpr double longestSeconds = 3600.0;

    PatchOptions patch;         // --preset or --state, then the --set values
    juce::File midiFile, outputFile;
    bool listTracks = false;
    int track = 0;              // 1-based; 0 plays every track
    int channel = 0;            // 1..16; 0 plays every channel
    double seconds = -1.0;      // below 0: from --bars, the MIDI file, or 8 s
    double bars = 0.0;          // above 0: the length in 4/4 bars at the render's tempo
    double sampleRate = 44100.0;
    int blockSize = 512;
    int bitDepth = 32;
    double transportBpm = 0.0;  // above 0: a playing host transport at this tempo
    double hostStartPpq = 0.0;  // where that transport starts, in quarter notes

    static const std::vector<Arguments::Option>& options();

    /** Reads and checks the parsed command line; returns an error text, empty on success. */
    juce::String read (const Arguments& arguments, KarvoAudioProcessor& processor);

    /** The tempo the render plays at: the transport's, else the processor's own seqBpm. */
    double effectiveTempo (KarvoAudioProcessor& processor) const;
};
