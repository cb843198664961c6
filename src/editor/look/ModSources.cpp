#include "editor/look/ModSources.h"

namespace
{
    constexpr const char* dragPrefix = "MOD:";
}

int ModSources::clampIndex (int source) noexcept
{
    return juce::jlimit (0, count - 1, source);
}

std::optional<int> ModSources::parseDragDescription (const juce::String& description)
{
    if (! description.startsWith (dragPrefix))
        return std::nullopt;

    // Exactly one digit: "MOD:7", "MOD:x" or "MOD:01" name no source, and a route
    // from a source that does not exist would never be removed again.
    const auto index = description.substring (juce::String (dragPrefix).length());
    if (index.length() != 1 || ! juce::CharacterFunctions::isDigit (index[0]))
        return std::nullopt;

    const int source = index.getIntValue();
    return source < count ? std::optional<int> (source) : std::nullopt;
}

juce::String ModSources::makeDragDescription (int source)
{
    return dragPrefix + juce::String (clampIndex (source));
}

juce::String ModSources::getMenuName (int source)
{
    static const char* const names[count] = { "LFO 1", "LFO 2", "Env 1", "Env 2" };
    return names[clampIndex (source)];
}

juce::Colour getModSourceColour (int source)
{
    static const juce::uint32 colours[ModSources::count] = { 0xFF5EC8F2, 0xFF62FFB8, 0xFFFFB84D, 0xFFFF6EC7 };
    return juce::Colour (colours[ModSources::clampIndex (source)]);
}
