#pragma once

#include "state/RegularFile.h"
#include "state/SafeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

// What any bytes handed to setStateInformation may do, checked from outside
// with as little of the restore's own reasoning as possible: a blob that is
// refused changes no parameter; a blob that is taken changes only
// parameters it names, and only to legal values; and whatever it leaves
// behind survives a save and a restore unchanged. Shared by the fuzzers and
// the unit test that runs the fixed corpus.
//
// One processor serves every input. The checker first moves every parameter
// to a legal value other than its default, so that a restore that resets the
// parameters a blob does not name cannot hide; those values are the
// baseline, and resetToBaseline puts back the few that an input changed, so
// each input meets the same state and a failure repeats from that input alone.
class StateInvariants
{
public:
    StateInvariants (juce::AudioProcessor& processorToCheck, juce::int64 seed)
        : processor (processorToCheck), baseline (moveAwayFromDefaults (seed))
    {
    }

    /** Restores the blob into the processor; empty when every rule held,
        else what broke. */
    juce::String check (const void* data, size_t size)
    {
        return check (data, size, [&] { processor.setStateInformation (data, (int) size); });
    }

    /** The same rules for a restore that reaches the processor another way,
        such as a preset file loaded by the library. */
    template <typename Restore>
    juce::String check (const void* data, size_t size, Restore&& restore)
    {
        const auto before = values();
        restore();
        const auto after = values();

        if (const auto failure = checkChanges (data, size, before, after); failure.isNotEmpty())
            return failure;

        // A state that changed nothing is the one before, already checked.
        return after != before ? checkRoundTrip() : juce::String();
    }

    /** Saves the state and restores it; empty when no value moved. */
    juce::String checkRoundTrip()
    {
        const auto saved = values();

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());

        const auto reloaded = values();
        for (size_t i = 0; i < reloaded.size(); ++i)
            if (reloaded[i] != saved[i])
                return "saving and restoring changed " + idOf (i);

        return {};
    }

    /** Puts back every parameter that differs from the baseline, as a host
        sets parameters. */
    void resetToBaseline()
    {
        const auto& parameters = processor.getParameters();
        for (size_t i = 0; i < baseline.size(); ++i)
            if (parameters[(int) i]->getValue() != baseline[i])
                parameters[(int) i]->setValueNotifyingHost (baseline[i]);
    }

    /** Whether the blob gets past the wrapper, names the root tag and is
        safe to parse: anything else must be refused outright. */
    static bool mayBeTaken (const void* data, size_t size)
    {
        const std::string_view bytes (static_cast<const char*> (data), size);

        if (size <= 8 || size > (size_t) RegularFile::largestStateBytes || std::memcmp (data, "VC2!", 4) != 0
            || bytes.find ("PARAMETERS") == std::string_view::npos)
            return false;

        const auto length = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        if (length == 0 || length >= 0x80000000u)
            return false;

        const auto textBytes = (int) juce::jmin ((juce::uint64) size - 8, (juce::uint64) length);
        return SafeXml::isSafeToParse (juce::String::fromUTF8 (static_cast<const char*> (data) + 8, textBytes));
    }

private:
    std::vector<float> moveAwayFromDefaults (juce::int64 seed)
    {
        juce::Random random (seed);

        for (auto* parameter : processor.getParameters())
        {
            // Snapped, as a host or a restore would leave it: a raw value
            // between two choices does not survive a save.
            const auto snap = [parameter] (float value)
            {
                auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
                return ranged != nullptr ? ranged->convertTo0to1 (ranged->convertFrom0to1 (value)) : value;
            };

            auto value = snap (random.nextFloat());
            if (value == parameter->getDefaultValue())
                value = snap (value < 0.5f ? 1.0f : 0.0f);

            parameter->setValueNotifyingHost (value);
        }

        return values();
    }

    std::vector<float> values() const
    {
        std::vector<float> result;
        for (auto* parameter : processor.getParameters())
            result.push_back (parameter->getValue());
        return result;
    }

    juce::String idOf (size_t index) const
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[(int) index]);
        return parameter != nullptr ? parameter->paramID : juce::String (index);
    }

    juce::String checkChanges (const void* data, size_t size,
                               const std::vector<float>& before, const std::vector<float>& after) const
    {
        const std::string_view bytes (static_cast<const char*> (data), size);
        // Worked out only when a value moved: most inputs change nothing.
        std::optional<bool> taken;
        // An id can reach the parser spelled with character references.
        const bool mayHideIds = bytes.find ('&') != std::string_view::npos;

        for (size_t i = 0; i < after.size(); ++i)
        {
            if (! std::isfinite (after[i]) || after[i] < 0.0f || after[i] > 1.0f)
                return idOf (i) + " holds " + juce::String (after[i]);

            if (after[i] == before[i])
                continue;

            if (! taken.has_value())
                taken = mayBeTaken (data, size);

            if (! *taken)
                return "a refused blob changed " + idOf (i);

            if (! mayHideIds && bytes.find (idOf (i).toStdString()) == std::string_view::npos)
                return idOf (i) + " changed though the blob does not name it";
        }

        return {};
    }

    juce::AudioProcessor& processor;
    const std::vector<float> baseline;
};
