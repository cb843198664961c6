#include "state/SafeXml.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

// The scan follows the framework's parser closely enough to count every
// level it would descend: elements open at '<' in text and close at "</" or
// "/>"; comments, CDATA sections and processing instructions are skipped the
// way the parser skips them. Where the parser's reading could diverge from
// this one (an entity that swallows markup up to the next ';', a '<' inside
// a tag that a malformed attribute would let the parser read as text), the
// text is refused rather than followed.

namespace SafeXml
{
    namespace
    {
        using Text = const juce::juce_wchar*;

        /** What the text has spent of the limits on entities and names. */
        struct Budget
        {
            int entities = 0;
            std::unordered_set<std::u32string_view> names;

            bool spendEntity() noexcept { return ++entities <= maxEntityReferences; }

            bool noteName (Text start, Text end)
            {
                names.emplace (reinterpret_cast<const char32_t*> (start), (size_t) (end - start));
                return (int) names.size() <= maxDistinctNames;
            }
        };

        bool isNameCharacter (juce::juce_wchar c) noexcept
        {
            return c != 0 && ! juce::CharacterFunctions::isWhitespace (c)
                && (c > 0x7f || std::strchr ("=/>\"'<&", (int) c) == nullptr);
        }

        bool startsWith (Text text, const char* prefix) noexcept
        {
            for (; *prefix != 0; ++text, ++prefix)
                if (*text != (juce::juce_wchar) (unsigned char) *prefix)
                    return false;

            return true;
        }

        /** The text just past the first occurrence of terminator, or nullptr. */
        Text skipPast (Text text, const char* terminator) noexcept
        {
            for (; *text != 0; ++text)
                if (startsWith (text, terminator))
                    return text + std::strlen (terminator);

            return nullptr;
        }

        // The parser reads "&#" numbers up to 12 decimal or 8 hex digits and
        // the five predefined names; anything else makes it search ahead for
        // a ';', across whatever markup lies between.
        bool isPlainEntity (Text ampersand) noexcept
        {
            auto text = ampersand + 1;

            if (*text == '#')
            {
                ++text;
                const bool hex = (*text == 'x' || *text == 'X');
                if (hex)
                    ++text;

                int digits = 0;
                for (; hex ? juce::CharacterFunctions::getHexDigitValue (*text) >= 0
                           : juce::CharacterFunctions::isDigit (*text); ++text)
                    ++digits;

                return digits > 0 && digits <= (hex ? 8 : 12) && *text == ';';
            }

            for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
                if (startsWith (text, name))
                    return true;

            return false;
        }

        /** Skips a start tag from just after its '<'; a tag that closes itself
            takes back its level. Its element and attribute names and the
            entities in its values are spent from the budget. Returns the text
            after the tag or nullptr. */
        Text skipStartTag (Text text, int& depth, Budget& budget)
        {
            Text nameStart = text;

            for (; *text != 0; ++text)
            {
                const auto c = *text;

                if (nameStart != nullptr && ! isNameCharacter (c))
                {
                    if (! budget.noteName (nameStart, text))
                        return nullptr;
                    nameStart = nullptr;
                }
                else if (nameStart == nullptr && isNameCharacter (c))
                {
                    nameStart = text;
                }

                if (c == '<' || c == '&')
                    return nullptr;

                if (c == '>')
                {
                    if (text[-1] == '/')
                        --depth;

                    return text + 1;
                }

                if (c == '"' || c == '\'')
                {
                    for (++text; *text != c; ++text)
                        if (*text == 0 || *text == '<' || (*text == '&' && (! isPlainEntity (text) || ! budget.spendEntity())))
                            return nullptr;
                }
            }

            return nullptr;
        }
    }

    bool isSafeToParse (const juce::String& xmlText)
    {
        // Text from outside may be any bytes; the framework's conversions
        // (this scan's included) write past their buffers on broken UTF-8.
        // The byte count is taken raw: the framework's own count decodes.
        const auto* bytes = xmlText.toRawUTF8();
        if (! juce::CharPointer_UTF8::isValidString (bytes, (int) std::strlen (bytes)))
            return false;

        const auto utf32 = xmlText.toUTF32();
        Text text = utf32.getAddress();
        int depth = 0;
        Budget budget;

        while (text != nullptr && *text != 0)
        {
            if (*text == '&')
            {
                if (! isPlainEntity (text) || ! budget.spendEntity())
                    return false;

                ++text;
            }
            else if (*text != '<')
            {
                ++text;
            }
            else if (startsWith (text, "<!--"))
            {
                text = skipPast (text + 4, "-->");
            }
            else if (startsWith (text, "<![CDATA["))
            {
                text = skipPast (text + 9, "]]>");
            }
            else if (startsWith (text, "<?"))
            {
                // Inside an element the parser skips a processing instruction
                // as white space but rolls back over it to read the following
                // text, and so loops for ever: only the prolog may have one.
                if (depth > 0)
                    return false;

                text = skipPast (text + 2, "?>");
            }
            else if (text[1] == '!')
            {
                return false;
            }
            else if (text[1] == '/')
            {
                depth = juce::jmax (0, depth - 1);
                text = skipPast (text + 2, ">");
            }
            else
            {
                if (++depth > maxNestingDepth)
                    return false;

                text = skipStartTag (text + 1, depth, budget);
            }
        }

        return text != nullptr;
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::String& xmlText)
    {
        if (! isSafeToParse (xmlText))
            return {};

        return juce::parseXML (xmlText);
    }
}
