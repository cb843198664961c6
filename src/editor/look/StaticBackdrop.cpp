#include "editor/look/StaticBackdrop.h"

void StaticBackdrop::backdropChanged (juce::Component& panel)
{
    if (auto* cache = panel.findParentComponentOfClass<BackdropCache>())
        cache->invalidateBackdrops();
    panel.repaint();
}
