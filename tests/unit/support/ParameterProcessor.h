#pragma once

#include "engine/PublishedValues.h"
#include "params/ParameterLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <set>
#include <vector>

// The plug-in's parameter set on a processor that does nothing else, with the
// values a test publishes in place of the audio thread. It records what a host
// hears of the editor's writes: value changes and gesture begins and ends.
class ParameterProcessor : public juce::AudioProcessor,
                           private juce::AudioProcessorListener
{
public:
    struct Event
    {
        enum Kind { begin, change, end } kind;
        juce::String id;
        float value;
    };

    ParameterProcessor() : state (*this, nullptr, "PARAMETERS", createParameterLayout())
    {
        addListener (this);
    }

    ~ParameterProcessor() override { removeListener (this); }

    void setPlain (const juce::String& id, float plain)
    {
        auto* parameter = state.getParameter (id);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    float plain (const juce::String& id) const { return state.getRawParameterValue (id)->load(); }

    /** IDs of the parameters whose value the host was told about since the last clear. */
    std::set<juce::String> changedIds() const
    {
        std::set<juce::String> ids;
        for (const auto& e : events)
            if (e.kind == Event::change)
                ids.insert (e.id);
        return ids;
    }

    /** True when every change came inside a begin / end gesture of its parameter,
        every begun gesture ended, and every value was finite. */
    bool changesInsideGestures() const
    {
        std::set<juce::String> open;
        for (const auto& e : events)
        {
            if (e.kind == Event::begin && ! open.insert (e.id).second)
                return false;
            if (e.kind == Event::end && open.erase (e.id) == 0)
                return false;
            if (e.kind == Event::change && (open.count (e.id) == 0 || ! std::isfinite (e.value)))
                return false;
        }
        return open.empty();
    }

    juce::AudioProcessorValueTreeState state;
    PublishedValues published;
    std::vector<Event> events;

    //==============================================================================
    const juce::String getName() const override { return "ParameterProcessor"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::String idOf (int index) const
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (getParameters()[index]);
        return parameter != nullptr ? parameter->getParameterID() : juce::String();
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ({ Event::change, idOf (index), value });
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::begin, idOf (index), 0.0f });
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::end, idOf (index), 0.0f });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
};
