/*
 * Tells the nearest enclosing backdrop cache its picture is stale, then repaints the component.
 */
#include "editor/look/StaticBackdrop.h"

void StaticBackdrop::backdropChanged (juce::Component& component)
{
    if (auto* cache = component.findParentComponentOfClass<BackdropCache>())
        cache->invalidateBackdrops();
    component.repaint();
}
