#pragma once

#include "Arguments.h"

#include "plugin/KarvoAudioProcessor.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

// What `orvenq snapshot` is asked to draw, read from its command line.
struct SnapshotSettings
{
    /** Empty for the whole editor; else one piece of it (knob, limiter, mod, steps, ...). */
    juce::String component;
    std::optional<juce::Rectangle<int>> size;
    int scalePercent = 100;
    juce::String paramId, caption;
    std::vector<std::pair<int, float>> routes, sourceValues;
    std::optional<std::array<float, 3>> levels;
    int tab = 0;          // mod: the source tab shown
    int index = 0;        // breakpoints, envelope: which LFO or envelope, 0-based
    int page = 0;         // steps: 0..3; filter: 0 (A) or 1 (B)
    int playingStep = -1; // as the sequencer publishes it: 0..63, -1 for none
    bool overlay = false; // the whole editor with the getting-started card
    juce::File outputFile, layoutFile;

    bool isWholeEditor() const noexcept { return component.isEmpty(); }

    /** The options this subcommand takes besides the patch options. */
    static std::vector<Arguments::Option> declarations();

    /** Reads and checks the command line; returns an error text for the user, empty on success. */
    juce::String read (const Arguments& arguments, KarvoAudioProcessor& processor);

private:
    /** --tab, --index, --page and --playing-step: which page of a panel is shown. */
    juce::String readPanelOptions (const Arguments& arguments);
};
