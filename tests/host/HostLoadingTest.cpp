/*
 * Runs every PluginChecks check against both the built VST3 bundle and the built LV2 bundle, as a
 * parametrised gtest suite with one instance per format. SetUp picks the hosting format, resolves
 * the bundle and loads one prepared instance at 44.1 kHz with 512-sample blocks. Each test hands
 * that instance to one check and fails with the check's collected failure lines joined. The editor
 * test instead drives the instance from its own audio thread while the test's thread opens and
 * closes the editor.
 */
#include "PluginChecks.h"
#include "unit/support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// The built VST3 and LV2 bundles loaded through JUCE's hosting classes,
// headless, as a DAW loads them.

namespace
{
    using PluginChecks::Format;

    // The label becomes the suffix of each test's name through the name generator at the bottom of
    // the file.
    struct HostedFormat
    {
        Format format;
        const char* label;
    };

    class HostLoading : public ::testing::TestWithParam<HostedFormat>
    {
    protected:
        // Runs before every test, so each test gets a freshly loaded instance of its format.
        void SetUp() override
        {
            if (GetParam().format == Format::vst3)
            {
                format = std::make_unique<juce::VST3PluginFormat>();
                identifier = ORVENQ_VST3_BUNDLE;
            }
            else
            {
                format = std::make_unique<juce::LV2PluginFormat>();
                const auto bundle = juce::File (ORVENQ_LV2_BUNDLE);
                // The LV2 format must scan the bundle's parent folder (not recursively) before the
                // URI below can be resolved to a plug-in; VST3 loads straight from the bundle
                // path.
                format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                               false, false);
                identifier = ORVENQ_LV2_URI;
            }

            loaded = load();
            // A fatal failure here stops the test before its body runs, so the bodies can
            // dereference loaded.instance without checking it.
            ASSERT_NE (loaded.instance, nullptr) << loaded.error;
        }

        // The default rate and block size match SetUp's load; the round-trip test calls this again
        // to make its second instance of the same format.
        PluginChecks::Loaded load (double sampleRate = 44100.0, int blockSize = 512)
        {
            return PluginChecks::load (*format, identifier, sampleRate, blockSize);
        }

        std::unique_ptr<juce::AudioPluginFormat> format;
        juce::String identifier;
        PluginChecks::Loaded loaded;
        PluginChecks::Failures failures;
    };
}

TEST_P (HostLoading, ReportsTheProductIdentity)
{
    PluginChecks::checkIdentity (loaded, GetParam().format, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, Exposes607ParametersInOrder)
{
    PluginChecks::checkParameterList (*loaded.instance, GetParam().format, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, HasOneProgramNamedDefault)
{
    PluginChecks::checkPrograms (*loaded.instance, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, IsSilentWithoutNotes)
{
    PluginChecks::checkSilenceWithoutNotes (*loaded.instance, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, RestoresItsStateIntoANewInstance)
{
    PluginChecks::checkStateRoundTrip (*loaded.instance, [this] { return load().instance; }, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, RendersFiniteAudioAtCommonRatesAndBlockSizes)
{
    PluginChecks::checkFiniteOutput (*loaded.instance, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, PlaysANoteAtItsPitchAndDecaysToSilence)
{
    PluginChecks::checkNotePitchAndDecay (*loaded.instance, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

TEST_P (HostLoading, PlaysThePatternOnTheStepGrid)
{
    PluginChecks::checkPatternOnTheStepGrid (*loaded.instance, failures);
    EXPECT_TRUE (failures.empty()) << failures.text();
}

// As a host does it: the audio thread keeps playing notes while the user opens
// and closes the editor window on the message thread. Needs a display; ctest
// runs it again under xvfb-run with a home folder of its own.
TEST_P (HostLoading, OpensAndClosesItsEditorWhileAudioPlays)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "no display to open the editor on";

    auto& plugin = *loaded.instance;
    std::atomic<bool> stop { false }, allFinite { true };
    std::atomic<int> blocks { 0 };
    std::atomic<float> loudest { 0.0f };

    // The audio thread shares the four atomics with the test's thread and is the only one that
    // writes blocks and loudest. Every 40 blocks it sends a note-on, stepping through pitches 36
    // to 47. At block 30 of each 40 it sends all-notes-off, so each note sounds for 30 blocks and
    // then rests for 10.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (! stop)
        {
            buffer.clear();
            midi.clear();
            const int block = blocks;
            if (block % 40 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (block / 40) % 12, (juce::uint8) 100), 0);
            if (block % 40 == 30)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
            plugin.processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        allFinite = false;
            // This read and then write is not atomic as a whole, but only this thread writes
            // loudest, so no update is lost.
            loudest = juce::jmax (loudest.load(), buffer.getMagnitude (0, buffer.getNumSamples()));
            ++blocks;
            // The 1 ms pause keeps the loop from spinning, while leaving well over 100 blocks
            // across the roughly 1.35 s the editor rounds take.
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    // Three rounds of create, show, pump, hide and destroy exercise repeated editor construction
    // against the running audio thread.
    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr) << "round " << round;
        if (editor == nullptr)
            break;

        EXPECT_GT (editor->getWidth(), 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        MessagePump::runFor (400); // its timers run, it paints
        editor->removeFromDesktop();
        editor.reset();
        // A short pump after destruction lets any messages still queued for the closed editor run
        // before the next round or the checks.
        MessagePump::runFor (50);
    }

    // The thread must be stopped and joined before its counters are read and before the stack
    // locals it captures by reference go out of scope.
    stop = true;
    audio.join();
    EXPECT_GT (blocks.load(), 100);
    EXPECT_TRUE (allFinite.load());
    EXPECT_GT (loudest.load(), 0.01f) << "the notes played while the editor was open made no sound";
}

INSTANTIATE_TEST_SUITE_P (Formats, HostLoading,
                          ::testing::Values (HostedFormat { Format::vst3, "VST3" }, HostedFormat { Format::lv2, "LV2" }),
                          [] (const auto& info) { return std::string (info.param.label); });
