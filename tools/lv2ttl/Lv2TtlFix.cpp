/*
 * Mends generated Turtle text with plain string and regex edits. fixDsp cuts the text into
 * blank-line-separated paragraphs, rewrites each one's scale point values and type line, joins
 * them back, and then adds "mailto:" to foaf:mbox IRIs across the whole text. fixUi drops one
 * object line from each of two statements, and fixManifest appends a subject block for a
 * ":Program" IRI. A second run gives the same text: each edit either checks for its own output or
 * recomputes the same values.
 */
#include "Lv2TtlFix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

namespace
{
    // The helper writes one subject per paragraph.
    std::vector<std::string> splitParagraphs (const std::string& text)
    {
        // Each "\n\n" is a separator, so three newlines leave a leading "\n" on the next
        // paragraph. For "a\n\n\nb" this gives "a" and "\nb", and joinParagraphs rebuilds the text
        // byte for byte.
        std::vector<std::string> paragraphs;
        size_t start = 0;
        for (size_t end; (end = text.find ("\n\n", start)) != std::string::npos; start = end + 2)
            paragraphs.push_back (text.substr (start, end - start));
        // The rest after the last separator is always pushed, so empty text gives one empty
        // paragraph.
        paragraphs.push_back (text.substr (start));
        return paragraphs;
    }

    std::string joinParagraphs (const std::vector<std::string>& paragraphs)
    {
        std::string text;
        for (size_t i = 0; i < paragraphs.size(); ++i)
            text += (i == 0 ? "" : "\n\n") + paragraphs[i];
        return text;
    }

    std::string formatNumber (double value)
    {
        // A whole value prints without decimals (3.0 gives "3"); any other value gets nine
        // significant digits (1/3 gives "0.333333333").
        if (value == std::round (value))
            return std::to_string ((long long) std::round (value));
        char text[32];
        std::snprintf (text, sizeof (text), "%.9g", value);
        return text;
    }

    bool readNumber (const std::string& paragraph, const char* property, double& value)
    {
        // The property must start at a word boundary and be followed by whitespace and a number;
        // only the first match in the paragraph is read.
        const std::regex pattern (std::string ("\\b") + property + "\\s+(-?[0-9.eE+-]+)");
        std::smatch match;
        if (! std::regex_search (paragraph, match, pattern))
            return false;
        value = std::stod (match[1].str());
        return true;
    }

    std::string plainMenuValues (const std::string& paragraph)
    {
        double minimum = 0.0, maximum = 0.0;
        // Only a paragraph with scale points and both bounds is touched, so the bounds always
        // belong to the same subject as its values.
        if (paragraph.find ("lv2:scalePoint") == std::string::npos
            || ! readNumber (paragraph, "lv2:minimum", minimum) || ! readNumber (paragraph, "lv2:maximum", maximum))
            return paragraph;

        const std::regex value ("(rdf:value\\s+)(-?[0-9.eE+-]+)");
        // The count is needed before rewriting because it sets the divisor count - 1; with fewer
        // than two values that divisor would be zero, so the paragraph stays as it is.
        const auto count = std::distance (std::sregex_iterator (paragraph.begin(), paragraph.end(), value), std::sregex_iterator());
        if (count < 2)
            return paragraph;

        std::string result;
        auto last = paragraph.cbegin();
        long index = 0;
        for (auto it = std::sregex_iterator (paragraph.begin(), paragraph.end(), value); it != std::sregex_iterator(); ++it, ++index)
        {
            // Values are renumbered by position, not by their old numbers: with minimum 0, maximum
            // 4 and three values, they become 0, 2 and 4. Rerunning therefore gives the same
            // numbers.
            const double plain = minimum + (double) index * (maximum - minimum) / (double) (count - 1);
            // Copies the text since the previous match, keeps the "rdf:value " prefix group and
            // replaces only the number.
            result.append (last, (*it)[0].first).append ((*it)[1].str()).append (formatNumber (plain));
            last = (*it)[0].second;
        }
        return result.append (last, paragraph.cend());
    }

    std::string typedAsProject (const std::string& paragraph)
    {
        // Only subjects with a maintainer are retyped; one that already names doap:Project is left
        // alone, so the type is never added twice.
        if (paragraph.find ("doap:maintainer") == std::string::npos || paragraph.find ("doap:Project") != std::string::npos)
            return paragraph;
        // The type line must be exactly a newline, a tab, "a lv2:Word ;". doap:Project becomes a
        // second object of that same statement.
        return std::regex_replace (paragraph, std::regex ("\n\ta (lv2:[A-Za-z]+) ;"), "\n\ta $1 , doap:Project ;");
    }

    /** Removes one object, not the last, from a "\tproperty\n\t\tobject ,\n\t\tobject ;" statement. */
    std::string removeObject (const std::string& ttl, const std::string& property, const std::string& object)
    {
        const auto statement = ttl.find ("\t" + property + "\n");
        if (statement == std::string::npos)
            return ttl;

        // The statement ends at the nearer of " ;\n" and " .\n". An object line found after that
        // point belongs to a later statement and is not removed.
        const auto statementEnd = std::min (ttl.find (" ;\n", statement), ttl.find (" .\n", statement));
        const auto line = "\t\t" + object + " ,\n";
        const auto found = ttl.find (line, statement);
        if (found == std::string::npos || found > statementEnd)
            return ttl;
        return ttl.substr (0, found) + ttl.substr (found + line.size());
    }
}

namespace Lv2TtlFix
{
    std::string fixDsp (const std::string& ttl)
    {
        // Each paragraph is handled on its own, so the bounds and the maintainer check are always
        // read from the same subject they are applied to.
        auto paragraphs = splitParagraphs (ttl);
        for (auto& paragraph : paragraphs)
            paragraph = typedAsProject (plainMenuValues (paragraph));

        // The negative lookahead skips IRIs that already start with "mailto:", so a rerun adds
        // nothing.
        return std::regex_replace (joinParagraphs (paragraphs), std::regex ("foaf:mbox <(?!mailto:)([^>]*)>"),
                                   "foaf:mbox <mailto:$1>");
    }

    std::string fixUi (const std::string& ttl)
    {
        return removeObject (removeObject (ttl, "lv2:extensionData", "ui:noUserResize"), "lv2:optionalFeature", "opts:interface");
    }

    std::string fixManifest (const std::string& ttl)
    {
        std::smatch match;
        // The first angle-bracketed IRI whose text ends in ":Program" is taken; without one, the
        // manifest is returned unchanged.
        if (! std::regex_search (ttl, match, std::regex ("<([^<>]+:Program)>")))
            return ttl;

        const auto subject = "<" + match[1].str() + ">";
        // The IRI already standing alone on a line means it is already a subject, so nothing is
        // appended.
        if (ttl.find ("\n" + subject + "\n") != std::string::npos)
            return ttl;

        auto text = ttl;
        // Trailing newlines are trimmed so that exactly one blank line separates the new block
        // from the text before it.
        while (! text.empty() && text.back() == '\n')
            text.pop_back();
        return text + "\n\n" + subject + "\n\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;\n"
                    + "\trdfs:label \"Program\" .\n";
    }
}
