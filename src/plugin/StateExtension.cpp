/*
 * Serialises the editor selections, the MIDI out flag and the route list into the extension
 * element and reads them back leniently. Genres go out by name and come back as indices through
 * genreIndex; the preset kind is written as none, custom or factory, and only the last two restore
 * a name. Routes become ROUTE children, each checked by legalRoute and kept only up to the list
 * capacity.
 */
#include "plugin/StateExtension.h"

#include "modulation/ModRouteList.h"
#include "params/ModulationTargets.h"
#include "state/PluginState.h"

#include <cmath>

namespace
{
    const juce::Identifier presetGenreAttribute { "presetGenre" }, presetKindAttribute { "presetKind" },
        presetNameAttribute { "presetName" }, randomizerGenreAttribute { "randomizerGenre" },
        randomizerModeAttribute { "randomizerMode" }, midiOutAttribute { "midiOut" };

    constexpr char routeTag[] = "ROUTE";
    const juce::Identifier sourceAttribute { "source" }, targetAttribute { "target" }, depthAttribute { "depth" };

    // toXml and modeNamed index this by the cast RandomizeMode value, so entry order must follow
    // the enum's numbering.
    constexpr const char* modeNames[] = { "melody", "rhythm", "both" };

    /** A genre's name, or an empty text for an index past the table (the custom library). */
    juce::String genreName (const std::vector<GenreProfile>& genres, int index)
    {
        // An index of genres.size(), which genreIndex gives for an empty name, writes an empty
        // text and so reads back as the same index.
        return index >= 0 && (size_t) index < genres.size() ? genres[(size_t) index].name : juce::String();
    }

    /** The index of a genre by name; the table's size (the custom library) for an empty text, else 0 when unknown. */
    int genreIndex (const std::vector<GenreProfile>& genres, const juce::String& name)
    {
        // With five genres, an empty name gives 5 and an unknown name gives 0.
        if (name.isEmpty())
            return (int) genres.size();

        for (size_t i = 0; i < genres.size(); ++i)
            if (genres[i].name == name)
                return (int) i;
        return 0;
    }

    juce::String kindName (const EditorSelections& selections)
    {
        // No current preset writes none, which fromXml does not restore, so kind and name keep
        // their defaults on reading.
        if (selections.currentPresetName.isEmpty())
            return "none";
        return selections.currentPresetKind == PresetKind::custom ? "custom" : "factory";
    }

    RandomizeMode modeNamed (const juce::String& name)
    {
        // Only melody and rhythm are matched; both, an empty text or anything unknown gives both.
        for (auto mode : { RandomizeMode::melody, RandomizeMode::rhythm })
            if (name == modeNames[(int) mode])
                return mode;
        return RandomizeMode::both;
    }

    std::optional<ModRoute> legalRoute (const juce::XmlElement& element)
    {
        // A missing source reads as -1 and a missing depth as NaN, so either fails the check
        // below.
        const auto source = element.getIntAttribute (sourceAttribute.toString(), -1);
        const auto target = element.getStringAttribute (targetAttribute.toString());
        const auto depth = (float) element.getDoubleAttribute (depthAttribute.toString(), std::nan (""));

        // A target whose index in ModulationTargets is 0 is rejected too; a depth of 1.7 passes
        // and is clamped to 1.
        if (source < 0 || source >= ModRouteList::numSources || ! std::isfinite (depth)
            || ModulationTargets::indexOf (std::string_view (target.toRawUTF8())) == 0)
            return std::nullopt;

        return ModRoute { source, target, juce::jlimit (-1.0f, 1.0f, depth) };
    }
}

std::unique_ptr<juce::XmlElement> StateExtension::toXml (const std::vector<GenreProfile>& genres) const
{
    auto element = std::make_unique<juce::XmlElement> (PluginState::extensionTag);
    element->setAttribute (presetGenreAttribute, genreName (genres, selections.presetGenreIndex));
    element->setAttribute (presetKindAttribute, kindName (selections));
    element->setAttribute (presetNameAttribute, selections.currentPresetName);
    element->setAttribute (randomizerGenreAttribute, genreName (genres, selections.randomizerGenreIndex));
    element->setAttribute (randomizerModeAttribute, modeNames[(int) selections.randomizerMode]);
    element->setAttribute (midiOutAttribute, midiOut ? 1 : 0);

    for (const auto& route : routes)
    {
        auto* child = element->createNewChildElement (routeTag);
        child->setAttribute (sourceAttribute, route.source);
        child->setAttribute (targetAttribute, route.target);
        child->setAttribute (depthAttribute, route.depth);
    }
    return element;
}

std::optional<StateExtension> StateExtension::fromXml (const juce::XmlElement* element,
                                                       const std::vector<GenreProfile>& genres)
{
    if (element == nullptr)
        return std::nullopt;

    StateExtension extension;
    auto& selections = extension.selections;
    // Without the attribute presetGenreIndex keeps its default; an empty value sets it to
    // genres.size().
    if (element->hasAttribute (presetGenreAttribute.toString()))
        selections.presetGenreIndex = genreIndex (genres, element->getStringAttribute (presetGenreAttribute));

    const auto kind = element->getStringAttribute (presetKindAttribute);
    if (kind == "factory" || kind == "custom")
    {
        selections.currentPresetKind = kind == "custom" ? PresetKind::custom : PresetKind::factory;
        selections.currentPresetName = element->getStringAttribute (presetNameAttribute);
    }

    // The randomizer has no custom library: an unknown or empty genre is the first.
    selections.randomizerGenreIndex = genreIndex (genres, element->getStringAttribute (randomizerGenreAttribute))
                                      % juce::jmax (1, (int) genres.size());
    selections.randomizerMode = modeNamed (element->getStringAttribute (randomizerModeAttribute));
    // A missing attribute reads as false.
    extension.midiOut = element->getBoolAttribute (midiOutAttribute);

    // Routes past ModRouteList::capacity are dropped in document order, counting only those that
    // passed legalRoute.
    for (const auto* child : element->getChildWithTagNameIterator (routeTag))
        if (const auto route = legalRoute (*child); route.has_value() && (int) extension.routes.size() < ModRouteList::capacity)
            extension.routes.push_back (*route);

    return extension;
}
