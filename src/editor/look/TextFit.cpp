/*
 * Finds the largest interface-font height, in half-pixel steps down to the floor, at which every
 * given text fits a width; fontFor runs heightFor on one text and builds the font.
 */
#include "editor/look/TextFit.h"

#include "editor/look/UiFonts.h"

namespace
{
    // Heights are tried in half-pixel steps: finer steps change no glyph at the
    // sizes the editor draws.
    constexpr float heightStep = 0.5f;

    bool allFit (const juce::StringArray& texts, const juce::Font& font, float width)
    {
        for (const auto& text : texts)
            if (font.getStringWidthFloat (text) > width)
                return false;
        return true;
    }
}

bool TextFit::Placed::fits() const
{
    return font.getStringWidthFloat (text) <= width;
}

float TextFit::heightFor (const juce::StringArray& texts, float preferredHeight, float width, bool bold)
{
    // Example: preferred 20, with texts fitting only from 17 down, tries 20, 19.5, 19, 18.5, 18,
    // 17.5, 17 and returns 17; preferred 14.3 tries 14.3 only.
    auto height = juce::jmax (preferredHeight, textFloorHeight);
    for (; height > textFloorHeight; height -= heightStep)
        if (allFit (texts, bold ? getUiFontBold (height) : getUiFont (height), width))
            return height;
    // The floor is returned without measuring, even when a text still overflows at it.
    return textFloorHeight;
}

juce::Font TextFit::fontFor (const juce::String& text, float preferredHeight, float width, bool bold)
{
    const auto height = heightFor (juce::StringArray (text), preferredHeight, width, bold);
    return bold ? getUiFontBold (height) : getUiFont (height);
}
