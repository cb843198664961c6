/*
 * Renders a synth block by walking a control grid. At each control point it advances the sequencer
 * and modulation sources and applies every voice setting again; between points it renders one
 * sample at a time, either from sequencer steps or from MIDI events split at their sample
 * positions. Each sample goes through the voice, then volume, then a peak limiter per channel,
 * then into the buffer, and level peaks and activity followers are published for other threads.
 * prepareToPlay has to precede processBlock, and currentBuffer is set only while processBlock
 * runs.
 */
#pragma once

#include "dsp/LatencyTime.h"
#include "dsp/PeakLimiter.h"
#include "engine/ControlGrid.h"
#include "engine/HostTransport.h"
#include "engine/HeldNotes.h"
#include "engine/ModulationSources.h"
#include "engine/PublishedValues.h"
#include "engine/SequencerDrive.h"
#include "modulation/ModRouteList.h"
#include "modulation/ModulatedValue.h"
#include "params/ModulationTargets.h"
#include "params/ParameterHandles.h"
#include "reference/ReferenceSynthVoice.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// The audio callback as it was first written, straight from its definition:
// every published value an exchange, every sample's gain reduction its own
// logarithm, every modulated setting looked up by name under the route lock,
// every parameter read again at every control point, every sample rendered on
// its own. It shares with the product only the control-rate plumbing that has
// no arithmetic of its own (transport, control grid, modulation sources,
// sequencer drive, held notes), and renders from the parameters of a
// processor it borrows, so one set-up drives both this and the product. The
// voice is a template parameter: with the reference voice it is the whole
// straightforward instrument that the benchmark's ratio is taken against;
// with the product's voice it isolates the engine's own changes.
template <typename Voice>
class ReferenceEngine
{
public:
    // The routes are synced once here; later changes to route parameters take effect only through
    // another syncModRoutesFromParameters call.
    explicit ReferenceEngine (juce::AudioProcessorValueTreeState& state)
        : parameters (state), handles (state)
    {
        syncModRoutesFromParameters();
    }

    /** The host transport to follow while seqSync is on; none by default. */
    void setPlayHead (juce::AudioPlayHead* newPlayHead) noexcept { playHead = newPlayHead; }

    const PublishedValues& getPublishedValues() const noexcept { return published; }

    // Copies each slot's target (truncated to int) and depth from the parameters into modRoutes.
    // processBlock never calls this itself.
    void syncModRoutesFromParameters()
    {
        std::array<int, ModRouteList::numSlots> targets {};
        std::array<float, ModRouteList::numSlots> depths {};

        for (size_t k = 0; k < targets.size(); ++k)
        {
            targets[k] = (int) handles.routeSlots[k].target->load();
            depths[k] = handles.routeSlots[k].depth->load();
        }

        modRoutes.syncFromSlots (targets, depths);
    }

    // Every smoothed control restarts at its current parameter value with a 20 ms linear ramp,
    // which is 960 samples at 48000 Hz, so the first block does not glide in from zero.
    void prepareToPlay (double sampleRate, int)
    {
        currentSampleRate = sampleRate;
        voice.prepare (sampleRate);
        sequencer.prepare (sampleRate);
        leftLimiter.prepare (sampleRate);
        rightLimiter.prepare (sampleRate);
        sources.prepare (sampleRate);
        grid.prepare (sampleRate);
        hostTransport.prepare (sampleRate);
        // Resetting this restarts the sample count that the host transport and the control-tick
        // ppq are measured from.
        samplesSincePrepare = 0;

        const int rampSamples = (int) std::floor (0.02 * currentSampleRate);
        auto reset = [rampSamples] (Smoothed& value, const std::atomic<float>* parameter)
        {
            value.reset (rampSamples);
            value.setCurrentAndTargetValue (parameter->load());
        };

        reset (smoothed.volume, handles.volume);
        reset (smoothed.osc1Pan, handles.osc1Pan);
        reset (smoothed.osc2Pan, handles.osc2Pan);
        reset (smoothed.subPan, handles.subPan);
        reset (smoothed.filterACutoff, handles.filterACutoff);
        reset (smoothed.filterAResonance, handles.filterAResonance);
        reset (smoothed.filterADrive, handles.filterADrive);
        reset (smoothed.filterBCutoff, handles.filterBCutoff);
        reset (smoothed.filterBResonance, handles.filterBResonance);
        reset (smoothed.filterBDrive, handles.filterBDrive);
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        juce::ScopedNoDenormals noDenormals;

        // The buffer is cleared first; renderSample then writes each sample of each channel.
        buffer.clear();
        const int numSamples = buffer.getNumSamples();
        currentBuffer = &buffer;
        blockInputPeak = blockOutputPeak = blockGainReductionPeak = 0.0f;

        // The transport is read once per block, before the sequencer update that depends on it.
        transport = hostTransport.read (handles, playHead, samplesSincePrepare, numSamples);
        sequencer.update (handles, transport, blockTune, numSamples);

        // One iterator is shared by all the render pieces, so each MIDI event is handled exactly
        // once and in order.
        auto event = midi.cbegin();
        // controlTick runs at each grid point with its offset; the lambda renders the samples
        // between points.
        grid.walk (numSamples, [this] (int offset) { controlTick (offset); }, [&] (int start, int count)
        {
            if (sequencer.isRunning())
                renderSequencedPiece (start, count);
            else
                event = renderMidiPiece (midi, event, start, count);
        });

        // Events left over (at or past the block's end) are still handled so that no note-off is
        // lost. While the sequencer runs, MIDI is not read at all.
        if (! sequencer.isRunning())
            for (; event != midi.cend(); ++event)
                handleMidiEvent ((*event).getMessage());

        published.inputLevelDb.store (levelToDb (blockInputPeak));
        published.outputLevelDb.store (levelToDb (blockOutputPeak));
        // The limiters already report gain reduction in dB, so it is stored without conversion.
        published.gainReductionDb.store (blockGainReductionPeak);
        sequencer.publish (published);
        currentBuffer = nullptr;
        samplesSincePrepare += numSamples;
    }

private:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    struct SmoothedControls
    {
        Smoothed volume, osc1Pan, osc2Pan, subPan;
        Smoothed filterACutoff, filterAResonance, filterADrive;
        Smoothed filterBCutoff, filterBResonance, filterBDrive;
    };

    struct ActivityFollowers
    {
        float osc1 = 0.0f, osc2 = 0.0f, sub = 0.0f, output = 0.0f;
    };

    // The floor of 1e-6 makes silence read −120 dB instead of negative infinity.
    static float levelToDb (float peak) noexcept { return 20.0f * std::log10 (std::max (peak, 0.000001f)); }

    static float follow (float state, float magnitude) noexcept
    {
        // The follower rises by 35% of the gap per sample but falls by only 0.06%, a time constant
        // of about 1667 samples (around 35 ms at 48000 Hz).
        return state + (magnitude - state) * (magnitude > state ? 0.35f : 0.0006f);
    }

    static bool isOn (const std::atomic<float>* value) noexcept { return value->load() > 0.5f; }
    static int asInt (const std::atomic<float>* value) noexcept { return (int) value->load(); }
    // Wraps a modulated phase into [0, 1): 1.25 becomes 0.25 and −0.25 becomes 0.75.
    static float fractionalPart (float x) noexcept { return x - std::floor (x); }

    // Returns the plain value when no route targets id. Otherwise ModulatedValue::apply combines
    // the amounts with the parameter's range and the source values from the last control tick. The
    // lookup is by name on every call.
    float modulated (const char* id, const std::atomic<float>* plainValue) const noexcept
    {
        const float plain = plainValue->load();
        const auto amounts = modRoutes.getAmountsForTarget (id);
        if (amounts.count == 0)
            return plain;

        return ModulatedValue::apply (parameters.getParameter (id)->getNormalisableRange(), plain, amounts, blockSources);
    }

    void controlTick (int offsetInBlock)
    {
        sequencer.takeSteps (handles);

        auto tickTransport = transport;
        // The ppq is taken at the tick's own sample, so tempo-synced sources follow the position
        // within the block.
        tickTransport.ppq = hostTransport.quarterNotesAt (samplesSincePrepare + offsetInBlock);

        blockSources = sources.advanceBlock (handles, tickTransport, grid.period());
        sources.publish (published, blockSources);
        applyVoiceSettings();
        // This follows applyVoiceSettings so the sequencer picks up the tune computed at this
        // tick.
        sequencer.setTune (blockTune);
    }

    void applyVoiceSettings()
    {
        const auto& h = handles;
        auto mod = [this] (const char* id, const std::atomic<float>* value) { return modulated (id, value); };

        typename Voice::Settings settings;

        settings.osc1On = isOn (h.osc1Enabled);
        settings.osc1Waveform = asInt (h.waveform);
        settings.osc1Level = mod (ParamId::osc1Level, h.osc1Level);
        settings.osc1Detune = mod (ParamId::osc1Detune, h.osc1Detune);
        settings.osc1StartPhase = fractionalPart (mod (ParamId::phase, h.phase));
        settings.osc1Route = asInt (h.osc1Route);
        settings.osc1Decay = mod (ParamId::osc1Decay, h.osc1Decay);

        settings.osc2On = isOn (h.osc2Enabled);
        settings.osc2Waveform = asInt (h.osc2Waveform);
        settings.osc2Level = mod (ParamId::osc2Level, h.osc2Level);
        settings.osc2Detune = mod (ParamId::osc2Detune, h.osc2Detune);
        settings.osc2StartPhase = fractionalPart (mod (ParamId::osc2Phase, h.osc2Phase));
        settings.osc2Route = asInt (h.osc2Route);
        settings.osc2Decay = mod (ParamId::osc2Decay, h.osc2Decay);

        settings.subOn = isOn (h.subEnabled);
        settings.subWaveform = asInt (h.subWaveform);
        settings.subLevel = mod (ParamId::subLevel, h.subLevel);
        // The subOctave value minus one is the exponent, so a value of 1 gives 0.
        settings.subOctaveExponent = asInt (h.subOctave) - 1;
        settings.subRoute = asInt (h.subRoute);
        settings.subDecay = mod (ParamId::subDecay, h.subDecay);

        settings.filterAEnvAmount = mod (ParamId::filterAEnvMod, h.filterAEnvMod);
        settings.filterADecay = mod (ParamId::filterADecay, h.filterADecay);
        settings.filterBEnvAmount = mod (ParamId::filterBEnvMod, h.filterBEnvMod);
        settings.filterBDecay = mod (ParamId::filterBDecay, h.filterBDecay);

        settings.ampDecay = mod (ParamId::decay, h.decay);
        settings.accentAmount = mod (ParamId::accent, h.accent);
        // Milliseconds become samples: 50 ms at 48000 Hz is 2400.
        settings.slideLengthSamples = (float) (mod (ParamId::slideTime, h.slideTime) * 0.001 * currentSampleRate);

        // Each oscillator's latency goes to milliseconds (possibly tempo-synced to the block
        // tempo) and then to samples.
        for (int n = 0; n < 2; ++n)
        {
            const auto& latency = h.latency[(size_t) n];
            const auto milliseconds = LatencyTime::milliseconds (isOn (latency.sync), asInt (latency.rate), isOn (latency.triplet),
                                                                 latency.milliseconds->load(), transport.tempo);
            (n == 0 ? settings.osc1LatencySamples : settings.osc2LatencySamples)
                = LatencyTime::toSamples (milliseconds, currentSampleRate);
        }

        voice.applySettings (settings);

        // dB to linear: −6 dB becomes about 0.501.
        const float threshold = std::pow (10.0f, mod (ParamId::limiterThreshold, h.limiterThreshold) / 20.0f);
        leftLimiter.setThreshold (threshold);
        rightLimiter.setThreshold (threshold);
        // blockTune sets the frequency of MIDI notes and, through setTune, the sequencer's notes.
        blockTune = mod (ParamId::tune, h.tune);

        // Only the targets are set here; nextSampleControls steps each value toward its target
        // once per sample.
        smoothed.filterACutoff.setTargetValue (mod (ParamId::filterACutoff, h.filterACutoff));
        smoothed.filterAResonance.setTargetValue (mod (ParamId::filterAResonance, h.filterAResonance));
        smoothed.filterADrive.setTargetValue (mod (ParamId::filterADrive, h.filterADrive));
        smoothed.filterBCutoff.setTargetValue (mod (ParamId::filterBCutoff, h.filterBCutoff));
        smoothed.filterBResonance.setTargetValue (mod (ParamId::filterBResonance, h.filterBResonance));
        smoothed.filterBDrive.setTargetValue (mod (ParamId::filterBDrive, h.filterBDrive));
        smoothed.subPan.setTargetValue (mod (ParamId::subPan, h.subPan));
        smoothed.volume.setTargetValue (mod (ParamId::volume, h.volume));
        smoothed.osc1Pan.setTargetValue (mod (ParamId::osc1Pan, h.osc1Pan));
        smoothed.osc2Pan.setTargetValue (mod (ParamId::osc2Pan, h.osc2Pan));
    }

    void renderSequencedPiece (int start, int count)
    {
        for (int i = start; i < start + count; ++i)
        {
            // The sequencer advances every sample before rendering, so a step event lands on its
            // exact sample.
            applyStepEvent (sequencer.tick());
            renderSample (i);
        }
    }

    void applyStepEvent (const StepEvent& event)
    {
        switch (event.kind)
        {
            case StepEvent::Kind::note:
                voice.startNote (event.frequency, event.slideAllowed);
                voice.setAccent (event.accent);
                sources.noteStarted();
                break;

            case StepEvent::Kind::rest:
                voice.releaseNote();
                sources.notesReleased();
                break;

            case StepEvent::Kind::none:
                break;
        }
    }

    // Renders up to each event's position, handles the event, then carries on, and returns the
    // first event beyond this piece. With a piece of 0–63 and an event at 10, samples 0–9 are
    // rendered, the event is handled, then 10–63. A position before from is clamped to it, so the
    // event is handled immediately.
    juce::MidiBufferIterator renderMidiPiece (const juce::MidiBuffer& midi, juce::MidiBufferIterator event,
                                              int start, int count)
    {
        int from = start;

        for (; event != midi.cend() && (*event).samplePosition < start + count; ++event)
        {
            const int position = std::max (from, (*event).samplePosition);
            renderRange (from, position - from);
            handleMidiEvent ((*event).getMessage());
            from = position;
        }

        renderRange (from, start + count - from);
        return event;
    }

    void handleMidiEvent (const juce::MidiMessage& message)
    {
        if (message.isNoteOn())
            noteOn (message.getNoteNumber(), message.getVelocity());
        else if (message.isNoteOff())
            noteOff (message.getNoteNumber());
        else if (message.isAllNotesOff() || message.isAllSoundOff())
            allNotesOff();
    }

    // Slide is allowed only when another note was already held. Velocity above 0.78 × 127 ≈ 99.06
    // means 100 and up is accented.
    void noteOn (int note, int velocity)
    {
        const bool wasHeld = ! heldNotes.isEmpty();
        heldNotes.press (note);

        voice.startNote (ReferenceSynthVoice::midiNoteFrequency (note, blockTune), wasHeld);
        voice.setAccent ((float) velocity / 127.0f > 0.78f);
        sources.noteStarted();
    }

    // When other notes are still held, the voice slides back to the most recent one without
    // accent.
    void noteOff (int note)
    {
        heldNotes.release (note);

        if (heldNotes.isEmpty())
        {
            voice.releaseNote();
            sources.notesReleased();
            return;
        }

        voice.startNote (ReferenceSynthVoice::midiNoteFrequency (heldNotes.mostRecent(), blockTune), true);
        voice.setAccent (false);
    }

    // With nothing held, this returns early so the sources are not told of a release twice.
    void allNotesOff()
    {
        if (heldNotes.isEmpty())
            return;

        heldNotes.releaseAll();
        voice.releaseNote();
        sources.notesReleased();
    }

    void renderRange (int start, int count)
    {
        for (int j = 0; j < count; ++j)
            renderSample (start + j);
    }

    typename Voice::SampleControls nextSampleControls() noexcept
    {
        typename Voice::SampleControls controls;
        controls.filterACutoff = smoothed.filterACutoff.getNextValue();
        controls.filterAResonance = smoothed.filterAResonance.getNextValue();
        // A drive value d becomes a gain of 1 + 11d: 0 gives unity and 1 gives 12.
        controls.filterADriveGain = 1.0f + 11.0f * smoothed.filterADrive.getNextValue();
        controls.filterBCutoff = smoothed.filterBCutoff.getNextValue();
        controls.filterBResonance = smoothed.filterBResonance.getNextValue();
        controls.filterBDriveGain = 1.0f + 11.0f * smoothed.filterBDrive.getNextValue();
        controls.subPan = smoothed.subPan.getNextValue();
        controls.osc1Pan = smoothed.osc1Pan.getNextValue();
        controls.osc2Pan = smoothed.osc2Pan.getNextValue();
        return controls;
    }

    void renderSample (int index)
    {
        voice.setSampleControls (nextSampleControls());

        float voiceLeft = 0.0f, voiceRight = 0.0f;
        voice.render (voiceLeft, voiceRight);

        // Volume is applied before the limiters, so the input peak is measured after volume.
        const float volume = smoothed.volume.getNextValue();
        const float left = volume * voiceLeft;
        const float right = volume * voiceRight;
        blockInputPeak = std::max ({ blockInputPeak, std::abs (left), std::abs (right) });

        activity.osc1 = follow (activity.osc1, std::abs (voice.getLastOsc1Contribution()));
        activity.osc2 = follow (activity.osc2, std::abs (voice.getLastOsc2Contribution()));
        activity.sub = follow (activity.sub, std::abs (voice.getLastSubContribution()));
        published.osc1Activity.store (activity.osc1);
        published.osc2Activity.store (activity.osc2);
        published.subActivity.store (activity.sub);

        const float outLeft = leftLimiter.process (left);
        const float outRight = rightLimiter.process (right);
        blockOutputPeak = std::max ({ blockOutputPeak, std::abs (outLeft), std::abs (outRight) });
        // The block keeps the larger reduction of the two channels.
        blockGainReductionPeak = std::max ({ blockGainReductionPeak,
                                             rightLimiter.getGainReductionDb(),
                                             leftLimiter.getGainReductionDb() });

        // The average of both channels drives the output follower and fills every channel beyond
        // the second.
        const float mono = (outRight + outLeft) * 0.5f;
        activity.output = follow (activity.output, std::abs (mono));
        published.outputActivity.store (activity.output);

        auto& buffer = *currentBuffer;
        const int channels = buffer.getNumChannels();
        if (channels > 0) buffer.setSample (0, index, outLeft);
        if (channels > 1) buffer.setSample (1, index, outRight);
        for (int channel = 2; channel < channels; ++channel)
            buffer.setSample (channel, index, mono);
    }

    juce::AudioProcessorValueTreeState& parameters;
    juce::AudioPlayHead* playHead = nullptr;
    HostTransport hostTransport;
    int64_t samplesSincePrepare = 0;

    Voice voice;
    SequencerDrive sequencer;
    PeakLimiter leftLimiter, rightLimiter;
    HeldNotes heldNotes;
    ModulationSources sources;
    ModRouteList modRoutes;
    SmoothedControls smoothed;

    const ParameterHandles handles;

    ModulationSources::Values blockSources {};
    ControlGrid grid;
    BlockTransport transport;

    PublishedValues published;
    ActivityFollowers activity;
    float blockTune = 0.0f;

    juce::AudioBuffer<float>* currentBuffer = nullptr;
    float blockInputPeak = 0.0f;
    float blockOutputPeak = 0.0f;
    float blockGainReductionPeak = 0.0f;

    double currentSampleRate = 44100.0;
};
