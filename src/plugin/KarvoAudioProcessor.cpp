#include "plugin/KarvoAudioProcessor.h"

#include <cmath>

namespace
{
    float levelToDb (float peak) noexcept
    {
        return 20.0f * std::log10 (std::max (peak, 0.000001f));
    }
}

KarvoAudioProcessor::KarvoAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      handles (parameters)
{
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
    juce::ignoreUnused (transport);

    // Modulation sources, modulated voice settings, latency and the sequencer
    // are read here, once per block, before anything is rendered.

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
    juce::ignoreUnused (message);
}

void KarvoAudioProcessor::renderRange (int start, int count)
{
    for (int j = 0; j < count; ++j)
        renderSample (start + j);
}

void KarvoAudioProcessor::renderSample (int index)
{
    juce::ignoreUnused (index);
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
