#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours, named once. Shades between them come from JUCE's own
// brighter() / darker() / withAlpha() at the place of use, so a change here
// carries through every derived colour.
namespace Palette
{
    inline const juce::Colour background { 0xFF0D0D0D };
    inline const juce::Colour darkFill { 0xFF1A1A1A };
    inline const juce::Colour panelFill { 0xFF262626 };
    inline const juce::Colour cream { 0xFFF5F0E0 };
    inline const juce::Colour dimText { 0xFF8A8270 };
    inline const juce::Colour captionText { 0xFFB4AC98 };   // dim text that must still read on a panel
    inline const juce::Colour accent { 0xFFFFD400 };
    inline const juce::Colour accentDeep { 0xFFE6C200 };
    inline const juce::Colour orange { 0xFFFFAA00 };
    inline const juce::Colour pale { 0xFFFFF5CC };
    inline const juce::Colour playingGreen { 0xFF5CFF8A };   // the step being played
    inline const juce::Colour gold { 0xFFCC9900 };
    inline const juce::Colour meterRed { 0xFFFF3B30 };
    inline const juce::Colour wellBase { 0xFF8F4D14 };
    inline const juce::Colour black { 0xFF000000 };
    inline const juce::Colour white { 0xFFFFFFFF };
}
