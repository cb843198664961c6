#pragma once

#include "state/SafeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

// What any bytes handed to setStateInformation may do, checked from outside
// with as little of the restore's own reasoning as possible: a blob that is
// refused changes no parameter; a blob that is taken changes only
// parameters it names, and only to legal values; and whatever it leaves
// behind survives a save and a restore unchanged. Shared by the fuzzer and
// the unit test that runs the fixed corpus.
namespace StateInvariants
{
    inline std::vector<float> values (juce::AudioProcessor& processor)
    {
        std::vector<float> result;
        for (auto* parameter : processor.getParameters())
            result.push_back (parameter->getValue());
        return result;
    }

    inline juce::String idOf (juce::AudioProcessor& processor, size_t index)
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[(int) index]);
        return parameter != nullptr ? parameter->paramID : juce::String (index);
    }

    /** Whether the blob gets past the wrapper, names the root tag and is
        safe to parse: anything else must be refused outright. */
    inline bool mayBeTaken (const void* data, size_t size)
    {
        const std::string_view bytes (static_cast<const char*> (data), size);

        if (size <= 8 || std::memcmp (data, "VC2!", 4) != 0 || bytes.find ("PARAMETERS") == std::string_view::npos)
            return false;

        const auto length = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        if (length == 0 || length >= 0x80000000u)
            return false;

        const auto textBytes = (int) juce::jmin ((juce::uint64) size - 8, (juce::uint64) length);
        return SafeXml::isSafeToParse (juce::String::fromUTF8 (static_cast<const char*> (data) + 8, textBytes));
    }

    /** Restores the blob into the processor; empty when every rule held,
        else what broke. */
    inline juce::String check (juce::AudioProcessor& processor, const void* data, size_t size)
    {
        const std::string_view bytes (static_cast<const char*> (data), size);
        const auto before = values (processor);
        processor.setStateInformation (data, (int) size);
        const auto after = values (processor);

        const bool taken = mayBeTaken (data, size);
        // An id can reach the parser spelled with character references.
        const bool mayHideIds = bytes.find ('&') != std::string_view::npos;

        for (size_t i = 0; i < after.size(); ++i)
        {
            const auto id = idOf (processor, i);

            if (! std::isfinite (after[i]) || after[i] < 0.0f || after[i] > 1.0f)
                return id + " holds " + juce::String (after[i]);

            if (after[i] == before[i])
                continue;

            if (! taken)
                return "a refused blob changed " + id;

            if (! mayHideIds && bytes.find (id.toStdString()) == std::string_view::npos)
                return id + " changed though the blob does not name it";
        }

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());

        const auto reloaded = values (processor);
        for (size_t i = 0; i < reloaded.size(); ++i)
            if (reloaded[i] != after[i])
                return "saving and restoring changed " + idOf (processor, i);

        return {};
    }
}
