#include "reference/Scenes.h"

#include "presets/ApplyPatch.h"

namespace Scenes
{
    void setPlain (KarvoAudioProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.getParameterState().getParameter (id);
        jassert (parameter != nullptr);
        setPlainValue (*parameter, value);
    }

    void osc1IntoFilterA (KarvoAudioProcessor&) {}

    void allSourcesGliding (KarvoAudioProcessor& processor)
    {
        setPlain (processor, "osc2Enabled", 1);
        setPlain (processor, "subEnabled", 1);
        setPlain (processor, "osc2Route", 2);
        setPlain (processor, "subRoute", 0);
        setPlain (processor, "osc2Detune", 7);
        setPlain (processor, "filterAResonance", 0.85f);
        setPlain (processor, "filterBResonance", 0.7f);
        setPlain (processor, "filterADrive", 0.5f);
        setPlain (processor, "filterBDrive", 0.5f);
    }

    void fullScene (KarvoAudioProcessor& processor)
    {
        allSourcesGliding (processor);
        setPlain (processor, "seqSync", 0);
        setPlain (processor, "seqRun", 1);
        for (int s = 0; s < 64; s += 3)
            setPlain (processor, "s" + juce::String (s) + "_slide", 1);

        setPlain (processor, "lfo0_waveform", 7);   // the custom breakpoint shape
        setPlain (processor, "lfo1_waveform", 1);   // triangle
        setPlain (processor, "env0_loop", 1);
        setPlain (processor, "modRoute0Target", 3);  // filterACutoff
        setPlain (processor, "modRoute1Target", 8);  // filterBCutoff
        setPlain (processor, "modRoute2Target", 4);  // filterAResonance, 0.85 +- 0.15
        setPlain (processor, "modRoute3Target", 22); // osc1Pan
        processor.syncModRoutesFromParameters();
    }

    juce::MidiBuffer glidingNotes (int block)
    {
        juce::MidiBuffer midi;
        if (block % 8 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (block / 8) % 12, (juce::uint8) 100), 17);
        if (block % 8 == 4)
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (block / 8 + 11) % 12), 3);
        return midi;
    }
}
