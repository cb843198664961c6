#include "plugin/KarvoAudioProcessor.h"

#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/ZoomableEditor.h"
#include "params/ModulationTargets.h"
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
                   [this] (const juce::MemoryBlock& state) { restoreEditedState (state); })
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

    // Every wrapper sends out what the buffer holds after the block: the
    // host's own events must not come back out, only the pattern's notes.
    midi.clear();
    for (const auto& event : engine.getMidiOutput())
        midi.addEvent (event.bytes.data(), (int) event.bytes.size(), event.sample);
}

double KarvoAudioProcessor::getTailLengthSeconds() const { return 0.5; }
bool KarvoAudioProcessor::acceptsMidi() const { return true; }
bool KarvoAudioProcessor::producesMidi() const { return true; }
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
    const StateExtension extension { getEditorSelections(), engine.isMidiOutputOn(), engine.getModRoutes().getAllRoutes() };
    PluginState::writeState (parameters, destData, extension.toXml (genreTable).get());
}

// A state the host restores is a project or a preset of its own: what was
// undoable before it belongs to another sound.
void KarvoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    std::optional<StateExtension> extension;
    if (! restoreSound (data, sizeInBytes, nullptr, extension))
        return;

    // A state without the extension (an older file, another writer) clears
    // what it would hold rather than leaving the choices of another project.
    const auto restored = extension.value_or (StateExtension {});
    engine.setMidiOutput (restored.midiOut);
    {
        const juce::ScopedLock lock (selectionsLock);
        editorSelections = restored.selections;
    }
    ++selectionsVersion;
    editHistory.clear();
}

// The parameters and the routes: the state's route list when it has one, else
// one route per source from the slots. A refused state changes neither.
bool KarvoAudioProcessor::restoreSound (const void* data, int sizeInBytes, juce::String* whyRefused,
                                        std::optional<StateExtension>& extension)
{
    std::unique_ptr<juce::XmlElement> extensionXml;
    if (! PluginState::restoreState (parameters, data, sizeInBytes, whyRefused, &extensionXml))
        return false;

    stateRestored = true;
    tellLv2HostEveryValue();
    extension = StateExtension::fromXml (extensionXml.get(), genreTable);

    if (extension.has_value())
        engine.getModRoutes().replaceAll (extension->routes);
    else
        syncModRoutesFromParameters();
    return true;
}

// Undo and redo put back the sound, the routes and the preset named with them;
// the MIDI output stays as the user set it, as a loaded preset leaves it.
void KarvoAudioProcessor::restoreEditedState (const juce::MemoryBlock& state)
{
    std::optional<StateExtension> extension;
    if (restoreSound (state.getData(), (int) state.getSize(), nullptr, extension) && extension.has_value())
        setEditorSelections (extension->selections);
}

void KarvoAudioProcessor::setMidiOutput (bool on)
{
    if (on == engine.isMidiOutputOn())
        return;

    engine.setMidiOutput (on);
    tellHostTheStateChanged();
}

EditorSelections KarvoAudioProcessor::getEditorSelections() const
{
    const juce::ScopedLock lock (selectionsLock);
    return editorSelections;
}

void KarvoAudioProcessor::setEditorSelections (const EditorSelections& selections)
{
    {
        const juce::ScopedLock lock (selectionsLock);
        if (selections == editorSelections)
            return;
        editorSelections = selections;
    }
    ++selectionsVersion;
    tellHostTheStateChanged();
}

void KarvoAudioProcessor::presetApplied (int genreIndex, PresetKind kind, const juce::String& name)
{
    auto selections = getEditorSelections();
    selections.presetGenreIndex = genreIndex;
    selections.currentPresetKind = kind;
    selections.currentPresetName = name;
    setEditorSelections (selections);
}

// Without this an LV2 host would not save a change that touches no parameter.
void KarvoAudioProcessor::tellHostTheStateChanged()
{
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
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

// A loaded file brings its sound; the randomizer's choices and the options
// stay the user's, and no preset is named.
juce::Result KarvoAudioProcessor::loadStateFromFile (const juce::File& file)
{
    const auto edit = editHistory.wholeStateEdit();
    juce::MemoryBlock data;
    juce::String whyRefused;
    std::optional<StateExtension> extension;
    if (! PluginState::readStateFile (file, data, &whyRefused)
        || ! restoreSound (data.getData(), (int) data.getSize(), &whyRefused, extension))
        return juce::Result::fail (whyRefused);

    const auto selections = getEditorSelections();
    presetApplied (selections.presetGenreIndex, selections.currentPresetKind, {});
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

juce::String KarvoAudioProcessor::findSameCustomPreset (const juce::String& name) const
{
    return PresetLibrary::findSameName (name);
}

// The saved preset is the sound now, as if it had been applied.
juce::Result KarvoAudioProcessor::saveCustomPreset (const juce::String& name)
{
    const auto saved = PresetLibrary::saveCustomPreset (*this, name);
    if (saved.wasOk())
        presetApplied ((int) genreTable.size(), PresetKind::custom, name);
    return saved;
}

juce::Result KarvoAudioProcessor::loadCustomPreset (const juce::String& name)
{
    juce::File file;
    if (const auto found = PresetLibrary::findCustomPreset (name, file); found.failed())
        return found;

    // A file that holds no state changes nothing, and the user hears so.
    if (const auto loaded = loadStateFromFile (file); loaded.failed())
        return juce::Result::fail ("\"" + name + "\" cannot be loaded: " + loaded.getErrorMessage() + ".");

    presetApplied ((int) genreTable.size(), PresetKind::custom, name);
    return juce::Result::ok();
}

juce::Result KarvoAudioProcessor::renameCustomPreset (const juce::String& oldName, const juce::String& newName)
{
    const auto renamed = PresetLibrary::renameCustomPreset (oldName, newName);
    if (renamed.wasOk() && isCurrentCustomPreset (oldName))
        presetApplied (getEditorSelections().presetGenreIndex, PresetKind::custom, newName);
    return renamed;
}

juce::Result KarvoAudioProcessor::deleteCustomPreset (const juce::String& name)
{
    const auto deleted = PresetLibrary::deleteCustomPreset (name);
    if (deleted.wasOk() && isCurrentCustomPreset (name))
        presetApplied (getEditorSelections().presetGenreIndex, PresetKind::custom, {});
    return deleted;
}

bool KarvoAudioProcessor::isCurrentCustomPreset (const juce::String& name) const
{
    const auto selections = getEditorSelections();
    return selections.currentPresetKind == PresetKind::custom && selections.currentPresetName == name;
}

juce::String KarvoAudioProcessor::getAudioProblem() const
{
    return wrapperType == wrapperType_Standalone ? StandaloneAudio::describeProblem() : juce::String();
}

//==============================================================================
void KarvoAudioProcessor::applyPatch (const FactoryPreset& preset)
{
    const auto edit = editHistory.wholeStateEdit();
    applyWholePatch (parameters, preset.params);
    syncModRoutesFromParameters();

    const auto genre = std::find_if (genreTable.begin(), genreTable.end(),
                                     [&preset] (const GenreProfile& profile) { return profile.name == preset.genre; });
    presetApplied ((int) std::distance (genreTable.begin(), genre), PresetKind::factory, preset.name);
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
    presetApplied ((int) genreTable.size(), PresetKind::custom, {});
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
    // preset or state load, and would play as whichever source it clamps to;
    // one to a parameter that is no modulation target would play nothing.
    if (source < 0 || source >= ModRouteList::numSources
        || ModulationTargets::indexOf (std::string_view (paramID.toRawUTF8())) == 0)
        return false;

    const auto edit = editHistory.routeEdit();
    const bool added = engine.getModRoutes().toggleRoute (source, paramID);
    routesEdited();
    return added;
}

void KarvoAudioProcessor::setModRouteDepth (int source, const juce::String& paramID, float depth)
{
    const auto edit = editHistory.routeEdit();
    engine.getModRoutes().setDepth (source, paramID, depth);
    routesEdited();
}

void KarvoAudioProcessor::removeModRoute (int source, const juce::String& paramID)
{
    const auto edit = editHistory.routeEdit();
    engine.getModRoutes().removeRoute (source, paramID);
    routesEdited();
}

juce::uint32 KarvoAudioProcessor::getModRouteVersion() const noexcept
{
    return engine.getModRoutes().getVersion();
}

// The state's extension carries every route; the slots carry one per source
// for hosts and readers without it.
void KarvoAudioProcessor::routesEdited()
{
    writeRouteSlotsFromRoutes();
    tellHostTheStateChanged();
}

// After a knob edit each slot describes its source's first route to a
// modulation target, as an older reader of the state would rebuild it.
void KarvoAudioProcessor::writeRouteSlotsFromRoutes()
{
    for (int source = 0; source < ModRouteList::numSources; ++source)
    {
        const auto route = engine.getModRoutes().getFirstTargetRoute (source);
        changePlainValue (*parameters.getParameter (ParamId::routeTarget (source)), route.has_value() ? (float) route->targetIndex : 0.0f);

        if (route.has_value())
            changePlainValue (*parameters.getParameter (ParamId::routeDepth (source)), route->depth);
    }
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KarvoAudioProcessor();
}
