#include "PluginChecks.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// The LV2 description in the built bundle, as a host reads it: a host menu
// sends the value of the entry the user picks, and the plug-in takes it as a
// plain value, so every menu entry's value must be the plain value of that
// choice (its index for a choice parameter).

namespace
{
    struct MenuEntry
    {
        juce::String label;
        double value;
    };

    struct Menu
    {
        juce::String id;
        double minimum = 0.0, maximum = 0.0;
        std::vector<MenuEntry> entries;
    };

    double numberAfter (const juce::String& paragraph, const juce::String& property)
    {
        return paragraph.fromFirstOccurrenceOf (property + " ", false, false).upToFirstOccurrenceOf (";", false, false)
                        .trim().getDoubleValue();
    }

    /** Every parameter with menu entries, read from the description's text. */
    std::vector<Menu> readMenus (const juce::File& ttl)
    {
        std::vector<Menu> menus;
        juce::StringArray paragraphs;
        paragraphs.addTokens (ttl.loadFileAsString().replace ("\n\n", "\x01"), "\x01", "");

        for (const auto& paragraph : paragraphs)
        {
            if (! paragraph.contains ("a lv2:Parameter") || ! paragraph.contains ("lv2:scalePoint"))
                continue;

            Menu menu;
            menu.id = paragraph.upToFirstOccurrenceOf ("\n", false, false).fromFirstOccurrenceOf ("plug:", false, false);
            menu.minimum = numberAfter (paragraph, "lv2:minimum");
            menu.maximum = numberAfter (paragraph, "lv2:maximum");

            auto rest = paragraph.fromFirstOccurrenceOf ("lv2:scalePoint", false, false);
            while (rest.contains ("rdfs:label"))
            {
                const auto label = rest.fromFirstOccurrenceOf ("rdfs:label \"", false, false).upToFirstOccurrenceOf ("\"", false, false);
                const double value = numberAfter (rest, "rdf:value");
                menu.entries.push_back ({ label, value });
                rest = rest.fromFirstOccurrenceOf ("rdf:value", false, false);
            }
            menus.push_back (menu);
        }
        return menus;
    }
}

TEST (Lv2Description, EveryMenuEntryCarriesThePlainValueItSelects)
{
    const auto menus = readMenus (juce::File (ORVENQ_LV2_BUNDLE).getChildFile ("dsp.ttl"));
    ASSERT_EQ (menus.size(), 335u);   // 20 choices and 315 on/off switches

    for (const auto& menu : menus)
    {
        SCOPED_TRACE (menu.id);
        ASSERT_EQ ((double) menu.entries.size(), menu.maximum - menu.minimum + 1.0);
        for (size_t i = 0; i < menu.entries.size(); ++i)
            EXPECT_EQ (menu.entries[i].value, menu.minimum + (double) i) << menu.entries[i].label;
    }

    const auto waveform = std::find_if (menus.begin(), menus.end(), [] (const Menu& m) { return m.id == "waveform"; });
    ASSERT_NE (waveform, menus.end());
    const std::vector<std::pair<juce::String, double>> expected { { "Saw", 0 }, { "Square", 1 }, { "Sine", 2 }, { "Triangle", 3 } };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (waveform->entries[i].label, expected[i].first);
        EXPECT_EQ (waveform->entries[i].value, expected[i].second);
    }
}

// The menu and switch properties are kept for the hosts that read them, JUCE's
// own LV2 hosting among them: it shows a menu's entries and a switch as a
// switch, where a host that ignores the properties shows plain sliders.
TEST (Lv2Description, JucesLv2HostingShowsMenusAsMenusAndSwitchesAsSwitches)
{
    juce::LV2PluginFormat format;
    format.searchPathsForPlugins (juce::FileSearchPath (juce::File (ORVENQ_LV2_BUNDLE).getParentDirectory().getFullPathName()),
                                  false, false);
    auto loaded = PluginChecks::load (format, ORVENQ_LV2_URI, 44100.0, 512);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;

    auto find = [&] (const juce::String& id) -> juce::AudioProcessorParameter*
    {
        for (auto* parameter : loaded.instance->getParameters())
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
                if (hosted->getParameterID().endsWith (":" + id))
                    return parameter;
        return nullptr;
    };

    auto* waveform = find ("waveform");
    ASSERT_NE (waveform, nullptr);
    EXPECT_TRUE (waveform->isDiscrete());
    EXPECT_EQ (waveform->getAllValueStrings(), juce::StringArray ({ "Saw", "Square", "Sine", "Triangle" }));

    auto* osc1Enabled = find ("osc1Enabled");
    ASSERT_NE (osc1Enabled, nullptr);
    EXPECT_TRUE (osc1Enabled->isBoolean());

    auto* volume = find ("volume");
    ASSERT_NE (volume, nullptr);
    EXPECT_FALSE (volume->isDiscrete());
    EXPECT_FALSE (volume->isBoolean());
}
