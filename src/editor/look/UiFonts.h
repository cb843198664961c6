#pragma once

#include <juce_graphics/juce_graphics.h>

// Every font the editor draws with. Heights are JUCE font heights (ascent plus
// descent), not point sizes.

/** No text of the editor is drawn smaller: the height of the knob captions,
    10.5 px on screen at the default 75 %. */
inline constexpr float textFloorHeight = 14.0f;

/** The interface typeface, regular, at height or the floor, whichever is larger. */
juce::Font getUiFont (float height);

/** The interface typeface's bold face, at height or the floor, whichever is larger. */
juce::Font getUiFontBold (float height);
