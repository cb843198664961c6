#include "state/PluginState.h"
#include "state/RegularFile.h"
#include "state/SafeXml.h"

#include <cmath>
#include <optional>
#include <unordered_map>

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

            if (sizeInBytes > RegularFile::largestStateBytes)
            {
                whyRefused = "too large to be a state: " + juce::String (sizeInBytes) + " bytes, over the limit of "
                             + juce::String (RegularFile::largestStateBytes);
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

        /** The PARAM children of a tree by their id, so that each stored
            element is one look-up and a restore takes time linear in the
            input, whatever ids it repeats or invents. */
        struct StringHash
        {
            size_t operator() (const juce::String& text) const noexcept { return (size_t) text.hashCode64(); }
        };

        using ParamIndex = std::unordered_map<juce::String, juce::ValueTree, StringHash>;

        ParamIndex indexParamChildren (const juce::ValueTree& tree)
        {
            ParamIndex index;
            index.reserve ((size_t) tree.getNumChildren());

            for (const auto& child : tree)
                if (child.hasType (paramType))
                    index.emplace (child.getProperty (idProperty).toString(), child);

            return index;
        }
    }

    void writeState (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData,
                     const juce::XmlElement* extension)
    {
        if (const auto xml = parameters.copyState().createXml())
        {
            if (extension != nullptr)
                xml->addChildElement (new juce::XmlElement (*extension));
            juce::AudioProcessor::copyXmlToBinary (*xml, destData);
        }
    }

    bool restoreState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes,
                       juce::String* whyRefused, std::unique_ptr<juce::XmlElement>* extension)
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
        auto children = indexParamChildren (merged);

        for (auto* element : xml->getChildIterator())
        {
            if (element->getTagName() != paramType.toString())
                continue;

            const auto id = element->getStringAttribute (idProperty.toString());
            const auto child = children.find (id);
            auto* parameter = parameters.getParameter (id);

            if (child == children.end() || parameter == nullptr)
                continue;

            if (const auto value = legalValue (*parameter, *element))
                child->second.setProperty (valueProperty, *value, nullptr);
        }

        parameters.replaceState (merged);

        if (extension != nullptr)
        {
            const auto* found = xml->getChildByName (extensionTag);
            *extension = found != nullptr ? std::make_unique<juce::XmlElement> (*found) : nullptr;
        }
        return true;
    }

    bool readStateFile (const juce::File& file, juce::MemoryBlock& data, juce::String* whyRefused)
    {
        const auto result = RegularFile::read (file, data, RegularFile::largestStateBytes);
        if (result.failed() && whyRefused != nullptr)
            *whyRefused = result.getErrorMessage();
        return result.wasOk();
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
