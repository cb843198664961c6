#include "StateTestSupport.h"
#include "params/ParamIds.h"

#include "fuzz/StateInvariants.h"

// The state fuzzer's rules over a fixed corpus, so every build checks them;
// and proof that the rules catch the faults they exist for.

using namespace StateTestSupport;

namespace
{
    /** A restore that hands the parsed tree straight to the framework's
        replace, as a plug-in usually does: unnamed parameters fall back to
        their defaults and text such as "nan" reaches the parameters. */
    struct FrameworkReplaceProcessor : KarvoAudioProcessor
    {
        void setStateInformation (const void* data, int sizeInBytes) override
        {
            if (const auto xml = getXmlFromBinary (data, sizeInBytes))
                if (xml->getTagName() == "PARAMETERS")
                    getParameterState().replaceState (juce::ValueTree::fromXml (*xml));
        }
    };

    std::vector<NamedBlob> corpus()
    {
        KarvoAudioProcessor fresh;
        juce::MemoryBlock freshState;
        fresh.getStateInformation (freshState);

        auto blobs = malformedBlobs();
        blobs.push_back ({ "a fresh state", freshState });
        blobs.push_back ({ "a partial state", wrap (stateText (param (ParamId::tune, "-3") + param (ParamId::waveform, "1"))) });
        blobs.push_back ({ "values out of range", wrap (stateText (param (ParamId::tune, "-1e30") + param (ParamId::osc1Enabled, "7"))) });
        blobs.push_back ({ "values that are no numbers", wrap (stateText (param (ParamId::tune, "nan") + param (ParamId::volume, "inf"))) });
        blobs.push_back ({ "an id spelled with a character reference", wrap (stateText (param ("&#116;une", "4"))) });
        blobs.push_back ({ "a length past the data", wrap (stateText (param (ParamId::volume, "0.1")), 0x7fffffff) });
        blobs.push_back ({ "a processing instruction followed by text inside the root, which hung the parser",
                           wrap (stateText (param (ParamId::waveform, "2") + "<?xml version=\"1.0\"?> AM" + param (ParamId::tune, "1"))) });
        return blobs;
    }
}

TEST (StateCorpus, EveryBlobKeepsTheRules)
{
    KarvoAudioProcessor processor;
    StateInvariants rules (processor, 1);
    EXPECT_EQ (rules.checkRoundTrip(), "") << "the baseline";

    for (const auto& c : corpus())
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (rules.check (c.blob.getData(), c.blob.getSize()), "");
        rules.resetToBaseline();
    }
}

TEST (StateCorpus, RulesCatchARestoreThatResetsOrPoisonsParameters)
{
    FrameworkReplaceProcessor processor;
    StateInvariants rules (processor, 1);

    // The processor's own state with one value that is no number.
    juce::MemoryBlock own;
    processor.getStateInformation (own);
    auto xml = juce::AudioProcessor::getXmlFromBinary (own.getData(), (int) own.getSize());
    xml->getChildByAttribute ("id", ParamId::tune)->setAttribute ("value", "nan");
    juce::MemoryBlock poisoned;
    juce::AudioProcessor::copyXmlToBinary (*xml, poisoned);

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
        const char* fault;
    };

    const Case cases[] = {
        { "unnamed parameters reset", wrap (stateText (param (ParamId::tune, "-3"))), "changed though the blob does not name it" },
        { "not a number stored", poisoned, "tune holds nan" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto failure = rules.check (c.blob.getData(), c.blob.getSize());
        EXPECT_TRUE (failure.contains (c.fault)) << failure;
        rules.resetToBaseline();
    }
}
