#pragma once

#include <juce_core/juce_core.h>

// A gate in front of the framework's XML parser for text that comes from
// outside (host state, preset files, the preferences file). The parser
// descends once per nested element, so a few kilobytes of "<a><a><a>..."
// overflow a host thread's stack, and a DOCTYPE lets entities recurse. Our
// documents are two levels deep and need neither, so such text is refused
// before it is parsed. Two more costs grow faster than the text: each entity
// reference makes the parser copy the whole string it is building, and each
// new element or attribute name goes into the framework's global string
// pool, kept sorted by insertion. Our documents use four names and no
// entities, so both are capped far above that.
namespace SafeXml
{
    // Far above the depth of any state, far below what overflows a stack.
    constexpr int maxNestingDepth = 32;
    constexpr int maxEntityReferences = 64;
    constexpr int maxDistinctNames = 256;

    /** True when the text can be handed to juce::parseXML without the parser
        nesting deeper than maxNestingDepth. Never under-counts: markup it
        cannot follow exactly (a DOCTYPE, '<' inside a tag, an entity other
        than the predefined and numeric ones, an unterminated section) is
        refused, and so is text that is not valid UTF-8, holds more than
        maxEntityReferences entity references or more than maxDistinctNames
        distinct element and attribute names. */
    bool isSafeToParse (const juce::String& xmlText);

    /** juce::parseXML for text that passes isSafeToParse, else nullptr. */
    std::unique_ptr<juce::XmlElement> parse (const juce::String& xmlText);
}
