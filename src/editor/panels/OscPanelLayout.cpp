/*
 * Cuts panel bounds into the shared header and row pieces. The Rectangle remove calls clip to what
 * is left, so a 204-high panel fills exactly: 190 inner = 15 + 3 + 84 + 4 + 84.
 */
#include "editor/panels/OscPanelLayout.h"

OscPanelLayout::Rows OscPanelLayout::cutRows (juce::Rectangle<int> panelBounds)
{
    auto inner = panelBounds.reduced (margin);

    Rows rows;
    rows.innerRight = inner.getRight();
    // The lock is cut from the right end of the header strip.
    rows.lock = inner.removeFromTop (headerHeight).removeFromRight (lockWidth);
    inner.removeFromTop (headerGap);
    rows.main = inner.removeFromTop (rowHeight);
    inner.removeFromTop (rowGap);
    rows.second = inner.removeFromTop (rowHeight);
    return rows;
}

juce::Rectangle<int> OscPanelLayout::areaFromTo (int left, int top, int right, int height)
{
    return { left, top, juce::jmax (right - left, 0), juce::jmax (height, 0) };
}
