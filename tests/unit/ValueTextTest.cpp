/*
 * Checks how the editor's value boxes turn values into text and text back into values for each
 * ValueText::Kind. One test pins exact strings, including unit switches such as Hz to kHz and
 * seconds to milliseconds. Another reads typed text with or without units, and a third round-trips
 * written text back through fromText.
 */
#include "editor/controls/ValueText.h"

#include <gtest/gtest.h>

// The editor's value boxes: units, a fixed number of decimals per kind, and
// typed values read back with or without the unit.

using Kind = ValueText::Kind;

TEST (ValueText, WritesEachKindWithItsUnitAndSteadyDecimals)
{
    struct Case { Kind kind; double value; const char* text; };
    // The unit switch follows the rounded value: 999.6 rounds to 1000 and so shows as 1.00 kHz,
    // while 999.4 stays 999 Hz.
    const Case cases[] = {
        { Kind::frequency, 428.0, "428 Hz" },       { Kind::frequency, 999.4, "999 Hz" },
        { Kind::frequency, 999.6, "1.00 kHz" },     { Kind::frequency, 1250.0, "1.25 kHz" },
        { Kind::rate, 2.3125, "2.31 Hz" },
        { Kind::seconds, 0.277, "277 ms" },         { Kind::seconds, 0.9996, "1.00 s" },   { Kind::seconds, 1.5, "1.50 s" },
        { Kind::milliseconds, 58.8, "59 ms" },      { Kind::milliseconds, 1200.0, "1.20 s" },
        { Kind::decibels, -3.0, "-3.0 dB" },        { Kind::decibels, -0.01, "0.0 dB" },
        { Kind::semitones, 3.5, "+3.50 st" },       { Kind::semitones, -12.0, "-12.00 st" }, { Kind::semitones, 0.0, "0.00 st" },
        { Kind::fraction, 0.148, "15 %" },          { Kind::fraction, 1.0, "100 %" },
        { Kind::pan, 0.0, "C" },                    { Kind::pan, -0.5, "L50" },             { Kind::pan, 0.004, "C" },
        { Kind::cycle, 0.25, "90\xc2\xb0" },
        { Kind::tempo, 127.25, "127.3" },           { Kind::whole, 64.0, "64" },            { Kind::plain, 0.5, "0.50" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value));
        // The expected text is decoded as UTF-8 so that non-ASCII characters compare correctly.
        EXPECT_EQ (ValueText::toText (c.kind, c.value), juce::String (juce::CharPointer_UTF8 (c.text)));
    }
}

TEST (ValueText, ReadsTypedValuesWithOrWithoutTheUnit)
{
    struct Case { Kind kind; const char* text; double value; };
    const Case cases[] = {
        { Kind::frequency, "428", 428.0 },      { Kind::frequency, "428 Hz", 428.0 },  { Kind::frequency, "1.2k", 1200.0 },
        { Kind::frequency, "1.2 kHz", 1200.0 },
        { Kind::seconds, "250", 0.25 },         { Kind::seconds, "250 ms", 0.25 },     { Kind::seconds, "1.5 s", 1.5 },
        { Kind::milliseconds, "60", 60.0 },     { Kind::milliseconds, "0.1s", 100.0 },
        { Kind::decibels, "-6", -6.0 },         { Kind::decibels, "-6 dB", -6.0 },
        { Kind::semitones, "+7 st", 7.0 },      { Kind::fraction, "50 %", 0.5 },       { Kind::fraction, "50", 0.5 },
        { Kind::pan, "L30", -0.3 },             { Kind::pan, "R 30", 0.3 },            { Kind::pan, "C", 0.0 },
        { Kind::pan, "-30", -0.3 },             { Kind::cycle, "180", 0.5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto value = ValueText::fromText (c.kind, c.text);
        ASSERT_TRUE (value.has_value());
        EXPECT_NEAR (*value, c.value, 1e-9);
    }

    // Text with no number, or no text at all, gives no value.
    EXPECT_FALSE (ValueText::fromText (Kind::frequency, "loud").has_value());
    EXPECT_FALSE (ValueText::fromText (Kind::decibels, "").has_value());
}

TEST (ValueText, EveryKindReadsBackWhatItWrites)
{
    const std::pair<Kind, double> values[] = {
        { Kind::frequency, 700.0 }, { Kind::frequency, 4321.0 }, { Kind::seconds, 0.3 }, { Kind::seconds, 1.75 },
        { Kind::milliseconds, 60.0 }, { Kind::decibels, -3.5 }, { Kind::semitones, -7.25 }, { Kind::fraction, 0.42 },
        { Kind::pan, -0.37 }, { Kind::pan, 0.37 }, { Kind::cycle, 0.5 }, { Kind::tempo, 127.5 }, { Kind::rate, 2.5 },
    };
    for (const auto& [kind, value] : values)
    {
        const auto text = ValueText::toText (kind, value);
        SCOPED_TRACE (text);
        // A failed read turns into -999, whose text differs, so the comparison fails cleanly
        // instead of dereferencing an empty optional.
        EXPECT_EQ (ValueText::toText (kind, ValueText::fromText (kind, text).value_or (-999.0)), text);
    }
}
