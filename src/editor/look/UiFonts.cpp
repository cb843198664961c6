#include "editor/look/UiFonts.h"

#include "editor/look/EmbeddedTypefaces.h"

// JUCE 8 builds fonts from FontOptions and measures them differently by
// default; the legacy metrics keep text the size it has under JUCE 7.
namespace
{
    juce::Font fontWithTypeface (const juce::Typeface::Ptr& typeface, float height)
    {
       #if JUCE_MAJOR_VERSION >= 8
        return juce::Font (juce::FontOptions{}.withTypeface (typeface).withHeight (height)
                                              .withMetricsKind (juce::TypefaceMetricsKind::legacy));
       #else
        return juce::Font (typeface).withHeight (height);
       #endif
    }
}

juce::Font getUiFont (float height)
{
    return fontWithTypeface (EmbeddedTypefaces::getInstance()->getRegular(), juce::jmax (height, textFloorHeight));
}

juce::Font getUiFontBold (float height)
{
    return fontWithTypeface (EmbeddedTypefaces::getInstance()->getBold(), juce::jmax (height, textFloorHeight));
}
