#pragma once

#include <juce_core/juce_core.h>

// A gate in front of the framework's XML parser for text that comes from
// outside (host state, preset files, the preferences file). The parser
// descends once per nested element, so a few kilobytes of "<a><a><a>..."
// overflow a host thread's stack, and a DOCTYPE lets entities recurse. Our
// documents are two levels deep and need neither, so such text is refused
// before it is parsed.
namespace SafeXml
{
    // Far above the depth of any state, far below what overflows a stack.
    constexpr int maxNestingDepth = 32;

    /** True when the text can be handed to juce::parseXML without the parser
        nesting deeper than maxNestingDepth. Never under-counts: markup it
        cannot follow exactly (a DOCTYPE, '<' inside a tag, an entity other
        than the predefined and numeric ones, an unterminated section) is
        refused, and so is text that is not valid UTF-8. */
    bool isSafeToParse (const juce::String& xmlText);

    /** juce::parseXML for text that passes isSafeToParse, else nullptr. */
    std::unique_ptr<juce::XmlElement> parse (const juce::String& xmlText);
}
