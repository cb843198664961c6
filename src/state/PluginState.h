#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in state: the parameter tree written as XML inside the
// framework's binary XML wrapper ("VC2!", length, text, zero byte), with one
// extension element after the parameters for what is not a parameter. The
// same bytes are a preset file.
namespace PluginState
{
    /** The tag of the extension element, the root's last child. */
    inline constexpr char extensionTag[] = "EXTRA";

    /** Writes the current parameter values, then a copy of the extension when
        given, into destData; leaves destData untouched when the tree state
        holds no tree. */
    void writeState (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData,
                     const juce::XmlElement* extension = nullptr);

    /** Applies a state blob. Only the parameters that the blob names with a
        numeric value change (snapped to their ranges); every other parameter
        keeps its value. Returns false, changing nothing, for data that is too
        short, has the wrong magic or length, does not parse, or whose root is
        not the tree state's type, and for data larger than
        RegularFile::largestStateBytes; whyRefused, when given, then says which.
        Takes time linear in the data, whatever ids it repeats or invents.
        When extension is given, it receives a copy of the state's first
        extension element, or nullptr when the state has none. */
    bool restoreState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes,
                       juce::String* whyRefused = nullptr, std::unique_ptr<juce::XmlElement>* extension = nullptr);

    /** Reads a whole state or preset file into data. False, with the reason in
        whyRefused when given, for anything but a regular file (a folder, a
        FIFO, a device), for one larger than any state could be, and for one
        that is unreadable or reads shorter or longer than its size. */
    bool readStateFile (const juce::File& file, juce::MemoryBlock& data, juce::String* whyRefused = nullptr);

    /** Writes processor.getStateInformation to the file through a temporary
        file and an atomic replace; an empty state deletes the file instead. */
    bool saveStateToFile (juce::AudioProcessor& processor, const juce::File& file);
}
