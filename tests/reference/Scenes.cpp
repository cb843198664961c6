/*
 * Writes scene parameters into a processor by plain value and builds the MIDI that keeps a voice
 * gliding. Each scene goes through setPlain, and fullScene builds on allSourcesGliding.
 */
#include "reference/Scenes.h"
#include "params/ParamIds.h"

#include "presets/ApplyPatch.h"

namespace Scenes
{
    void setPlain (KarvoAudioProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.getParameterState().getParameter (id);
        // Every id must exist in the processor's parameter state.
        jassert (parameter != nullptr);
        setPlainValue (*parameter, value);
    }

    // The defaults already are this scene, so nothing is set.
    void osc1IntoFilterA (KarvoAudioProcessor&) {}

    void allSourcesGliding (KarvoAudioProcessor& processor)
    {
        setPlain (processor, ParamId::osc2Enabled, 1);
        setPlain (processor, ParamId::subEnabled, 1);
        setPlain (processor, ParamId::osc2Route, 2);
        setPlain (processor, ParamId::subRoute, 0);
        setPlain (processor, ParamId::osc2Detune, 7);
        setPlain (processor, ParamId::filterAResonance, 0.85f);
        setPlain (processor, ParamId::filterBResonance, 0.7f);
        setPlain (processor, ParamId::filterADrive, 0.5f);
        setPlain (processor, ParamId::filterBDrive, 0.5f);
    }

    void fullScene (KarvoAudioProcessor& processor)
    {
        allSourcesGliding (processor);
        setPlain (processor, ParamId::seqSync, 0);
        setPlain (processor, ParamId::seqRun, 1);
        // Steps 0, 3, …, 63 get a slide, 22 in all, through ids of the form s<n>_slide.
        for (int s = 0; s < 64; s += 3)
            setPlain (processor, "s" + juce::String (s) + "_slide", 1);

        setPlain (processor, ParamId::lfoWaveform (0), 7);   // the custom breakpoint shape
        setPlain (processor, ParamId::lfoWaveform (1), 1);   // triangle
        setPlain (processor, ParamId::envLoop (0), 1);
        setPlain (processor, ParamId::routeTarget (0), 3);  // filterACutoff
        setPlain (processor, ParamId::routeTarget (1), 8);  // filterBCutoff
        setPlain (processor, ParamId::routeTarget (2), 4);  // filterAResonance, 0.85 +- 0.15
        setPlain (processor, ParamId::routeTarget (3), 22); // osc1Pan
        processor.syncModRoutesFromParameters();
    }

    juce::MidiBuffer glidingNotes (int block)
    {
        juce::MidiBuffer midi;
        // Every eighth block, a note-on lands at sample 17, cycling through notes 36 to 47. The
        // note-off four blocks later is for the previous note, so each new note overlaps the last
        // and glides.
        if (block % 8 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (block / 8) % 12, (juce::uint8) 100), 17);
        if (block % 8 == 4)
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (block / 8 + 11) % 12), 3);
        return midi;
    }
}
