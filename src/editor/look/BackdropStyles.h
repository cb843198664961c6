#pragma once

#include "editor/look/Palette.h"

// The panel backdrops of the editor, named once beside the palette: each
// panel takes its style from here, so panels of one kind look alike.
struct BackdropStyle
{
    float corner;
    juce::Colour fill;
    float borderAlpha; // 0..1, of the accent
    float borderThickness;
};

namespace BackdropStyles
{
    /** The editor's own frame, inside the window's edge. */
    inline const BackdropStyle window { 8.0f, Palette::darkFill, 0.5f, 1.6f };

    /** A sound source that is on (the oscillators, the Sub, MASTER): the strongest border. */
    inline const BackdropStyle litSource { 6.0f, Palette::panelFill, 0.85f, 2.0f };

    /** A sound source that is off: darker, with a faint border. */
    inline const BackdropStyle unlitSource { 6.0f, Palette::darkFill, 0.35f, 1.5f };

    /** Every other panel: filters, modulation sources, limiter, step sequencer. */
    inline const BackdropStyle panel { 6.0f, Palette::panelFill, 0.6f, 1.5f };
}
