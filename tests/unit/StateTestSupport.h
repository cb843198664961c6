#pragma once

#include "plugin/KarvoAudioProcessor.h"
#include "plugin/PluginState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Helpers shared by the state, folder and preset library tests.
namespace StateTestSupport
{
    /** A processor whose state calls go through PluginState, as the
        processor's own overrides forward to it. */
    struct StateWiredProcessor : KarvoAudioProcessor
    {
        void getStateInformation (juce::MemoryBlock& destData) override
        {
            PluginState::writeState (getParameterState(), destData);
        }

        void setStateInformation (const void* data, int sizeInBytes) override
        {
            PluginState::restoreState (getParameterState(), data, sizeInBytes);
        }
    };

    inline juce::RangedAudioParameter& parameter (KarvoAudioProcessor& processor, const juce::String& id)
    {
        auto* found = processor.getParameterState().getParameter (id);
        if (found == nullptr)
            throw std::runtime_error (("no parameter " + id).toStdString());
        return *found;
    }

    inline float plainValue (KarvoAudioProcessor& processor, const juce::String& id)
    {
        auto& p = parameter (processor, id);
        return p.convertFrom0to1 (p.getValue());
    }

    inline void setPlainValue (KarvoAudioProcessor& processor, const juce::String& id, float value)
    {
        auto& p = parameter (processor, id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    /** The normalised value of every parameter, in parameter order. */
    inline std::vector<float> snapshot (juce::AudioProcessor& processor)
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());
        return values;
    }

    /** Moves a few parameters away from their defaults, so that a restore
        that resets them is told apart from one that leaves them alone. */
    inline void moveAwayFromDefaults (KarvoAudioProcessor& processor)
    {
        setPlainValue (processor, "volume", 0.25f);
        setPlainValue (processor, "waveform", 2.0f);
        setPlainValue (processor, "osc1Enabled", 0.0f);
        setPlainValue (processor, "s7_octave", -2.0f);
        setPlainValue (processor, "modRoute1Target", 5.0f);
    }

    /** "VC2!", the given length field, the text and a zero byte. */
    inline juce::MemoryBlock wrap (const juce::String& text, juce::uint32 lengthField)
    {
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        out.writeInt ((int) lengthField);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    inline juce::MemoryBlock wrap (const juce::String& text)
    {
        return wrap (text, (juce::uint32) text.getNumBytesAsUTF8());
    }

    inline juce::String stateText (const juce::String& params)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>" + params + "</PARAMETERS>";
    }

    inline juce::String param (const juce::String& id, const juce::String& value)
    {
        return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
    }

    /** Points HOME at an empty temporary folder for the test's lifetime, so
        that the per-user folders resolve inside it. */
    struct TemporaryHome : ::testing::Test
    {
        juce::File home;

        void SetUp() override
        {
           #if JUCE_WINDOWS
            GTEST_SKIP() << "the per-user folder cannot be redirected on Windows";
           #else
            home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getNonexistentChildFile ("orvenq-home", "");
            ASSERT_TRUE (home.createDirectory());
            if (const char* old = std::getenv ("HOME"))
                oldHome = old;
            ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
           #endif
        }

        void TearDown() override
        {
           #if ! JUCE_WINDOWS
            if (oldHome.isNotEmpty())
                ::setenv ("HOME", oldHome.toRawUTF8(), 1);
            else
                ::unsetenv ("HOME");
            home.deleteRecursively();
           #endif
        }

        juce::File appFolder() const { return home.getChildFile (".config/KarvoClone"); }

        /** Everything under the temporary home, for tests that must touch nothing. */
        juce::Array<juce::File> everything() const
        {
            return home.findChildFiles (juce::File::findFilesAndDirectories, true);
        }

    private:
        juce::String oldHome;
    };
}
