/*
 * A tab button that can also start a drag of its modulation source. mouseDown clears dragStarted.
 * mouseDrag starts at most one drag once the pointer has moved past dragThreshold, and releases
 * the button's pressed look. mouseUp swallows the release after a drag, so the TextButton click,
 * and with it selecting the tab, happens only for a plain click.
 */
#include "editor/controls/SourceTabButton.h"

#include "editor/look/ModSources.h"

SourceTabButton::SourceTabButton (const juce::String& caption, int index)
    : juce::TextButton (caption), sourceIndex (index)
{
    // By default the drag goes through JUCE drag and drop, using the tab itself as the drag source
    // and no custom image.
    startDrag = [this] (juce::DragAndDropContainer& container, const juce::var& description)
    { container.startDragging (description, this, juce::ScaledImage(), false); };
}

void SourceTabButton::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    juce::TextButton::mouseDown (e);
}

void SourceTabButton::mouseDrag (const juce::MouseEvent& e)
{
    // The button's own drag handling is left out: until the drag starts, the tab stays pressed.
    if (dragStarted || e.getDistanceFromDragStart() <= dragThreshold)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // With no container, or with a drag already in progress, the tab stays an ordinary pressed
    // button.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    dragStarted = true;
    // Returns the button to its normal look, since the base class's drag handling is bypassed and
    // would not do so.
    setState (buttonNormal);
    startDrag (*container, ModSources::makeDragDescription (sourceIndex));
}

void SourceTabButton::mouseUp (const juce::MouseEvent& e)
{
    if (dragStarted)
    {
        dragStarted = false;
        setState (buttonNormal);
        return;
    }

    juce::TextButton::mouseUp (e);
}
