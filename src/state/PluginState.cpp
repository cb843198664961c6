#include "state/PluginState.h"
#include "state/SafeXml.h"

#include <cmath>
#include <limits>
#include <optional>

namespace PluginState
{
    namespace
    {
        constexpr juce::uint32 magic = 0x21324356; // "VC2!" read little-endian
        constexpr int headerSize = 8;

        const juce::Identifier paramType { "PARAM" };
        const juce::Identifier idProperty { "id" };
        const juce::Identifier valueProperty { "value" };

        // The framework's wrapper rules: more than the header, the magic, a
        // positive length (a set top bit reads as negative), and a length
        // larger than the data is cut to the data.
        std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes, juce::String& whyRefused)
        {
            if (data == nullptr || sizeInBytes <= headerSize)
            {
                whyRefused = "too short to be a state (" + juce::String (juce::jmax (0, sizeInBytes)) + " bytes)";
                return {};
            }
            if (juce::ByteOrder::littleEndianInt (data) != magic)
            {
                whyRefused = "not a state (wrong magic: it does not begin with \"VC2!\")";
                return {};
            }

            const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
            if (length <= 0)
            {
                whyRefused = "not a state (its header gives no length)";
                return {};
            }

            const auto* utf8 = static_cast<const char*> (data) + headerSize;
            const int numBytes = juce::jmin (sizeInBytes - headerSize, length);

            // Broken UTF-8 is refused before the framework converts it.
            if (! juce::CharPointer_UTF8::isValidString (utf8, numBytes))
            {
                whyRefused = "not a state (its text is not valid UTF-8)";
                return {};
            }

            auto xml = SafeXml::parse (juce::String::fromUTF8 (utf8, numBytes));
            if (xml == nullptr)
            {
                whyRefused = "not a state (its text is not XML)";
                return {};
            }
            return xml;
        }

        /** The stored value as the parameter will hold it, or nothing when the
            element carries no finite number. */
        std::optional<float> legalValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement& element)
        {
            if (! element.hasAttribute (valueProperty.toString()))
                return {};

            // Text to number as the framework's own restore reads it.
            const auto value = element.getStringAttribute (valueProperty.toString()).getFloatValue();
            if (! std::isfinite (value))
                return {};

            // Clamped and snapped first: the framework asserts on values outside the range.
            const auto legal = parameter.getNormalisableRange().snapToLegalValue (value);
            return parameter.convertFrom0to1 (parameter.convertTo0to1 (legal));
        }

        /** The child of the tree whose id is this one. A saved state lists
            the parameters in the tree's own order, so the search starts
            after the previous match (next) and wraps round: a whole state
            merges in linear time rather than in time squared. */
        juce::ValueTree findParamChild (const juce::ValueTree& tree, const juce::String& id, int& next)
        {
            const int numChildren = tree.getNumChildren();

            for (int k = 0; k < numChildren; ++k)
            {
                const int index = (next + k) % numChildren;
                auto child = tree.getChild (index);

                if (child.getProperty (idProperty) == id)
                {
                    next = index + 1;
                    return child;
                }
            }

            return {};
        }
    }

    void writeState (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData)
    {
        if (const auto xml = parameters.copyState().createXml())
            juce::AudioProcessor::copyXmlToBinary (*xml, destData);
    }

    bool restoreState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes,
                       juce::String* whyRefused)
    {
        juce::String reason;
        const auto xml = readStateXml (data, sizeInBytes, reason);
        const auto rootType = parameters.state.getType().toString();

        if (xml != nullptr && xml->getTagName() != rootType)
            reason = "not a state (its root element is <" + xml->getTagName() + ">, not <" + rootType + ">)";

        if (reason.isNotEmpty())
        {
            if (whyRefused != nullptr)
                *whyRefused = reason;
            return false;
        }

        // The framework's replace sets every parameter that the new tree lacks
        // to its default, so the stored values are merged into a copy of the
        // current tree and that complete tree replaces the old one. (A value
        // that another thread sets between the copy and the replace is lost,
        // as with any bulk change.)
        auto merged = parameters.copyState();
        int next = 0;

        for (auto* element : xml->getChildIterator())
        {
            if (element->getTagName() != paramType.toString())
                continue;

            const auto id = element->getStringAttribute (idProperty.toString());
            auto* parameter = parameters.getParameter (id);
            auto child = findParamChild (merged, id, next);

            if (parameter == nullptr || ! child.hasType (paramType))
                continue;

            if (const auto value = legalValue (*parameter, *element))
                child.setProperty (valueProperty, *value, nullptr);
        }

        parameters.replaceState (merged);
        return true;
    }

    bool readStateFile (const juce::File& file, juce::MemoryBlock& data, juce::String* whyRefused)
    {
        auto refuse = [whyRefused] (const char* reason)
        {
            if (whyRefused != nullptr)
                *whyRefused = reason;
            return false;
        };

        if (file.isDirectory())
            return refuse ("it is a folder");
        if (! file.existsAsFile())
            return refuse ("there is no such file");

        juce::FileInputStream stream (file);
        const auto size = file.getSize();

        if (! stream.openedOk())
            return refuse ("it cannot be opened");
        if (size > std::numeric_limits<int>::max())
            return refuse ("too large to be a state");

        // Reading one byte past the size shows a file that grew meanwhile.
        if (stream.readIntoMemoryBlock (data, (juce::pointer_sized_int) size + 1) != (size_t) size)
            return refuse ("it changed while it was read");

        return true;
    }

    bool loadStateFromFile (juce::AudioProcessor& processor, const juce::File& file)
    {
        juce::MemoryBlock data;
        if (! readStateFile (file, data, nullptr))
            return false;

        processor.setStateInformation (data.getData(), (int) data.getSize());
        return true;
    }

    bool saveStateToFile (juce::AudioProcessor& processor, const juce::File& file)
    {
        juce::MemoryBlock data;
        processor.getStateInformation (data);

        if (data.isEmpty())
            return file.deleteFile();

        return file.replaceWithData (data.getData(), data.getSize());
    }
}
