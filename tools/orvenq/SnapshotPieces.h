#pragma once

#include "SnapshotSettings.h"

#include "editor/controls/ControlContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The editor, or the piece of it a snapshot draws, built as the editor builds
// it and sized to its design size (the window's, for the whole editor and the
// frame).
namespace SnapshotPieces
{
    std::unique_ptr<juce::Component> create (const SnapshotSettings& settings, KarvoAudioProcessor& processor,
                                             const ControlContext& context);

    /** The editor's own component inside a frame that create() made, else nullptr. */
    juce::Component* findEditor (juce::Component& piece);
}
