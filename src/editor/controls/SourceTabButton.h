#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A tab of the modulation source panel, and the handle the user drags onto a
// knob to route that source: a move of more than 3 px starts a drag whose
// description is "MOD:" and the source index. A click selects the tab; a drag
// that started a drag-and-drop does not, or dropping ENV 1 on a knob would
// also switch the panel to ENV 1.
class SourceTabButton : public juce::TextButton
{
public:
    static constexpr int dragThreshold = 3;

    SourceTabButton (const juce::String& caption, int sourceIndex);

    int getSourceIndex() const noexcept { return sourceIndex; }

    /** Hands the drag to the container. JUCE's drag-and-drop by default; a
        headless test, where no pointer is held down for JUCE to follow, puts a
        recorder here. */
    std::function<void (juce::DragAndDropContainer&, const juce::var& description)> startDrag;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    const int sourceIndex;
    bool dragStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceTabButton)
};
