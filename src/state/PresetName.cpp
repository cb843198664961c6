/*
 * Checks and normalises preset names. check applies the naming rule character by character, using
 * a binary search over the invisible-or-control ranges, and refuses the pattern that save
 * temporaries use. normalise produces the composed form in three passes. First every character is
 * fully decomposed, Hangul by arithmetic and the rest recursively through the decomposition table.
 * Then runs of marks are put in canonical order by combining class, and characters are composed
 * back onto their starters. isSameName compares two names in that form, ignoring case.
 */
#include "state/PresetName.h"
#include "state/UnicodeTables.h"

#include <algorithm>
#include <vector>

namespace PresetName
{
    namespace
    {
        using UnicodeTables::Decomposition;

        // Hangul syllables decompose and compose by arithmetic, not by table.
        constexpr juce::juce_wchar hangulFirst = 0xAC00, leadFirst = 0x1100, vowelFirst = 0x1161, trailFirst = 0x11A7;
        // syllableCount is 19 × 21 × 28 = 11172 syllables counted from hangulFirst, where 19 is
        // the number of leads that compose and decompose accept.
        constexpr int vowelCount = 21, trailCount = 28, syllableCount = 19 * vowelCount * trailCount;

        bool isInvisibleOrControl (juce::juce_wchar c)
        {
            // The ranges are sorted by their last code point and must not overlap. lower_bound
            // finds the first range ending at or after c, and c lies inside it only if that range
            // also starts at or before c.
            const auto* end = UnicodeTables::invisibleOrControl + UnicodeTables::numInvisibleOrControl;
            const auto* range = std::lower_bound (UnicodeTables::invisibleOrControl, end, (uint32_t) c,
                                                  [] (const auto& r, uint32_t value) { return r.last < value; });
            return range != end && range->first <= (uint32_t) c;
        }

        int combiningClass (juce::juce_wchar c)
        {
            const auto* end = UnicodeTables::combiningClasses + UnicodeTables::numCombiningClasses;
            const auto* range = std::lower_bound (UnicodeTables::combiningClasses, end, (uint32_t) c,
                                                  [] (const auto& r, uint32_t value) { return r.last < value; });
            // A character outside every range has class 0, which makes it a starter.
            return range != end && range->first <= (uint32_t) c ? range->combiningClass : 0;
        }

        const Decomposition* findDecomposition (juce::juce_wchar c)
        {
            const auto* end = UnicodeTables::decompositions + UnicodeTables::numDecompositions;
            // An exact match on the sorted character field; nullptr means the character has no
            // decomposition and stays itself.
            const auto* found = std::lower_bound (UnicodeTables::decompositions, end, (uint32_t) c,
                                                  [] (const auto& d, uint32_t value) { return d.character < value; });
            return found != end && found->character == (uint32_t) c ? found : nullptr;
        }

        /** The composed pair, or 0. A linear search: names are short, and the
            table is sorted by the composite, not by the pair. */
        juce::juce_wchar compose (juce::juce_wchar first, juce::juce_wchar second)
        {
            // A lead plus a vowel gives the syllable with no trail. For example, lead 0x1100 and
            // vowel 0x1161 give indices 0 and 0, so (0 × 21 + 0) × 28 is added to 0xAC00, giving
            // 0xAC00.
            const int leadIndex = (int) first - (int) leadFirst, vowelIndex = (int) second - (int) vowelFirst;
            if (leadIndex >= 0 && leadIndex < 19 && vowelIndex >= 0 && vowelIndex < vowelCount)
                return hangulFirst + (juce::juce_wchar) ((leadIndex * vowelCount + vowelIndex) * trailCount);

            // Only a syllable with no trail yet, whose index is a multiple of 28, takes a trail.
            // trailIndex 0 is trailFirst itself and means no trail, so it is excluded.
            const int syllableIndex = (int) first - (int) hangulFirst, trailIndex = (int) second - (int) trailFirst;
            if (syllableIndex >= 0 && syllableIndex < syllableCount && syllableIndex % trailCount == 0
                && trailIndex > 0 && trailIndex < trailCount)
                return first + (juce::juce_wchar) trailIndex;

            // Only entries flagged composes are used, so a table decomposition without that flag
            // is never reversed.
            for (size_t i = 0; i < UnicodeTables::numDecompositions; ++i)
            {
                const auto& d = UnicodeTables::decompositions[i];
                if (d.composes && d.first == (uint32_t) first && d.second == (uint32_t) second)
                    return (juce::juce_wchar) d.character;
            }
            return 0;
        }

        void decompose (juce::juce_wchar c, std::vector<juce::juce_wchar>& out)
        {
            const int syllableIndex = (int) c - (int) hangulFirst;
            // The inverse of compose: index / 588 is the lead, (index % 588) / 28 is the vowel and
            // index % 28 is the trail, which is pushed only when nonzero.
            if (syllableIndex >= 0 && syllableIndex < syllableCount)
            {
                out.push_back (leadFirst + (juce::juce_wchar) (syllableIndex / (vowelCount * trailCount)));
                out.push_back (vowelFirst + (juce::juce_wchar) ((syllableIndex % (vowelCount * trailCount)) / trailCount));
                if (syllableIndex % trailCount != 0)
                    out.push_back (trailFirst + (juce::juce_wchar) (syllableIndex % trailCount));
                return;
            }

            if (const auto* d = findDecomposition (c))
            {
                // Each part is decomposed again, so a chain of decompositions ends in characters
                // that have none. A second part of 0 marks a decomposition into a single
                // character.
                decompose ((juce::juce_wchar) d->first, out);
                if (d->second != 0)
                    decompose ((juce::juce_wchar) d->second, out);
                return;
            }
            out.push_back (c);
        }

        /** Canonical order: marks between two starters sorted by class, stably. */
        void reorderMarks (std::vector<juce::juce_wchar>& text)
        {
            for (size_t start = 0; start < text.size();)
            {
                // Starters stay in place, and each maximal run of nonzero-class characters is
                // sorted on its own. stable_sort keeps marks of equal class in their typed order.
                if (combiningClass (text[start]) == 0)
                {
                    ++start;
                    continue;
                }
                auto end = start;
                while (end < text.size() && combiningClass (text[end]) != 0)
                    ++end;
                std::stable_sort (text.begin() + (long) start, text.begin() + (long) end,
                                  [] (auto a, auto b) { return combiningClass (a) < combiningClass (b); });
                start = end;
            }
        }

        /** Unicode's canonical composition over decomposed, ordered text: each
            character joins the last starter unless a mark of the same or a
            higher class stands between them. */
        void composeAll (std::vector<juce::juce_wchar>& text)
        {
            if (text.empty())
                return;

            // starter indexes the last starter kept, and written is where the next kept character
            // goes. The text is compacted in place, which works because written never passes i.
            size_t starter = 0, written = 1;
            int lastClass = combiningClass (text[0]) == 0 ? 0 : 256; // 256: no starter yet, nothing composes

            for (size_t i = 1; i < text.size(); ++i)
            {
                const auto c = text[i];
                const int cls = combiningClass (c);

                // c may join the starter when nothing blocks it. lastClass 0 means the last kept
                // character is the starter itself, and lastClass < cls means every mark in between
                // has a lower class. A joined character is dropped and lastClass is left
                // unchanged, so later marks are tested against the same blockers.
                if (lastClass < cls || lastClass == 0)
                {
                    if (const auto composite = compose (text[starter], c); composite != 0)
                    {
                        text[starter] = composite;
                        continue;
                    }
                }

                // A starter that did not combine becomes the new starter for what follows.
                if (cls == 0)
                    starter = written;
                lastClass = cls;
                text[written++] = c;
            }
            // Cuts off the tail that the joined characters left behind.
            text.resize (written);
        }

        bool isWindowsDeviceName (const juce::String& name)
        {
            // Windows opens the device for such a name whatever extension follows,
            // and reads the superscript digits ¹ ² ³ after COM and LPT as digits too.
            const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();

            // The stem before the first dot is compared with trailing spaces trimmed, so "con
            // .txt" and "Nul.a.b" are refused too.
            for (auto* device : { "CON", "PRN", "AUX", "NUL" })
                if (stem.equalsIgnoreCase (device))
                    return true;

            // The length test requires exactly one character after COM or LPT, so "COM10" and
            // "COM" pass.
            const auto digit = stem[3];
            return stem.length() == 4
                && (stem.startsWithIgnoreCase ("COM") || stem.startsWithIgnoreCase ("LPT"))
                && ((digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3);
        }

        juce::String describe (juce::juce_wchar c)
        {
            // For example, 0x1F gives "U+001F".
            return "U+" + juce::String::toHexString ((int) c).toUpperCase().paddedLeft ('0', 4);
        }
    }

    juce::Result check (const juce::String& name)
    {
        // Trimming serves only the blank and dot tests. The length, character and device tests see
        // the name as given, so surrounding spaces count toward the byte limit.
        const auto trimmed = name.trim();

        if (trimmed.isEmpty())
            return juce::Result::fail ("A preset needs a name.");
        if (trimmed == "." || trimmed == "..")
            return juce::Result::fail ("\"" + trimmed + "\" names a folder, not a preset.");

        const auto bytes = (int) name.getNumBytesAsUTF8();
        if (bytes > largestBytes)
            return juce::Result::fail ("The name is too long: " + juce::String (bytes) + " bytes in UTF-8, at most "
                                       + juce::String (largestBytes) + " (an accented letter takes 2, an emoji 4).");

        // Characters are tested in order and the first offending one is reported, with its code
        // point when it is invisible.
        for (auto c : name)
        {
            if (juce::String ("/\\:*?\"<>|").containsChar (c))
                return juce::Result::fail ("A name cannot hold any of / \\ : * ? \" < > |.");
            if (isInvisibleOrControl (c))
                return juce::Result::fail ("A name cannot hold control, format or text-direction characters (it holds "
                                           + describe (c) + ").");
        }

        if (isWindowsDeviceName (name))
            return juce::Result::fail ("\"" + name.upToFirstOccurrenceOf (".", false, false).trimEnd()
                                       + "\" is a device name on Windows and cannot name a file.");
        // Refused so that no user name matches a save's temporary, which the library listing skips
        // and may delete.
        if (isTemporaryFileName (name))
            return juce::Result::fail ("Names ending in \"_temp\" and hexadecimal digits are kept for temporary files.");

        return juce::Result::ok();
    }

    bool isTemporaryFileName (const juce::String& nameWithoutExtension)
    {
        // fromLastOccurrenceOf returns the whole name when "_temp" is absent, hence the contains
        // test. "Pad_temp1a2b" gives the suffix "1a2b" and is a temporary. "Pad_temp" has an empty
        // suffix and "Pad_tempo" a non-hex one, so neither is.
        const auto suffix = nameWithoutExtension.fromLastOccurrenceOf ("_temp", false, false);
        return nameWithoutExtension.contains ("_temp") && suffix.isNotEmpty() && suffix.length() <= 8
            && suffix.containsOnly ("0123456789abcdefABCDEF");
    }

    juce::String normalise (const juce::String& name)
    {
        // All characters are decomposed into one vector before any reordering, since marks coming
        // from different characters may need sorting together.
        std::vector<juce::juce_wchar> text;
        for (auto c : name)
            decompose (c, text);

        reorderMarks (text);
        composeAll (text);

        juce::String result;
        // Only a size hint; appending grows the string past it when needed.
        result.preallocateBytes ((size_t) name.getNumBytesAsUTF8() + 4);
        for (auto c : text)
            result += juce::String::charToString (c);
        return result;
    }

    bool isSameName (const juce::String& a, const juce::String& b)
    {
        // Both sides are normalised before the case-blind comparison, so "Lead" and "LEAD" are one
        // name, and so are e + U+0301 and U+00E9.
        return normalise (a).equalsIgnoreCase (normalise (b));
    }
}
