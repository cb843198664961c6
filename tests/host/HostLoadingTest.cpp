#include "PluginChecks.h"

#include <gtest/gtest.h>

// The built VST3 and LV2 bundles loaded through JUCE's hosting classes,
// headless, as a DAW loads them.

namespace
{
    using PluginChecks::Format;

    struct HostedFormat
    {
        Format format;
        const char* label;
    };

    class HostLoading : public ::testing::TestWithParam<HostedFormat>
    {
    protected:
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
                format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                               false, false);
                identifier = ORVENQ_LV2_URI;
            }

            loaded = load();
            ASSERT_NE (loaded.instance, nullptr) << loaded.error;
        }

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

INSTANTIATE_TEST_SUITE_P (Formats, HostLoading,
                          ::testing::Values (HostedFormat { Format::vst3, "VST3" }, HostedFormat { Format::lv2, "LV2" }),
                          [] (const auto& info) { return std::string (info.param.label); });
