#pragma once

#include "plugin/KarvoAudioProcessor.h"
#include "params/ParamIds.h"
#include "state/PluginState.h"
#include "state/SafeXml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Helpers shared by the state, folder and preset library tests.
namespace StateTestSupport
{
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
        setPlainValue (processor, ParamId::volume, 0.25f);
        setPlainValue (processor, ParamId::waveform, 2.0f);
        setPlainValue (processor, ParamId::osc1Enabled, 0.0f);
        setPlainValue (processor, ParamId::stepOctave (7), -2.0f);
        setPlainValue (processor, ParamId::routeTarget (1), 5.0f);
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

    struct NamedBlob
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    /** Blobs that every restore must refuse, each for one reason. */
    inline std::vector<NamedBlob> malformedBlobs()
    {
        const auto valid = stateText (param (ParamId::volume, "0.9"));
        const auto validLength = (juce::uint32) valid.getNumBytesAsUTF8();

        auto withMagic = [] (juce::MemoryBlock blob, const char* magic)
        {
            blob.copyFrom (magic, 0, 4);
            return blob;
        };

        // Well-formed, so only the depth refuses it.
        auto deep = juce::String ("<PARAMETERS>") + param (ParamId::volume, "0.9");
        deep << juce::String::repeatedString ("<a>", SafeXml::maxNestingDepth)
             << juce::String::repeatedString ("</a>", SafeXml::maxNestingDepth) << "</PARAMETERS>";

        const unsigned char headerOnly[] = { 'V', 'C', '2', '!', 4, 0, 0, 0 };

        // A valid state but for a lead byte in a comment that promises more than follows.
        auto notUtf8 = wrap (stateText (param (ParamId::volume, "0.9") + "<!-- x -->"));
        static_cast<char*> (notUtf8.getData())[notUtf8.getSize() - 20] = (char) 0xc3;

        return {
            { "empty", {} },
            { "header only (8 bytes)", juce::MemoryBlock (headerOnly, sizeof (headerOnly)) },
            { "wrong magic", withMagic (wrap (valid), "VC1!") },
            { "magic in the other byte order", withMagic (wrap (valid), "!2CV") },
            { "length zero", wrap (valid, 0) },
            { "length with the top bit set", wrap (valid, 0x80000000u | validLength) },
            { "length of all ones", wrap (valid, 0xffffffffu) },
            { "length shorter than the text", wrap (valid, validLength - 20) },
            { "text that is not XML", wrap ("hello") },
            { "text that is not UTF-8", notUtf8 },
            { "unclosed element", wrap ("<PARAMETERS>" + param (ParamId::volume, "0.9")) },
            { "another root tag", wrap ("<STATE>" + param (ParamId::volume, "0.9") + "</STATE>") },
            { "root tag in another case", wrap ("<parameters>" + param (ParamId::volume, "0.9") + "</parameters>") },
            { "nested past the parser's safe depth", wrap (deep) },
            { "document type with entities",
              wrap ("<!DOCTYPE PARAMETERS [<!ENTITY v \"0.9\">]><PARAMETERS><PARAM id=\"volume\" value=\"&v;\"/></PARAMETERS>") },
        };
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
            // Named uniquely: ctest runs tests in parallel processes, which would
            // otherwise pick the same free name and delete each other's folder.
            home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("orvenq-home-" + juce::Uuid().toString());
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
