#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A component whose backdrop does not move: a panel's fill, border, title and
// wells, a screen's black glass, a knob's shadow and empty track, a caption.
// The window paints every backdrop that is showing once per scale into one
// cached picture, in the order painting the components gives, and draws that;
// a component then paints only what moves over its backdrop.
class StaticBackdrop
{
public:
    virtual ~StaticBackdrop() = default;

    /** Paints the backdrop, in the component's own coordinates. It is painted
        before anything else of the component, so nothing drawn under it may move. */
    virtual void paintBackdrop (juce::Graphics&) = 0;

    /** Set by the window that caches the backdrop; paint() then leaves it out. */
    void setBackdropCached (bool cached) noexcept { backdropCached = cached; }
    bool isBackdropCached() const noexcept { return backdropCached; }

protected:
    /** For paint(): the backdrop, unless the window draws it from its cache. */
    void paintBackdropUnlessCached (juce::Graphics& g)
    {
        if (! backdropCached)
            paintBackdrop (g);
    }

    /** Tells the window holding the cache that this component's backdrop changed its look. */
    static void backdropChanged (juce::Component& component);

private:
    bool backdropCached = false;
};

// The window side: what a component tells when its backdrop changed.
class BackdropCache
{
public:
    virtual ~BackdropCache() = default;
    virtual void invalidateBackdrops() = 0;
};
