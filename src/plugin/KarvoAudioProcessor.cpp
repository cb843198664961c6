#include "plugin/KarvoAudioProcessor.h"

#include "dsp/HostPosition.h"
#include "dsp/LatencyTime.h"
#include "modulation/ModulatedValue.h"
#include "plugin/ModulationTargets.h"
#include "plugin/PluginState.h"
#include "presets/ApplyPatch.h"
#include "presets/FactoryPresetTable.h"
#include "presets/GenreTable.h"
#include "presets/PresetLibrary.h"
#include "presets/Randomizer.h"

#include <cmath>

namespace
{
    // Notes arrive and leave far more often than the list ever grows past this,
    // so playing never allocates on the audio thread.
    constexpr int heldNoteCapacity = 128;

    float levelToDb (float peak) noexcept
    {
        return 20.0f * std::log10 (std::max (peak, 0.000001f));
    }

    /** Fast rise, slow fall: a light that catches every note and fades gently. */
    float follow (float state, float magnitude) noexcept
    {
        return state + (magnitude - state) * (magnitude > state ? 0.35f : 0.0006f);
    }

    bool isOn (const std::atomic<float>* value) noexcept { return value->load() > 0.5f; }
    int asInt (const std::atomic<float>* value) noexcept { return (int) value->load(); }

    float fractionalPart (float x) noexcept { return x - std::floor (x); }

    template <typename Value>
    std::optional<Value> asStd (const juce::Optional<Value>& value) noexcept
    {
        return value.hasValue() ? std::optional<Value> (*value) : std::nullopt;
    }
}

KarvoAudioProcessor::KarvoAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      handles (parameters)
{
    heldNotes.ensureStorageAllocated (heldNoteCapacity);

    for (int i = 1; i < ModulationTargets::count; ++i)
        targetParameters[(size_t) i] = parameters.getParameter (ModulationTargets::ids[(size_t) i]);

    factoryPresets = buildFactoryPresets();
    genreTable = buildGenreTable();
    syncModRoutesFromParameters();
}

KarvoAudioProcessor::~KarvoAudioProcessor() = default;

//==============================================================================
const juce::String KarvoAudioProcessor::getName() const
{
    return "Karvo Clone";
}

void KarvoAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;
    voice.prepare (sampleRate);
    sequencer.setSampleRate (sampleRate);
    leftLimiter.prepare (sampleRate);
    rightLimiter.prepare (sampleRate);

    for (auto& lfo : lfos)
        lfo.setSampleRate (sampleRate);
    for (auto& envelope : modEnvelopes)
        envelope.setSampleRate (sampleRate);

    resetSmoothedControls();
}

void KarvoAudioProcessor::resetSmoothedControls()
{
    const int rampSamples = (int) std::floor (0.02 * currentSampleRate);

    auto reset = [rampSamples] (SmoothedControls::Smoothed& value, const std::atomic<float>* parameter)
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

void KarvoAudioProcessor::releaseResources()
{
}

void KarvoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    buffer.clear();
    const int numSamples = buffer.getNumSamples();
    outputChannels = numSamples > 0 ? buffer.getArrayOfWritePointers() : nullptr;
    numOutputChannels = buffer.getNumChannels();
    blockInputPeak = blockOutputPeak = 0.0f;
    blockSmallestGain = 1.0f;

    const auto transport = readTransport();
    blockSources = advanceModulationSources (transport, numSamples);
    publishModulationSources (blockSources);
    applyVoiceSettings (transport);
    updateSequencer (transport, numSamples);

    // While the sequencer runs it owns the voice, and MIDI is ignored.
    if (sequencer.isRunning())
        renderSequencedBlock (numSamples);
    else
        renderMidiBlock (midi, numSamples);

    finishPendingSamples();
    publishBlockLevels();
    outputChannels = nullptr;
}

KarvoAudioProcessor::Transport KarvoAudioProcessor::readTransport()
{
    Transport transport;
    transport.syncOn = handles.seqSync->load() > 0.5f;
    transport.tempo = (double) handles.seqBpm->load();

    // With sync off the host transport is never read: the sequencer, LFO sync
    // and latency all follow seqBpm.
    if (! transport.syncOn)
        return transport;

    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            transport.hostPlaying = position->getIsPlaying();

            // A host tempo that is not a number would poison the LFO phases for good.
            if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm))
                transport.tempo = *bpm;

            transport.ppq = HostPosition::quarterNotes (asStd (position->getPpqPosition()), transport.hostPlaying,
                                                        asStd (position->getTimeInSamples()), asStd (position->getBpm()),
                                                        currentSampleRate);
        }
    }

    return transport;
}

std::array<float, 4> KarvoAudioProcessor::advanceModulationSources (const Transport& transport, int numSamples)
{
    for (size_t m = 0; m < lfos.size(); ++m)
    {
        const auto& p = handles.lfos[m];
        lfos[m].setSettings (LfoSettings::fromParameters (p.waveform->load(), p.sync->load(), p.retrigger->load(),
                                                          p.rateHz->load(), p.syncRate->load(), p.triplet->load(),
                                                          transport.tempo));

        std::array<BreakpointSlot, BreakpointShape::capacity> slots;
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i] = { p.points[i].x->load(), p.points[i].y->load(), p.points[i].curve->load(),
                         p.points[i].active->load() > 0.5f };
        lfos[m].rebuildBreakpoints (slots);
    }

    for (size_t m = 0; m < modEnvelopes.size(); ++m)
    {
        const auto& p = handles.envelopes[m];
        modEnvelopes[m].setSettings (ModEnvelopeSettings::fromParameters (p.attack->load(), p.decay->load(),
                                                                          p.sustain->load(), p.release->load(),
                                                                          p.loop->load()));
    }

    return { lfos[0].advanceBlock (transport.syncOn, transport.ppq, numSamples),
             lfos[1].advanceBlock (transport.syncOn, transport.ppq, numSamples),
             modEnvelopes[0].advance (numSamples),
             modEnvelopes[1].advance (numSamples) };
}

void KarvoAudioProcessor::publishModulationSources (const std::array<float, 4>& sources)
{
    for (size_t m = 0; m < 2; ++m)
    {
        published.lfoPhase[m].store ((float) lfos[m].getPhase());
        published.envLevel[m].store (modEnvelopes[m].getLevel());
        published.envStage[m].store (modEnvelopes[m].getStage());
    }

    for (size_t k = 0; k < sources.size(); ++k)
        published.modSourceValues[k].store (sources[k]);
}

// The target's index is a template argument so that finding it by name costs
// nothing at run time.
template <int targetIndex>
float KarvoAudioProcessor::modulated (const std::atomic<float>* plainValue) const noexcept
{
    static_assert (targetIndex > 0, "not a modulation target");
    const float plain = plainValue->load();
    const auto amounts = modRoutes.getAmountsForTargetIndex (targetIndex);
    if (amounts.count == 0)
        return plain;

    return ModulatedValue::apply (targetParameters[(size_t) targetIndex]->getNormalisableRange(), plain,
                                  amounts, blockSources);
}

void KarvoAudioProcessor::applyVoiceSettings (const Transport& transport)
{
    const auto& h = handles;
    namespace Targets = ModulationTargets;

    SynthVoice::Settings settings;

    settings.osc1On = isOn (h.osc1Enabled);
    settings.osc1Waveform = asInt (h.waveform);
    settings.osc1Level = modulated<Targets::indexOf ("osc1Level")> (h.osc1Level);
    settings.osc1Detune = modulated<Targets::indexOf ("osc1Detune")> (h.osc1Detune);
    settings.osc1StartPhase = fractionalPart (modulated<Targets::indexOf ("phase")> (h.phase));
    settings.osc1Route = asInt (h.osc1Route);
    settings.osc1Decay = modulated<Targets::indexOf ("osc1Decay")> (h.osc1Decay);

    settings.osc2On = isOn (h.osc2Enabled);
    settings.osc2Waveform = asInt (h.osc2Waveform);
    settings.osc2Level = modulated<Targets::indexOf ("osc2Level")> (h.osc2Level);
    settings.osc2Detune = modulated<Targets::indexOf ("osc2Detune")> (h.osc2Detune);
    settings.osc2StartPhase = fractionalPart (modulated<Targets::indexOf ("osc2Phase")> (h.osc2Phase));
    settings.osc2Route = asInt (h.osc2Route);
    settings.osc2Decay = modulated<Targets::indexOf ("osc2Decay")> (h.osc2Decay);

    settings.subOn = isOn (h.subEnabled);
    settings.subWaveform = asInt (h.subWaveform);
    settings.subLevel = modulated<Targets::indexOf ("subLevel")> (h.subLevel);
    settings.subOctaveExponent = asInt (h.subOctave) - 1;
    settings.subRoute = asInt (h.subRoute);
    settings.subDecay = modulated<Targets::indexOf ("subDecay")> (h.subDecay);

    settings.filterAEnvAmount = modulated<Targets::indexOf ("filterAEnvMod")> (h.filterAEnvMod);
    settings.filterADecay = modulated<Targets::indexOf ("filterADecay")> (h.filterADecay);
    settings.filterBEnvAmount = modulated<Targets::indexOf ("filterBEnvMod")> (h.filterBEnvMod);
    settings.filterBDecay = modulated<Targets::indexOf ("filterBDecay")> (h.filterBDecay);

    settings.ampDecay = modulated<Targets::indexOf ("decay")> (h.decay);
    settings.accentAmount = modulated<Targets::indexOf ("accent")> (h.accent);
    settings.slideLengthSamples = (float) (modulated<Targets::indexOf ("slideTime")> (h.slideTime) * 0.001 * currentSampleRate);

    for (int n = 0; n < 2; ++n)
    {
        const auto& latency = h.latency[(size_t) n];
        const auto milliseconds = LatencyTime::milliseconds (isOn (latency.sync), asInt (latency.rate), isOn (latency.triplet),
                                                             latency.milliseconds->load(), transport.tempo);
        (n == 0 ? settings.osc1LatencySamples : settings.osc2LatencySamples)
            = LatencyTime::toSamples (milliseconds, currentSampleRate);
    }

    voice.applySettings (settings);

    const float threshold = std::pow (10.0f, modulated<Targets::indexOf ("limiterThreshold")> (h.limiterThreshold) / 20.0f);
    leftLimiter.setThreshold (threshold);
    rightLimiter.setThreshold (threshold);
    blockTune = modulated<Targets::indexOf ("tune")> (h.tune);

    smoothed.filterACutoff.setTargetValue (modulated<Targets::indexOf ("filterACutoff")> (h.filterACutoff));
    smoothed.filterAResonance.setTargetValue (modulated<Targets::indexOf ("filterAResonance")> (h.filterAResonance));
    smoothed.filterADrive.setTargetValue (modulated<Targets::indexOf ("filterADrive")> (h.filterADrive));
    smoothed.filterBCutoff.setTargetValue (modulated<Targets::indexOf ("filterBCutoff")> (h.filterBCutoff));
    smoothed.filterBResonance.setTargetValue (modulated<Targets::indexOf ("filterBResonance")> (h.filterBResonance));
    smoothed.filterBDrive.setTargetValue (modulated<Targets::indexOf ("filterBDrive")> (h.filterBDrive));
    smoothed.subPan.setTargetValue (modulated<Targets::indexOf ("subPan")> (h.subPan));
    smoothed.volume.setTargetValue (modulated<Targets::indexOf ("volume")> (h.volume));
    smoothed.osc1Pan.setTargetValue (modulated<Targets::indexOf ("osc1Pan")> (h.osc1Pan));
    smoothed.osc2Pan.setTargetValue (modulated<Targets::indexOf ("osc2Pan")> (h.osc2Pan));
}

void KarvoAudioProcessor::updateSequencer (const Transport& transport, int numSamples)
{
    for (size_t s = 0; s < stepTable.size(); ++s)
    {
        const auto& step = handles.steps[s];
        stepTable[s] = SequencerStep::fromParameters (step.noteClass->load(), step.octave->load(), step.gate->load(),
                                                      step.accent->load(), step.slide->load(), step.tie->load());
    }

    StepSequencer::BlockSettings block;
    block.seqRate = handles.seqRate->load();
    block.swing = handles.swing->load();
    block.patternLength = handles.patternLength->load();
    block.tempo = transport.tempo;
    block.tune = blockTune;
    block.runNow = transport.syncOn ? transport.hostPlaying : isOn (handles.seqRun);
    block.syncOn = transport.syncOn;
    block.ppq = transport.ppq;
    block.numSamples = numSamples;
    sequencer.updateFromParameters (stepTable, block);
}

void KarvoAudioProcessor::renderSequencedBlock (int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        applyStepEvent (sequencer.tick());
        renderSample (i);
    }
}

void KarvoAudioProcessor::applyStepEvent (const StepEvent& event)
{
    switch (event.kind)
    {
        case StepEvent::Kind::note:
            voice.startNote (event.frequency, event.slideAllowed);
            voice.setAccent (event.accent);
            retriggerModulationSources();
            break;

        case StepEvent::Kind::rest:
            voice.releaseNote();
            releaseModulationEnvelopes();
            break;

        case StepEvent::Kind::none:
            break;
    }
}

// A note shows in the sources' values from the next block: they advanced
// over this block before any note in it was played.
void KarvoAudioProcessor::retriggerModulationSources()
{
    for (auto& lfo : lfos)
        lfo.retrigger();
    for (auto& envelope : modEnvelopes)
        envelope.trigger();
}

void KarvoAudioProcessor::releaseModulationEnvelopes()
{
    for (auto& envelope : modEnvelopes)
        envelope.release();
}

void KarvoAudioProcessor::renderMidiBlock (const juce::MidiBuffer& midi, int numSamples)
{
    int from = 0;

    for (const auto metadata : midi)
    {
        // Events before the render position are handled at once; events past
        // the end of the block never make the render run past the buffer.
        const int position = juce::jlimit (from, numSamples, metadata.samplePosition);
        renderRange (from, position - from);
        handleMidiEvent (metadata.data, metadata.numBytes);
        from = position;
    }

    renderRange (from, numSamples - from);
}

// Reads the raw bytes: building a MidiMessage would allocate for long
// system-exclusive events, and a truncated note message has no velocity.
void KarvoAudioProcessor::handleMidiEvent (const juce::uint8* data, int numBytes)
{
    if (numBytes < 3)
        return;

    const int status = data[0] & 0xf0;
    const int note = data[1] & 0x7f;
    const int velocity = data[2] & 0x7f;

    if (status == 0x90 && velocity > 0)
        noteOn (note, velocity);
    else if (status == 0x80 || status == 0x90)   // a note-on with velocity 0 is a note-off
        noteOff (note);
}

void KarvoAudioProcessor::noteOn (int note, int velocity)
{
    const bool wasHeld = ! heldNotes.isEmpty();
    heldNotes.add (note);

    // Overlapping notes glide instead of restarting: the classic legato bass line.
    voice.startNote (SynthVoice::midiNoteFrequency (note, blockTune), wasHeld);
    voice.setAccent ((float) velocity / 127.0f > 0.78f);
    retriggerModulationSources();
}

void KarvoAudioProcessor::noteOff (int note)
{
    heldNotes.removeAllInstancesOf (note);

    if (heldNotes.isEmpty())
    {
        voice.releaseNote();
        releaseModulationEnvelopes();
        return;
    }

    // Last-note priority: fall back to the most recent note still held.
    voice.startNote (SynthVoice::midiNoteFrequency (heldNotes.getLast(), blockTune), true);
    voice.setAccent (false);
}

void KarvoAudioProcessor::renderRange (int start, int count)
{
    for (int j = 0; j < count; ++j)
        renderSample (start + j);
}

SynthVoice::SampleControls KarvoAudioProcessor::nextSampleControls() noexcept
{
    SynthVoice::SampleControls controls;
    controls.filterACutoff = smoothed.filterACutoff.getNextValue();
    controls.filterAResonance = smoothed.filterAResonance.getNextValue();
    controls.filterADriveGain = 1.0f + 11.0f * smoothed.filterADrive.getNextValue();
    controls.filterBCutoff = smoothed.filterBCutoff.getNextValue();
    controls.filterBResonance = smoothed.filterBResonance.getNextValue();
    controls.filterBDriveGain = 1.0f + 11.0f * smoothed.filterBDrive.getNextValue();
    controls.subPan = smoothed.subPan.getNextValue();
    controls.osc1Pan = smoothed.osc1Pan.getNextValue();
    controls.osc2Pan = smoothed.osc2Pan.getNextValue();
    return controls;
}

// The voice works on three samples at once (see SynthVoice::beginSample):
// this one is begun, the one before has its filter stages run in between,
// and the one before that is finished here. finishPendingSamples completes
// whatever is still in the pipeline at the end of the block. Every value is
// computed exactly as if each sample were rendered on its own.
void KarvoAudioProcessor::renderSample (int index)
{
    voice.setSampleControls (nextSampleControls());

    const auto slot = (newestSlot + 1) % pipeline.size();
    auto* previous = begunSlot >= 0 ? &pipeline[(size_t) begunSlot].sample : nullptr;
    voice.beginSample (pipeline[slot].sample, previous);
    pipeline[slot].index = index;

    if (stagedSlot >= 0)
        finishSample (pipeline[(size_t) stagedSlot]);

    stagedSlot = begunSlot;
    begunSlot = (int) slot;
    newestSlot = slot;
}

void KarvoAudioProcessor::finishPendingSamples() noexcept
{
    if (begunSlot >= 0)
        voice.runFilterStages (pipeline[(size_t) begunSlot].sample);

    if (stagedSlot >= 0)
        finishSample (pipeline[(size_t) stagedSlot]);

    if (begunSlot >= 0)
        finishSample (pipeline[(size_t) begunSlot]);

    stagedSlot = begunSlot = -1;
}

void KarvoAudioProcessor::finishSample (const PipelineSlot& slot) noexcept
{
    const auto& sample = slot.sample;

    float voiceLeft = 0.0f, voiceRight = 0.0f;
    SynthVoice::finishSample (sample, voiceLeft, voiceRight);

    const float volume = smoothed.volume.getNextValue();
    const float left = volume * voiceLeft;
    const float right = volume * voiceRight;
    blockInputPeak = std::max ({ blockInputPeak, std::abs (left), std::abs (right) });

    // The editor reads the activity lights on a timer and needs no ordering
    // with anything else, so they are plain relaxed stores.
    activity.osc1 = follow (activity.osc1, std::abs (sample.osc1));
    activity.osc2 = follow (activity.osc2, std::abs (sample.osc2));
    activity.sub = follow (activity.sub, std::abs (sample.sub));
    published.osc1Activity.store (activity.osc1, std::memory_order_relaxed);
    published.osc2Activity.store (activity.osc2, std::memory_order_relaxed);
    published.subActivity.store (activity.sub, std::memory_order_relaxed);

    // The channels are limited independently, with no look-ahead.
    const float outLeft = leftLimiter.process (left);
    const float outRight = rightLimiter.process (right);
    blockOutputPeak = std::max ({ blockOutputPeak, std::abs (outLeft), std::abs (outRight) });

    // The largest gain reduction belongs to the smallest gain; its logarithm
    // is taken once, at the end of the block.
    blockSmallestGain = std::min ({ blockSmallestGain, rightLimiter.getGain(), leftLimiter.getGain() });

    const float mono = (outRight + outLeft) * 0.5f;
    activity.output = follow (activity.output, std::abs (mono));
    published.outputActivity.store (activity.output, std::memory_order_relaxed);

    const int index = slot.index;
    if (numOutputChannels > 0) outputChannels[0][index] = outLeft;
    if (numOutputChannels > 1) outputChannels[1][index] = outRight;
    for (int channel = 2; channel < numOutputChannels; ++channel)
        outputChannels[channel][index] = mono;
}

void KarvoAudioProcessor::publishBlockLevels()
{
    published.inputLevelDb.store (levelToDb (blockInputPeak));
    published.outputLevelDb.store (levelToDb (blockOutputPeak));
    published.gainReductionDb.store (PeakLimiter::gainReductionDb (blockSmallestGain));
}

//==============================================================================
void KarvoAudioProcessor::syncModRoutesFromParameters()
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

std::vector<ModRoute> KarvoAudioProcessor::getRoutesForTarget (const juce::String& paramID) const
{
    return modRoutes.getRoutesForTarget (paramID);
}

float KarvoAudioProcessor::getModulatedValue (const juce::String& paramID, float plainValue,
                                              const std::array<float, 4>& sources) const
{
    const auto amounts = modRoutes.getAmountsForTarget (paramID);
    if (amounts.count == 0)
        return plainValue;

    if (auto* parameter = parameters.getParameter (paramID))
        return ModulatedValue::apply (parameter->getNormalisableRange(), plainValue, amounts, sources);

    return plainValue;
}

bool KarvoAudioProcessor::toggleModRoute (int source, const juce::String& paramID)
{
    return modRoutes.toggleRoute (source, paramID);
}

void KarvoAudioProcessor::setModRouteDepth (int source, const juce::String& paramID, float depth)
{
    modRoutes.setDepth (source, paramID, depth);
}

void KarvoAudioProcessor::removeModRoute (int source, const juce::String& paramID)
{
    modRoutes.removeRoute (source, paramID);
}

//==============================================================================
void KarvoAudioProcessor::applyPatch (const FactoryPreset& preset)
{
    ::applyPatch (parameters, preset.params);
    syncModRoutesFromParameters();
}

void KarvoAudioProcessor::randomize (int mode, float amount, int genreIndex)
{
    Randomizer (parameters, randomGenerator, genreTable, [this] { syncModRoutesFromParameters(); })
        .randomize (mode, amount, genreIndex);
}

//==============================================================================
double KarvoAudioProcessor::getTailLengthSeconds() const { return 0.5; }
bool KarvoAudioProcessor::acceptsMidi() const { return true; }
bool KarvoAudioProcessor::producesMidi() const { return false; }
bool KarvoAudioProcessor::isMidiEffect() const { return false; }
bool KarvoAudioProcessor::supportsMPE() const { return false; }

juce::AudioProcessorEditor* KarvoAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool KarvoAudioProcessor::hasEditor() const { return true; }

int KarvoAudioProcessor::getNumPrograms() { return 1; }
int KarvoAudioProcessor::getCurrentProgram() { return 0; }
void KarvoAudioProcessor::setCurrentProgram (int) {}

// Hosts and the VST3 validator expect the single program to have a name.
const juce::String KarvoAudioProcessor::getProgramName (int) { return "Default"; }

void KarvoAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void KarvoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PluginState::writeState (parameters, destData);
}

void KarvoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    PluginState::restoreState (parameters, data, sizeInBytes);

    // Also after a rejected state: the routes always end up as the slots describe.
    syncModRoutesFromParameters();
}

bool KarvoAudioProcessor::loadStateFromFile (const juce::File& file, juce::String* whyRefused)
{
    juce::MemoryBlock data;
    if (! PluginState::readStateFile (file, data, whyRefused))
        return false;

    const bool restored = PluginState::restoreState (parameters, data.getData(), (int) data.getSize(), whyRefused);
    syncModRoutesFromParameters();
    return restored;
}

bool KarvoAudioProcessor::saveStateToFile (const juce::File& file)
{
    return PluginState::saveStateToFile (*this, file);
}

juce::StringArray KarvoAudioProcessor::listCustomPresets() const
{
    return PresetLibrary::listCustomPresets();
}

bool KarvoAudioProcessor::saveCustomPreset (const juce::String& name)
{
    return PresetLibrary::saveCustomPreset (*this, name);
}

bool KarvoAudioProcessor::loadCustomPreset (const juce::String& name)
{
    return PresetLibrary::loadCustomPreset (*this, name);
}

bool KarvoAudioProcessor::renameCustomPreset (const juce::String& oldName, const juce::String& newName)
{
    return PresetLibrary::renameCustomPreset (oldName, newName);
}

bool KarvoAudioProcessor::deleteCustomPreset (const juce::String& name)
{
    return PresetLibrary::deleteCustomPreset (name);
}

void KarvoAudioProcessor::resetToBlankPatch()
{
    for (auto* parameter : getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    syncModRoutesFromParameters();
}

//==============================================================================
bool KarvoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KarvoAudioProcessor();
}
