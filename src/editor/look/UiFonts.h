#pragma once

#include <juce_graphics/juce_graphics.h>

// Every font the editor draws with. Heights are JUCE font heights (ascent plus
// descent), not point sizes.

/** The interface typeface, regular. */
juce::Font getUiFont (float height);

/** The interface typeface's bold face. */
juce::Font getUiFontBold (float height);

/** The framework's default sans-serif font. */
juce::Font getDefaultSansFont (float height, bool bold = false);

/** The framework's default monospaced font. */
juce::Font getDefaultMonospacedFont (float height, bool bold = false);
