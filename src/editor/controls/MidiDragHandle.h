#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The "MIDI" handle of the step panel: dragged out of the window it carries
// the pattern as a .mid file, which the host takes as a clip; clicked, it
// offers "Export MIDI…" for hosts that take no drags. The file dragged is
// written to a folder of its own in the temporary folder and left there,
// because the host reads it after the drop; the first handle of a session
// clears the files older than an hour.
class MidiDragHandle : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    /** fileBytes makes the pattern's file when a drag or an export needs it. */
    explicit MidiDragHandle (std::function<juce::MemoryBlock()> fileBytes);

    /** Where dragged files are kept. */
    static juce::File dragFolder();

    /** Writes a fresh file of the pattern into the drag folder; an empty File when it cannot. */
    juce::File writeDragFile() const;

    void paint (juce::Graphics&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void offerExport();
    void exportTo (const juce::File& target);
    static void removeOldDragFiles();

    std::function<juce::MemoryBlock()> fileBytes;
    std::unique_ptr<juce::FileChooser> chooser;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDragHandle)
};
