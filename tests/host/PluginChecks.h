#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// Checks of the built plug-in as a host sees it, written once and used by the
// Linux host tests and by the Windows host under Wine. Each check appends a
// readable line per failure instead of depending on a test framework.
namespace PluginChecks
{
    struct Failures
    {
        juce::StringArray lines;

        void expect (bool condition, const juce::String& what)
        {
            if (! condition)
                lines.add (what);
        }

        bool empty() const noexcept { return lines.isEmpty(); }
        juce::String text() const { return lines.joinIntoString ("\n"); }
    };

    enum class Format { vst3, lv2 };

    struct Loaded
    {
        std::unique_ptr<juce::AudioPluginInstance> instance;
        juce::PluginDescription description;
        juce::String error;
    };

    /** Loads the plug-in the way a DAW does: scan, describe, instantiate, prepare. */
    Loaded load (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier,
                 double sampleRate, int blockSize);

    /** Renders one block with the given MIDI and returns it (stereo). */
    juce::AudioBuffer<float> renderBlock (juce::AudioPluginInstance& plugin, int numSamples,
                                          juce::MidiBuffer midi = {});

    /** The value of every parameter in host order, as normalised values. */
    juce::Array<float> parameterValues (juce::AudioPluginInstance& plugin);

    void checkIdentity (const Loaded& loaded, Format format, Failures& failures);
    void checkParameterList (juce::AudioPluginInstance& plugin, Format format, Failures& failures);
    void checkPrograms (juce::AudioPluginInstance& plugin, Failures& failures);
    void checkSilenceWithoutNotes (juce::AudioPluginInstance& plugin, Failures& failures);

    /** Changes a few parameters, saves, restores into a second instance made by makeInstance. */
    void checkStateRoundTrip (juce::AudioPluginInstance& source,
                              const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& makeInstance,
                              Failures& failures);

    /** Renders blocks of 0, 1, 17, 512 and 4096 samples at 44.1, 48 and 96 kHz. */
    void checkFiniteOutput (juce::AudioPluginInstance& plugin, Failures& failures);

    /** A plain sine note (A3, 220 Hz) played dry sounds at its pitch and dies away after note-off. */
    void checkNotePitchAndDecay (juce::AudioPluginInstance& plugin, Failures& failures);

    /** The step pattern, free-running at 120 BPM, starts its notes on the sixteenth-note grid. */
    void checkPatternOnTheStepGrid (juce::AudioPluginInstance& plugin, Failures& failures);
}
