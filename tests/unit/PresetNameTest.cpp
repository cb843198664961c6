/*
 * Checks PresetName::check, which accepts or refuses a new name and gives a reason, and
 * PresetName::normalise, which maps a name to its composed Unicode form. A library test then shows
 * that two spellings of one name save to a single preset. Cases are UTF-8 byte strings, built with
 * utf8 and repeated and traced by their labels.
 */
#include "StateTestSupport.h"

#include "state/PresetLibrary.h"
#include "state/PresetName.h"

// The one rule for new preset names, and names compared in composed form.

using namespace StateTestSupport;

namespace
{
    // Decodes the bytes as UTF-8, so each escape sequence becomes the one code point it encodes.
    juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

    juce::String repeated (const char* text, int times)
    {
        juce::String result;
        for (int i = 0; i < times; ++i)
            result << utf8 (text);
        return result;
    }

    struct PresetNameLibraryTest : TemporaryHome {};
}

TEST (PresetNameTest, RefusesNamesThatFailOrSpoofAndSaysWhy)
{
    struct Case { const char* label; juce::String name; const char* reason; };
    const Case cases[] = {
        { "58 emoji: 232 bytes, the temporary's name would pass 255", repeated ("\xF0\x9F\x8E\xB9", 58), "too long" },
        { "right-to-left override", utf8 ("Evil\xE2\x80\xAEgnp.exe"), "U+202E" },
        { "right-to-left mark", utf8 ("a\xE2\x80\x8F" "b"), "U+200F" },
        { "zero-width joiner", utf8 ("a\xE2\x80\x8D" "b"), "U+200D" },
        { "byte order mark", utf8 ("\xEF\xBB\xBF" "Bass"), "U+FEFF" },
        { "C1 control", utf8 ("a\xC2\x9B" "b"), "U+009B" },
        { "COM with superscript one", utf8 ("COM\xC2\xB9"), "device name" },
        { "LPT with superscript two and an extension", utf8 ("lpt\xC2\xB2.bass"), "device name" },
        { "COM3", "com3", "device name" },
        { "a temporary's name", "Bass_temp1f2e", "temporary" },
        { "a separator", "a/b", "cannot hold" },
        { "blank", "  ", "needs a name" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto result = PresetName::check (c.name);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
    }

    // Near misses that must pass: 50 emoji stay under the length limit, and COM10 and the
    // superscript spelling followed by 0 are not device names.
    for (const auto& name : { repeated ("\xF0\x9F\x8E\xB9", 50), utf8 ("Caf\xC3\xA9"), utf8 ("COM\xC2\xB9" "0"),
                              juce::String ("Bass_template"), juce::String ("COM10"), utf8 ("\xD8\xA8\xD8\xA7\xD8\xB3") })
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (PresetName::check (name).wasOk());
    }
}

TEST (PresetNameTest, NormalisesToTheComposedForm)
{
    struct Case { const char* label; const char* text; const char* composed; };
    const Case cases[] = {
        { "e and an acute accent", "Caf" "e\xCC\x81", "Caf\xC3\xA9" },
        { "marks in either order", "a\xCC\x82\xCC\xA3", "\xE1\xBA\xAD" },
        { "marks in canonical order", "a\xCC\xA3\xCC\x82", "\xE1\xBA\xAD" },
        { "a singleton (the Angstrom sign)", "\xE2\x84\xAB", "\xC3\x85" },
        { "an exclusion stays decomposed", "\xE0\xA5\x98", "\xE0\xA4\x95\xE0\xA4\xBC" },
        { "Hangul jamo", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "\xEA\xB0\x81" },
        { "a mark with nothing to join", "\xCC\x81" "a", "\xCC\x81" "a" },
        { "plain text", "Acid Line 303", "Acid Line 303" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        EXPECT_EQ (PresetName::normalise (utf8 (c.text)), utf8 (c.composed));
    }
}

TEST_F (PresetNameLibraryTest, ComposedAndDecomposedSpellingsAreOnePreset)
{
    KarvoAudioProcessor processor;
    // The second save overwrites the first file, and the listing shows the composed spelling.
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, utf8 ("Caf" "e\xCC\x81")));
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, utf8 ("Caf\xC3\xA9")));

    EXPECT_EQ (PresetLibrary::listCustomPresets().joinIntoString ("|"), utf8 ("Caf\xC3\xA9"));
}
