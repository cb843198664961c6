#pragma once

#include "modulation/ModRoute.h"
#include "plugin/EditorSelections.h"
#include "presets/GenreProfile.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

// What the state holds beside the parameters, in its extension element: the
// preset bar's and the randomizer's choices (among them the preset last
// applied), the MIDI out option, and every modulation route. The route slot
// parameters hold one route per source for hosts and older readers; the list
// here holds all of them.
struct StateExtension
{
    EditorSelections selections;
    bool midiOut = false;
    std::vector<ModRoute> routes;

    /** The extension element. Genres are written by name, so a state does not
        depend on the order of the genre table. */
    std::unique_ptr<juce::XmlElement> toXml (const std::vector<GenreProfile>& genres) const;

    /** The extension an element describes, or nothing without an element.
        Unknown genres, kinds and modes read as the defaults; routes from
        sources that do not exist, to parameters that are not modulation
        targets or with no finite depth are left out, and depths are clamped
        into -1..1. */
    static std::optional<StateExtension> fromXml (const juce::XmlElement* element,
                                                  const std::vector<GenreProfile>& genres);
};
