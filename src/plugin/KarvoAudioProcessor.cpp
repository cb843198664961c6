#include "plugin/KarvoAudioProcessor.h"

#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/ZoomableEditor.h"
#include "params/ParameterLayout.h"
#include "plugin/StandaloneAudio.h"
#include "presets/ApplyPatch.h"
#include "presets/FactoryPresetTable.h"
#include "presets/GenreTable.h"
#include "presets/Randomizer.h"
#include "state/PluginState.h"
#include "state/PresetLibrary.h"

KarvoAudioProcessor::KarvoAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      engine (parameters),
      factoryPresets (sharedFactoryPresets()),
      genreTable (sharedGenreTable()),
      editHistory (parameters, engine.getModRoutes(),
                   [this] (const juce::MemoryBlock& state) { restoreState (state.getData(), (int) state.getSize(), nullptr); })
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
    engine.prepare (sampleRate);
    tellLv2HostEveryValue();
}

void KarvoAudioProcessor::releaseResources()
{
}

void KarvoAudioProcessor::reset()
{
    engine.restartControlGrid();
}

void KarvoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The Standalone's player installs a play head that counts samples and
    // never plays: no musical transport, so the sequencer follows Run.
    engine.process (buffer, midi, wrapperType == wrapperType_Standalone ? nullptr : getPlayHead());
}

double KarvoAudioProcessor::getTailLengthSeconds() const { return 0.5; }
bool KarvoAudioProcessor::acceptsMidi() const { return true; }
bool KarvoAudioProcessor::producesMidi() const { return false; }
bool KarvoAudioProcessor::isMidiEffect() const { return false; }
bool KarvoAudioProcessor::supportsMPE() const { return false; }

juce::AudioProcessorEditor* KarvoAudioProcessor::createEditor()
{
    return new ZoomableEditor (*this, std::make_unique<KarvoAudioProcessorEditor> (*this));
}

bool KarvoAudioProcessor::hasEditor() const { return true; }

int KarvoAudioProcessor::getNumPrograms() { return 1; }
int KarvoAudioProcessor::getCurrentProgram() { return 0; }
void KarvoAudioProcessor::setCurrentProgram (int) {}

// Hosts and the VST3 validator expect the single program to have a name.
const juce::String KarvoAudioProcessor::getProgramName (int) { return "Default"; }

void KarvoAudioProcessor::changeProgramName (int, const juce::String&) {}

bool KarvoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
void KarvoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PluginState::writeState (parameters, destData);
}

// A state the host restores is a project or a preset of its own: what was
// undoable before it belongs to another sound.
void KarvoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes, nullptr);
    editHistory.clear();
}

bool KarvoAudioProcessor::restoreState (const void* data, int sizeInBytes, juce::String* whyRefused)
{
    const bool restored = PluginState::restoreState (parameters, data, sizeInBytes, whyRefused);
    if (restored)
    {
        stateRestored = true;
        tellLv2HostEveryValue();
    }

    // Also after a rejected state: the routes always end up as the slots describe.
    syncModRoutesFromParameters();
    return restored;
}

// The LV2 wrapper sends the host a value only when the parameter's listeners
// hear of a change, and has no answer when the host asks: without this a host
// shows its own guess for every value that was never changed (0, mostly). A
// restore notifies only the values that differ. Other formats ask the plug-in,
// and their hosts would record hundreds of edits on every load.
void KarvoAudioProcessor::tellLv2HostEveryValue()
{
    if (wrapperType != wrapperType_LV2)
        return;

    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

juce::Result KarvoAudioProcessor::loadStateFromFile (const juce::File& file)
{
    const auto edit = editHistory.wholeStateEdit();
    juce::MemoryBlock data;
    juce::String whyRefused;
    if (! PluginState::readStateFile (file, data, &whyRefused)
        || ! restoreState (data.getData(), (int) data.getSize(), &whyRefused))
        return juce::Result::fail (whyRefused);

    return juce::Result::ok();
}

juce::Result KarvoAudioProcessor::saveStateToFile (const juce::File& file)
{
    if (file.isDirectory())
        return juce::Result::fail ("it is a folder");
    return PluginState::saveStateToFile (*this, file) ? juce::Result::ok() : juce::Result::fail ("it cannot be written");
}

juce::StringArray KarvoAudioProcessor::listCustomPresets() const
{
    return PresetLibrary::listCustomPresets();
}

juce::Result KarvoAudioProcessor::saveCustomPreset (const juce::String& name)
{
    return PresetLibrary::saveCustomPreset (*this, name);
}

juce::Result KarvoAudioProcessor::loadCustomPreset (const juce::String& name)
{
    juce::File file;
    if (const auto found = PresetLibrary::findCustomPreset (name, file); found.failed())
        return found;

    // A file that holds no state changes nothing, and the user hears so.
    if (const auto loaded = loadStateFromFile (file); loaded.failed())
        return juce::Result::fail ("\"" + name + "\" cannot be loaded: " + loaded.getErrorMessage() + ".");
    return juce::Result::ok();
}

juce::Result KarvoAudioProcessor::renameCustomPreset (const juce::String& oldName, const juce::String& newName)
{
    return PresetLibrary::renameCustomPreset (oldName, newName);
}

juce::Result KarvoAudioProcessor::deleteCustomPreset (const juce::String& name)
{
    return PresetLibrary::deleteCustomPreset (name);
}

juce::String KarvoAudioProcessor::getAudioProblem() const
{
    return wrapperType == wrapperType_Standalone ? StandaloneAudio::describeProblem() : juce::String();
}

//==============================================================================
void KarvoAudioProcessor::applyPatch (const FactoryPreset& preset)
{
    const auto edit = editHistory.wholeStateEdit();
    ::applyPatch (parameters, preset.params);
    syncModRoutesFromParameters();
}

void KarvoAudioProcessor::randomize (RandomizeMode mode, float amount, int genreIndex)
{
    const auto edit = editHistory.wholeStateEdit();
    Randomizer (parameters, randomGenerator, genreTable, [this] { syncModRoutesFromParameters(); })
        .randomize (mode, amount, genreIndex);
}

void KarvoAudioProcessor::resetToBlankPatch()
{
    const auto edit = editHistory.wholeStateEdit();
    for (auto* parameter : getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    syncModRoutesFromParameters();
}

bool KarvoAudioProcessor::holdsInitialState() const noexcept
{
    if (stateRestored)
        return false;

    for (auto* parameter : getParameters())
        if (parameter->getValue() != parameter->getDefaultValue())
            return false;

    return true;
}

//==============================================================================
void KarvoAudioProcessor::syncModRoutesFromParameters()
{
    engine.syncModRoutesFromParameters();
}

float KarvoAudioProcessor::getModulatedValue (const juce::String& paramID, float plainValue,
                                              const std::array<float, 4>& sources) const
{
    return engine.getModulatedValue (paramID, plainValue, sources);
}

std::vector<ModRoute> KarvoAudioProcessor::getRoutesForTarget (const juce::String& paramID) const
{
    return engine.getModRoutes().getRoutesForTarget (paramID);
}

bool KarvoAudioProcessor::toggleModRoute (int source, const juce::String& paramID)
{
    // A route from a source that does not exist would never be removed by a
    // preset or state load, and would play as whichever source it clamps to.
    if (source < 0 || source >= ModRouteList::numSources)
        return false;

    const auto edit = editHistory.routeEdit();
    const bool added = engine.getModRoutes().toggleRoute (source, paramID);
    writeRouteSlotsFromRoutes();
    return added;
}

void KarvoAudioProcessor::setModRouteDepth (int source, const juce::String& paramID, float depth)
{
    const auto edit = editHistory.routeEdit();
    engine.getModRoutes().setDepth (source, paramID, depth);
    writeRouteSlotsFromRoutes();
}

void KarvoAudioProcessor::removeModRoute (int source, const juce::String& paramID)
{
    const auto edit = editHistory.routeEdit();
    engine.getModRoutes().removeRoute (source, paramID);
    writeRouteSlotsFromRoutes();
}

juce::uint32 KarvoAudioProcessor::getModRouteVersion() const noexcept
{
    return engine.getModRoutes().getVersion();
}

// The state carries one route per source, in its slot. After a knob edit each
// slot describes its source's first route to a modulation target, so that a
// saved project or preset brings back what the user dragged. A second route of
// the same source has no slot and stays live only.
void KarvoAudioProcessor::writeRouteSlotsFromRoutes()
{
    // Written as presets write values, and only when the value would change,
    // so hosts record no automation for edits that leave a slot as it was.
    auto write = [] (juce::RangedAudioParameter& parameter, float plainValue)
    {
        const auto& range = parameter.getNormalisableRange();
        if (parameter.getValue() != range.convertTo0to1 (range.snapToLegalValue (plainValue)))
            setPlainValue (parameter, plainValue);
    };

    for (int source = 0; source < ModRouteList::numSources; ++source)
    {
        const auto route = engine.getModRoutes().getFirstTargetRoute (source);
        write (*parameters.getParameter (ParamId::routeTarget (source)), route.has_value() ? (float) route->targetIndex : 0.0f);

        if (route.has_value())
            write (*parameters.getParameter (ParamId::routeDepth (source)), route->depth);
    }
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KarvoAudioProcessor();
}
