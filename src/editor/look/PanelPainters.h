#pragma once

#include "editor/look/BackdropStyles.h"

#include <juce_graphics/juce_graphics.h>

// The backdrops every panel and display of the editor is drawn on. Each draws
// nothing for an area without positive width and height (the level trace
// needs at least 4 by 4), so a squeezed layout never paints outside itself.

/** A panel: fill, a soft top sheen and a vignette inside rounded corners, light
    and shadow edges, and an accent border at borderAlpha (0..1). */
void drawPanelBackdrop (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                        juce::Colour fillColour, float borderAlpha, float borderThickness);

/** A panel in one of the editor's backdrop styles. */
void drawPanelBackdrop (juce::Graphics& g, juce::Rectangle<float> area, const BackdropStyle& style);

/** A recessed amber well under a level trace. */
void drawInsetWell (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

/** An animated sine of 2.5 periods whose height and brightness follow level (0..1). */
void drawLevelTrace (juce::Graphics& g, juce::Rectangle<float> area, float level, float phase);

/** The dark screen behind the LFO, breakpoint and envelope displays, with its grid. */
void drawScreenBackdrop (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

/** The live position on a modulation display: a white dot in a dark ring, which
    stands out from every source's curve colour. */
void drawLiveDot (juce::Graphics& g, juce::Point<float> centre, float diameter);
