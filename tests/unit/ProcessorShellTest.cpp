/*
 * Drives the processor as a host would, with no editor open: bus layouts, its fixed name and
 * program answers, the level values it publishes, and processBlock fed empty, narrow, wide or
 * oddly timed MIDI blocks. A separate test counts, for each plug-in wrapper type, the
 * parameter-change notifications a listener hears during prepareToPlay and setStateInformation.
 */
#include "plugin/KarvoAudioProcessor.h"
#include "params/ParamIds.h"

#include <gtest/gtest.h>

#include <map>

// The processor as a host drives it: identity, buses, programs and the
// callback's handling of odd blocks and MIDI positions.

namespace
{
    struct ProcessorShell : ::testing::Test
    {
        KarvoAudioProcessor processor;

        // Prepared at 44.1 kHz with blocks of up to 512 samples; every rendered block below fits
        // within that.
        void SetUp() override { processor.prepareToPlay (44100.0, 512); }

        juce::AudioBuffer<float> render (int channels, int samples, juce::MidiBuffer midi = {})
        {
            juce::AudioBuffer<float> buffer (channels, samples);
            buffer.clear();
            processor.processBlock (buffer, midi);
            return buffer;
        }
    };
}

TEST_F (ProcessorShell, AcceptsOnlyAStereoOutput)
{
    struct Case { juce::AudioChannelSet output; bool supported; };
    const Case cases[] = {
        { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::mono(), false },
        { juce::AudioChannelSet::create5point1(), false },
        { juce::AudioChannelSet::disabled(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.output.getDescription());
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported);
    }

    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

TEST_F (ProcessorShell, PresentsItsFixedIdentity)
{
    EXPECT_EQ (processor.getName(), "Karvo Clone");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.5);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());   // the pattern's notes, when that option is on
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // Program calls are accepted and ignored: index 3 and the rename leave one program, 0, still
    // named Default.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
}

TEST_F (ProcessorShell, PublishesInitialValuesBeforeTheFirstBlock)
{
    const auto& published = processor.getPublishedValues();
    // Before any block the levels read -100 dB, while a processed empty block publishes -120, so
    // the two values tell never processed from processed.
    EXPECT_EQ (published.inputLevelDb.load(), -100.0f);
    EXPECT_EQ (published.outputLevelDb.load(), -100.0f);
    EXPECT_EQ (published.gainReductionDb.load(), 0.0f);
    EXPECT_EQ (published.envStage[1].load(), 0);
}

TEST_F (ProcessorShell, AnEmptyBlockPublishesTheMeterFloor)
{
    render (2, 0);
    const auto& published = processor.getPublishedValues();
    EXPECT_FLOAT_EQ (published.inputLevelDb.load(), -120.0f);
    EXPECT_FLOAT_EQ (published.outputLevelDb.load(), -120.0f);
    EXPECT_EQ (published.gainReductionDb.load(), 0.0f);
}

TEST_F (ProcessorShell, SurvivesOddBuffersAndMidiPositions)
{
    struct Case { const char* name; int channels; int samples; std::vector<int> eventPositions; };
    const Case cases[] = {
        { "empty block with events", 2, 0, { 0, 5 } },
        { "one sample", 2, 1, { 0 } },
        { "four channels", 4, 256, { 3, 100 } },
        { "mono buffer", 1, 64, { 10 } },
        { "events past the end", 2, 32, { 31, 32, 500 } },
        { "events out of order", 2, 64, { 40, 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MidiBuffer midi;
        // Each event gets the next note from 40 upward, so no two events repeat one note.
        int note = 40;
        for (int position : c.eventPositions)
            midi.addEvent (juce::MidiMessage::noteOn (1, note++, (juce::uint8) 100), position);

        const auto buffer = render (c.channels, c.samples, midi);
        EXPECT_EQ (buffer.getNumSamples(), c.samples);
        // Every channel present is checked, including the two extra channels of the four-channel
        // case.
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
    }
}

// An LV2 host cannot ask for values: it knows only those the plug-in sends.
// So the LV2 build sends every value once it is prepared and after every
// restore; other formats ask, and must not record hundreds of edits per load.
TEST (ProcessorHostValues, TheLv2BuildTellsItsHostEveryValueAfterPreparingAndRestoring)
{
    // Counts notifications per parameter index and keeps the last value, so one notification per
    // parameter can be told from repeats.
    struct Heard : juce::AudioProcessorListener
    {
        std::map<int, std::pair<int, float>> changes;   // parameter index -> count, last value
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            ++changes[index].first;
            changes[index].second = value;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        bool everyValue;
    };
    const Case cases[] {
        { juce::AudioProcessor::wrapperType_LV2, true },
        { juce::AudioProcessor::wrapperType_VST3, false },
        { juce::AudioProcessor::wrapperType_Standalone, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::AudioProcessor::getWrapperTypeDescription (c.wrapper));
        // The wrapper type is read when a processor is constructed, so it is reset to undefined
        // right after to leave later processors unaffected.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        KarvoAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        const auto& parameters = processor.getParameters();
        auto* volume = processor.getParameterState().getParameter (ParamId::volume);
        const int volumeIndex = volume->getParameterIndex();

        juce::MemoryBlock state;
        // The state holds volume at 0.25 and the live value becomes 0.75, so the restore below has
        // a real change to report.
        volume->setValueNotifyingHost (0.25f);
        processor.getStateInformation (state);
        volume->setValueNotifyingHost (0.75f);

        Heard heard;
        processor.addListener (&heard);
        processor.prepareToPlay (48000.0, 256);
        // The size counts distinct indices: one per parameter for LV2, none for the other formats.
        EXPECT_EQ (heard.changes.size(), c.everyValue ? (size_t) parameters.size() : 0u) << "after preparing";
        if (c.everyValue)
        {
            EXPECT_EQ (heard.changes[volumeIndex], std::make_pair (1, volume->getValue()));
        }

        heard.changes.clear();
        processor.setStateInformation (state.getData(), (int) state.getSize());
        // Other formats hear only volume, the single value the restore changed, while LV2 hears
        // every parameter again.
        EXPECT_EQ (heard.changes.size(), c.everyValue ? (size_t) parameters.size() : 1u) << "after restoring";
        EXPECT_EQ (heard.changes[volumeIndex].second, volume->getValue());
        EXPECT_NEAR (volume->getValue(), 0.25f, 1.0e-6f);
        processor.removeListener (&heard);
    }
}
