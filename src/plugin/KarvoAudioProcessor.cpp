#include "plugin/KarvoAudioProcessor.h"

#include "dsp/LatencyTime.h"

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
}

KarvoAudioProcessor::KarvoAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      handles (parameters)
{
    heldNotes.ensureStorageAllocated (heldNoteCapacity);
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
    leftLimiter.prepare (sampleRate);
    rightLimiter.prepare (sampleRate);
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
    currentBuffer = &buffer;
    blockInputPeak = blockOutputPeak = blockGainReductionPeak = 0.0f;

    const auto transport = readTransport();

    // The modulation sources advance here, before the settings they modulate.

    applyVoiceSettings (transport);

    // The sequencer takes its steps and timing here, and plays the block when running.

    renderMidiBlock (midi, numSamples);

    publishBlockLevels();
    currentBuffer = nullptr;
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

            if (const auto bpm = position->getBpm())
                transport.tempo = *bpm;

            if (const auto ppq = position->getPpqPosition())
                transport.ppq = *ppq;
        }
    }

    return transport;
}

void KarvoAudioProcessor::applyVoiceSettings (const Transport& transport)
{
    const auto& h = handles;
    SynthVoice::Settings settings;

    settings.osc1On = isOn (h.osc1Enabled);
    settings.osc1Waveform = asInt (h.waveform);
    settings.osc1Level = h.osc1Level->load();
    settings.osc1Detune = h.osc1Detune->load();
    settings.osc1StartPhase = fractionalPart (h.phase->load());
    settings.osc1Route = asInt (h.osc1Route);
    settings.osc1Decay = h.osc1Decay->load();

    settings.osc2On = isOn (h.osc2Enabled);
    settings.osc2Waveform = asInt (h.osc2Waveform);
    settings.osc2Level = h.osc2Level->load();
    settings.osc2Detune = h.osc2Detune->load();
    settings.osc2StartPhase = fractionalPart (h.osc2Phase->load());
    settings.osc2Route = asInt (h.osc2Route);
    settings.osc2Decay = h.osc2Decay->load();

    settings.subOn = isOn (h.subEnabled);
    settings.subWaveform = asInt (h.subWaveform);
    settings.subLevel = h.subLevel->load();
    settings.subOctaveExponent = asInt (h.subOctave) - 1;
    settings.subRoute = asInt (h.subRoute);
    settings.subDecay = h.subDecay->load();

    settings.filterAEnvAmount = h.filterAEnvMod->load();
    settings.filterADecay = h.filterADecay->load();
    settings.filterBEnvAmount = h.filterBEnvMod->load();
    settings.filterBDecay = h.filterBDecay->load();

    settings.ampDecay = h.decay->load();
    settings.accentAmount = h.accent->load();
    settings.slideLengthSamples = h.slideTime->load() * 0.001f * (float) currentSampleRate;

    for (int n = 0; n < 2; ++n)
    {
        const auto& latency = h.latency[(size_t) n];
        const auto milliseconds = LatencyTime::milliseconds (isOn (latency.sync), asInt (latency.rate), isOn (latency.triplet),
                                                             latency.milliseconds->load(), transport.tempo);
        (n == 0 ? settings.osc1LatencySamples : settings.osc2LatencySamples)
            = LatencyTime::toSamples (milliseconds, currentSampleRate);
    }

    voice.applySettings (settings);

    const float threshold = std::pow (10.0f, h.limiterThreshold->load() / 20.0f);
    leftLimiter.setThreshold (threshold);
    rightLimiter.setThreshold (threshold);
    blockTune = h.tune->load();

    smoothed.filterACutoff.setTargetValue (h.filterACutoff->load());
    smoothed.filterAResonance.setTargetValue (h.filterAResonance->load());
    smoothed.filterADrive.setTargetValue (h.filterADrive->load());
    smoothed.filterBCutoff.setTargetValue (h.filterBCutoff->load());
    smoothed.filterBResonance.setTargetValue (h.filterBResonance->load());
    smoothed.filterBDrive.setTargetValue (h.filterBDrive->load());
    smoothed.subPan.setTargetValue (h.subPan->load());
    smoothed.volume.setTargetValue (h.volume->load());
    smoothed.osc1Pan.setTargetValue (h.osc1Pan->load());
    smoothed.osc2Pan.setTargetValue (h.osc2Pan->load());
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
        handleMidiEvent (metadata.getMessage());
        from = position;
    }

    renderRange (from, numSamples - from);
}

void KarvoAudioProcessor::handleMidiEvent (const juce::MidiMessage& message)
{
    if (message.isNoteOn())
        noteOn (message.getNoteNumber(), message.getVelocity());
    else if (message.isNoteOff())   // includes a note-on with velocity 0
        noteOff (message.getNoteNumber());
}

void KarvoAudioProcessor::noteOn (int note, int velocity)
{
    const bool wasHeld = ! heldNotes.isEmpty();
    heldNotes.add (note);

    // Overlapping notes glide instead of restarting: the classic legato bass line.
    voice.startNote (SynthVoice::midiNoteFrequency (note, blockTune), wasHeld);
    voice.setAccent ((float) velocity / 127.0f > 0.78f);
}

void KarvoAudioProcessor::noteOff (int note)
{
    heldNotes.removeAllInstancesOf (note);

    if (heldNotes.isEmpty())
    {
        voice.releaseNote();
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

void KarvoAudioProcessor::renderSample (int index)
{
    voice.setSampleControls (nextSampleControls());

    float voiceLeft = 0.0f, voiceRight = 0.0f;
    voice.render (voiceLeft, voiceRight);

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

    // The channels are limited independently, with no look-ahead.
    const float outLeft = leftLimiter.process (left);
    const float outRight = rightLimiter.process (right);
    blockOutputPeak = std::max ({ blockOutputPeak, std::abs (outLeft), std::abs (outRight) });
    blockGainReductionPeak = std::max ({ blockGainReductionPeak,
                                         rightLimiter.getGainReductionDb(),
                                         leftLimiter.getGainReductionDb() });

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

void KarvoAudioProcessor::publishBlockLevels()
{
    published.inputLevelDb.store (levelToDb (blockInputPeak));
    published.outputLevelDb.store (levelToDb (blockOutputPeak));
    published.gainReductionDb.store (blockGainReductionPeak);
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
    const auto state = parameters.copyState();
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void KarvoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameters.state.getType()))
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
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
