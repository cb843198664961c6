/*
 * Tests writing and restoring the parameter state blob on real processor instances, comparing
 * snapshots of normalised values indexed by parameter. The blob is four magic bytes, a
 * little-endian 32-bit text length at offset 4, one line of XML and a trailing zero byte. A
 * restore merges only what the state mentions and leaves unusable or unmentioned values as they
 * were. Shared helpers build PARAM fragments and state text, wrap them into blobs with an optional
 * forced length, and supply malformed blobs that must be refused.
 */
#include "StateTestSupport.h"
#include "params/ParamIds.h"

#include "state/PluginState.h"

// The state blob: its byte layout, what a restore changes and what it must
// leave alone, and the blobs it must refuse.

using namespace StateTestSupport;

namespace
{
    // Each test gets a fresh processor; restore passes a blob straight to restoreState on that
    // processor's parameter state and returns whether it was accepted.
    struct PluginStateTest : ::testing::Test
    {
        KarvoAudioProcessor processor;

        bool restore (const juce::MemoryBlock& blob)
        {
            return PluginState::restoreState (processor.getParameterState(), blob.getData(), (int) blob.getSize());
        }
    };

    juce::uint32 lengthField (const juce::MemoryBlock& blob)
    {
        // Reads the 32-bit length stored little-endian right after the four magic bytes.
        return juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (blob.getData(), 4));
    }
}

TEST_F (PluginStateTest, WrittenBlobIsMagicLengthOneLineOfXmlAndAZeroByte)
{
    setPlainValue (processor, ParamId::waveform, 2.0f);
    setPlainValue (processor, ParamId::osc1Enabled, 0.0f);

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    ASSERT_GT (blob.getSize(), 9u);

    const auto* bytes = static_cast<const char*> (blob.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length counts only the XML: the total minus 4 magic bytes, 4 length bytes and the
    // closing zero byte.
    EXPECT_EQ (lengthField (blob), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) blob.getSize() - 9);
    // The declaration and root element are separated by a space, not a line break, which the check
    // below enforces.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS><PARAM id="));
    EXPECT_TRUE (text.endsWith ("</PARAMETERS>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    // The 607 parameters, then the one extension element.
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // 607 PARAM children come first, then the extension element at index 607.
    ASSERT_EQ (xml->getNumChildElements(), 608);
    for (int i = 0; i < 607; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), "PARAM");
    EXPECT_EQ (xml->getChildElement (607)->getTagName(), PluginState::extensionTag);
    // A choice is stored as its index, a bool as 0 or 1.
    EXPECT_EQ (xml->getChildByAttribute ("id", ParamId::waveform)->getDoubleAttribute ("value"), 2.0);
    EXPECT_EQ (xml->getChildByAttribute ("id", ParamId::osc1Enabled)->getDoubleAttribute ("value"), 0.0);
}

TEST_F (PluginStateTest, FreshStateRestoredIntoAFreshInstanceChangesNothing)
{
    KarvoAudioProcessor source;
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    const auto before = snapshot (processor);
    EXPECT_TRUE (restore (blob));
    // Defaults written by another fresh instance must restore to identical normalised values.
    EXPECT_EQ (snapshot (processor), before);
}

TEST_F (PluginStateTest, RoundTripCarriesEveryValue)
{
    KarvoAudioProcessor source;
    moveAwayFromDefaults (source);
    setPlainValue (source, ParamId::tune, 3.5f);
    setPlainValue (source, ParamId::filterACutoff, 1234.0f);
    setPlainValue (source, ParamId::routeDepth (2), -0.5f);
    setPlainValue (source, ParamId::breakpointActive (1, 15), 1.0f);

    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    EXPECT_TRUE (restore (blob));
    EXPECT_EQ (snapshot (processor), snapshot (source));
}

TEST_F (PluginStateTest, PartialStateChangesOnlyWhatItMentions)
{
    moveAwayFromDefaults (processor);
    setPlainValue (processor, ParamId::tune, 5.0f);
    auto expected = snapshot (processor);

    ASSERT_TRUE (restore (wrap (stateText (param (ParamId::tune, "-3")))));

    auto& tune = parameter (processor, ParamId::tune);
    // Only tune's entry of the expected snapshot changes, stored in its normalised form.
    expected[(size_t) tune.getParameterIndex()] = tune.convertTo0to1 (-3.0f);
    EXPECT_EQ (snapshot (processor), expected);

    // The values kept must also be in the next state written, not only in
    // the parameters: a second instance restored from it matches.
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    KarvoAudioProcessor second;
    // Restoring the written blob into another instance shows that the merged values, not only the
    // live parameters, are what get written.
    ASSERT_TRUE (PluginState::restoreState (second.getParameterState(), blob.getData(), (int) blob.getSize()));
    EXPECT_EQ (snapshot (second), expected);
}

TEST_F (PluginStateTest, StoredValuesAreSnappedAndUnusableOnesLeaveTheParameter)
{
    struct Case
    {
        const char* name;
        juce::String params;
        const char* id;
        float expected; // plain value; NAN means "keeps its value"
    };

    // 3.456 snaps to the 0.01 step as 3.46, and 99 clamps to tune's top of 12. A choice index of
    // 2.7 rounds to 3, and a bool of 0.2 reads as off. Non-finite or over-range numbers, a missing
    // value attribute, and an id or tag in another case all leave the parameter at 7.
    const Case cases[] = {
        { "snapped to the interval", param (ParamId::tune, "3.456"), ParamId::tune, 3.46f },
        { "clamped to the range", param (ParamId::tune, "99"), ParamId::tune, 12.0f },
        { "choice index rounded", param (ParamId::waveform, "2.7"), ParamId::waveform, 3.0f },
        { "bool below one half is off", param (ParamId::osc1Enabled, "0.2"), ParamId::osc1Enabled, 0.0f },
        { "leading number of the text", param (ParamId::tune, "2.5dB"), ParamId::tune, 2.5f },
        { "text without digits reads as 0", param (ParamId::tune, "abc"), ParamId::tune, 0.0f },
        { "not a number", param (ParamId::tune, "nan"), ParamId::tune, NAN },
        { "infinite", param (ParamId::tune, "inf"), ParamId::tune, NAN },
        { "too large for a float", param (ParamId::tune, "1e999"), ParamId::tune, NAN },
        { "no value attribute", "<PARAM id=\"tune\"/>", ParamId::tune, NAN },
        { "id in another case", param ("TUNE", "-7"), ParamId::tune, NAN },
        { "element in another case", "<param id=\"tune\" value=\"-7\"/>", ParamId::tune, NAN },
        { "last duplicate wins", param (ParamId::tune, "1") + param (ParamId::tune, "2"), ParamId::tune, 2.0f },
        { "unknown ids ignored", param ("noSuchParameter", "1") + param (ParamId::tune, "-1"), ParamId::tune, -1.0f },
        { "nested elements ignored", "<PARAM id=\"tune\" value=\"4\"><x><y/></x></PARAM><other/>", ParamId::tune, 4.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Setting the target to 7 first makes a kept value distinguishable. Volume at 0.25 is a
        // second known value that must survive every restore.
        setPlainValue (processor, c.id, 7.0f);
        setPlainValue (processor, ParamId::volume, 0.25f);
        const auto before = snapshot (processor);

        ASSERT_TRUE (restore (wrap (stateText (c.params))));

        auto expected = before;
        // NAN cases require the whole snapshot to match the one taken before the restore.
        if (! std::isnan (c.expected))
        {
            auto& p = parameter (processor, c.id);
            expected[(size_t) p.getParameterIndex()] = p.convertTo0to1 (c.expected);
            EXPECT_NEAR (plainValue (processor, c.id), c.expected, 1.0e-4f);
        }
        EXPECT_EQ (snapshot (processor), expected);
    }
}

TEST_F (PluginStateTest, MalformedBlobsChangeNoParameter)
{
    moveAwayFromDefaults (processor);
    const auto before = snapshot (processor);

    for (const auto& c : malformedBlobs())
    {
        SCOPED_TRACE (c.name);
        // Each malformed blob must be refused without touching any parameter, not even partly.
        EXPECT_FALSE (restore (c.blob));
        EXPECT_EQ (snapshot (processor), before);
    }
}

TEST_F (PluginStateTest, LengthFieldLargerThanTheDataIsCutToTheData)
{
    const auto text = stateText (param (ParamId::volume, "0.9"));

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    // 0x7fffffff far exceeds the data; dropping the last byte also removes the trailing zero.
    auto withoutZeroByte = wrap (text, 0x7fffffff);
    withoutZeroByte.setSize (withoutZeroByte.getSize() - 1);

    // Each declared length runs past the XML, yet the blob is accepted and 0.9 is read, so the
    // length is cut to the bytes present.
    const Case cases[] = {
        { "one byte too long (takes in the zero byte)", wrap (text, (juce::uint32) text.getNumBytesAsUTF8() + 1) },
        { "largest positive length", wrap (text, 0x7fffffff) },
        { "no zero byte at the end", withoutZeroByte },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setPlainValue (processor, ParamId::volume, 0.25f);
        EXPECT_TRUE (restore (c.blob));
        EXPECT_FLOAT_EQ (plainValue (processor, ParamId::volume), 0.9f);
    }
}

TEST_F (PluginStateTest, NoTreeLeavesTheDestinationUntouched)
{
    // An empty ValueTree gives writeState nothing to write, so the block must keep its four prior
    // bytes.
    processor.getParameterState().replaceState (juce::ValueTree());

    juce::MemoryBlock blob ("keep", 4);
    PluginState::writeState (processor.getParameterState(), blob);
    EXPECT_EQ (blob, juce::MemoryBlock ("keep", 4));
}

TEST_F (PluginStateTest, StatesUpToTheSizeLimitAreMergedAndLargerOnesRefused)
{
    // Builds count - 1 elements with value 1 and then one with lastValue, so an in-order merge
    // leaves lastValue.
    auto repeatedParams = [] (const juce::String& id, int count, int lastValue)
    {
        const auto element = param (id, "1").toStdString();
        std::string text;
        text.reserve (element.size() * (size_t) count);
        for (int i = 1; i < count; ++i)
            text += element;
        return juce::String (text) + param (id, juce::String (lastValue));
    };

    struct Case { const char* name; juce::MemoryBlock blob; bool restored; float tune; const char* reason; };
    // Unknown ids leave tune at its default 0. 145000 tune elements fit the limit and end on 7.
    // 160000 exceed 4 MiB and are refused whole, so tune stays 0 and the reason mentions the size.
    const Case cases[] = {
        // Each element once scanned all parameters: seconds for a few MB.
        { "4 MB of unknown ids", wrap (stateText (repeatedParams ("noSuchId", 125000, 7))), true, 0.0f, "" },
        { "4 MB of one id", wrap (stateText (repeatedParams (ParamId::tune, 145000, 7))), true, 7.0f, "" },
        { "over 4 MiB", wrap (stateText (repeatedParams (ParamId::tune, 160000, 7))), false, 0.0f, "too large" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KarvoAudioProcessor fresh;
        juce::String whyRefused;
        // The optional fourth argument receives the refusal reason as text.
        EXPECT_EQ (PluginState::restoreState (fresh.getParameterState(), c.blob.getData(), (int) c.blob.getSize(), &whyRefused),
                   c.restored);
        EXPECT_TRUE (whyRefused.contains (c.reason)) << whyRefused;
        EXPECT_FLOAT_EQ (plainValue (fresh, ParamId::tune), c.tune);
    }
}
