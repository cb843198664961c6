#include "StateTestSupport.h"

#include "state/SafeXml.h"

// The gate in front of the XML parser: ordinary documents pass, and no
// arrangement of markup lets the parser nest deeper than the gate counted.

namespace
{
    juce::String repeatedPiece (const char* piece, int count)
    {
        return juce::String::repeatedString (piece, count);
    }
}

TEST (SafeXml, OrdinaryDocumentsPass)
{
    KarvoAudioProcessor processor;
    const auto tree = processor.getParameterState().copyState();

    struct Case
    {
        const char* name;
        juce::String text;
    };

    const Case cases[] = {
        { "a state on one line", tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine()) },
        { "a state written with indentation and CR LF", tree.createXml()->toString() },
        { "comments, CDATA and a processing instruction in the prolog",
          "<?xml version=\"1.0\"?><?pi x?><!-- a < b --><r><![CDATA[<not><a><tag>]]><!-- </r> --></r>" },
        { "predefined and numeric entities", "<r a='&amp;&lt;&gt;&quot;&apos;&#65;&#x41;&#X41;'>&amp;&#123456789012;&#x10FFFF;</r>" },
        { "quotes of both kinds holding the other", "<r a=\"it's\" b='say \"hi\"' c=\"a > b\"/>" },
        { "exactly the deepest nesting allowed", juce::String::repeatedString ("<a>", SafeXml::maxNestingDepth)
                                                 + juce::String::repeatedString ("</a>", SafeXml::maxNestingDepth) },
        { "empty elements do not add up", juce::String::repeatedString ("<a/>", 1000) },
        { "siblings do not add up", "<r>" + juce::String::repeatedString ("<a></a>", 1000) + "</r>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (SafeXml::isSafeToParse (c.text));
        EXPECT_NE (SafeXml::parse (c.text), nullptr);
    }
}

TEST (SafeXml, MarkupThatCouldHideNestingIsRefused)
{
    // Each piece, repeatedPiece, makes the framework's parser descend once more
    // per copy while offering a close tag or an end of element that a naive
    // scan would count.
    struct Case
    {
        const char* name;
        const char* piece;
    };

    const Case cases[] = {
        { "plain nesting", "<a>" },
        { "nesting with a gap after '<'", "< a>" },
        { "close tag inside a comment", "<a><!-- </a> -->" },
        { "close tag inside CDATA", "<a><![CDATA[</a>]]>" },
        { "close tag inside a processing instruction", "<a><? </a> ?>" },
        { "'/>' inside an attribute", "<a b=\"/>\">" },
        { "close tag swallowed by a decimal entity", "<a>&#1</a>;" },
        { "close tag swallowed by a named entity", "<a>&x</a>;" },
        { "'<' swallowed by a hex entity", "<a>&#x</a>" },
        { "entity in an attribute reaching past the quote", "<a b=\"&x\"/>;\">" },
        { "'/>' inside a comment inside a tag", "<a <!-- /> -->>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (SafeXml::isSafeToParse (repeatedPiece (c.piece, 5000)));
    }
}

TEST (SafeXml, ProcessingInstructionsInsideElementsAreRefused)
{
    // The parser never returns from text that follows such an instruction
    // (a state blob the fuzzer found hung it for good).
    EXPECT_FALSE (SafeXml::isSafeToParse ("<r><?x?> text</r>"));
    EXPECT_FALSE (SafeXml::isSafeToParse ("<?xml version=\"1.0\"?><r><a/><?xml version=\"1.0\"?> AM</r>"));
    EXPECT_TRUE (SafeXml::isSafeToParse ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <r><a/></r>"));
}

TEST (SafeXml, DocumentTypesAreRefused)
{
    // The parser expands this entity into itself until the stack runs out.
    EXPECT_FALSE (SafeXml::isSafeToParse ("<!DOCTYPE r [<!ENTITY e \"x&e;\">]><r a=\"&e;\"/>"));
    EXPECT_FALSE (SafeXml::isSafeToParse ("<!DOCTYPE r><r/>"));
}

TEST (SafeXml, BrokenUtf8IsRefused)
{
    for (const char* bytes : { "<r>\xf0</r>", "<r a=\"\xc3\"/>", "<r>\xff\xfe</r>", "<r>\xf8\x88\x80\x80\x80</r>" })
    {
        SCOPED_TRACE (bytes);
        const auto text = juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
        EXPECT_FALSE (SafeXml::isSafeToParse (text));
    }

    EXPECT_TRUE (SafeXml::isSafeToParse (juce::String::fromUTF8 ("<r a=\"\xc3\xa9\xe2\x9c\x93\xf0\x9f\x8e\xb8\"/>")));
}

TEST (SafeXml, UnterminatedSectionsAreRefused)
{
    for (const char* text : { "<r><!-- open", "<r><![CDATA[ open", "<?xml open", "<r a=\"open/>", "<r></r", "<r" })
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (SafeXml::isSafeToParse (text));
        EXPECT_EQ (SafeXml::parse (text), nullptr);
    }
}

// Each entity reference makes the parser copy the string it builds, and each
// new name grows the framework's global pool: both cost time squared.
TEST (SafeXml, EntitiesAndNamesBeyondTheirLimitsAreRefused)
{
    auto names = [] (int count, bool asAttributes)
    {
        juce::String text ("<r>");
        for (int i = 0; i < count; ++i)
            text << (asAttributes ? "<a n" + juce::String (i) + "=\"1\"/>" : "<e" + juce::String (i) + "/>");
        return text + "</r>";
    };

    struct Case { const char* name; juce::String atLimit, beyond; };
    const Case cases[] = {
        { "entities in text", "<r>" + juce::String::repeatedString ("&amp;", SafeXml::maxEntityReferences) + "</r>",
                              "<r>" + juce::String::repeatedString ("&amp;", SafeXml::maxEntityReferences + 1) + "</r>" },
        { "entities in attribute values", "<r a=\"" + juce::String::repeatedString ("&#65;", SafeXml::maxEntityReferences) + "\"/>",
                                          "<r a=\"" + juce::String::repeatedString ("&#65;", SafeXml::maxEntityReferences + 1) + "\"/>" },
        // "r" and "a" count among the names.
        { "attribute names", names (SafeXml::maxDistinctNames - 2, true), names (SafeXml::maxDistinctNames - 1, true) },
        { "element names", names (SafeXml::maxDistinctNames - 1, false), names (SafeXml::maxDistinctNames, false) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (SafeXml::isSafeToParse (c.atLimit));
        EXPECT_FALSE (SafeXml::isSafeToParse (c.beyond));
    }
}
