#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A panel whose backdrop does not move (fill, border, title, wells): the
// window paints every such backdrop once per scale into one cached picture
// and draws that, so a panel paints only what moves over its backdrop.
class StaticBackdrop
{
public:
    virtual ~StaticBackdrop() = default;

    /** Paints the backdrop, in the panel's own coordinates. */
    virtual void paintBackdrop (juce::Graphics&) = 0;

    /** Set by the window that caches the backdrop; paint() then leaves it out. */
    void setBackdropCached (bool cached) noexcept { backdropCached = cached; }

protected:
    /** For paint(): the backdrop, unless the window draws it from its cache. */
    void paintBackdropUnlessCached (juce::Graphics& g)
    {
        if (! backdropCached)
            paintBackdrop (g);
    }

    /** Tells the window holding the cache that this panel's backdrop changed its look. */
    static void backdropChanged (juce::Component& panel);

private:
    bool backdropCached = false;
};

// The window side: what a panel tells when its backdrop changed.
class BackdropCache
{
public:
    virtual ~BackdropCache() = default;
    virtual void invalidateBackdrops() = 0;
};
