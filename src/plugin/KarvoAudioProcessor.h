/*
 * Joins the host's side of the plug-in to the editor's. The parameter tree feeds the engine, which
 * renders the audio and the pattern's MIDI. The editor's preset, randomizer and route operations
 * each run inside an EditHistory edit and end by telling the host the state changed. Every
 * restore, whether from the host, a file, a custom preset or undo, goes through restoreSound,
 * which loads the parameters and then the routes. Route edits write each source's first route back
 * into its slots, so a reader of the slots alone gets that route.
 */
#pragma once

#include "engine/SynthEngine.h"
#include "plugin/EditHistory.h"
#include "plugin/EditorInterface.h"
#include "plugin/StateExtension.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <optional>

// The plug-in as hosts see it: buses, programs, the parameters and their
// state, MIDI and the play head handed to the engine, and the operations the
// editor calls. The sound itself is the engine's.
class KarvoAudioProcessor : public juce::AudioProcessor,
                            public EditorInterface
{
public:
    // Members are built in declaration order: the engine on the parameter tree, then the edit
    // history, which gets restoreEditedState as its way to put back a state.
    KarvoAudioProcessor();
    ~KarvoAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    // In the Standalone the engine gets no play head, so the sequencer follows Run. The MIDI
    // buffer is refilled with only the pattern's notes.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    bool supportsMPE() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    // A refused state changes nothing. An accepted one without an extension resets the choices and
    // the MIDI output to defaults, and also clears the undo history.
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // What the editor reads and calls (see EditorInterface).
    juce::AudioProcessorValueTreeState& getParameterState() noexcept override { return parameters; }
    const PublishedValues& getPublishedValues() const noexcept override { return engine.getPublishedValues(); }
    EditorSelections getEditorSelections() const override;
    void setEditorSelections (const EditorSelections& selections) override;
    juce::uint32 getEditorSelectionsVersion() const noexcept override { return selectionsVersion.load(); }
    EditHistory& getEditHistory() noexcept override { return editHistory; }

    std::vector<ModRoute> getRoutesForTarget (const juce::String& paramID) const override;
    bool toggleModRoute (int source, const juce::String& paramID) override;
    void setModRouteDepth (int source, const juce::String& paramID, float depth) override;
    void removeModRoute (int source, const juce::String& paramID) override;
    juce::uint32 getModRouteVersion() const noexcept override;

    const std::vector<FactoryPreset>& getFactoryPresets() const noexcept override { return factoryPresets; }
    const std::vector<GenreProfile>& getGenreTable() const noexcept override { return genreTable; }
    void applyPatch (const FactoryPreset& preset) override;
    void randomize (RandomizeMode mode, float amount, int genreIndex) override;
    void resetToBlankPatch() override;
    // False after any successful restore, even of a blank state, because nothing sets
    // stateRestored back to false.
    bool holdsInitialState() const noexcept override;

    // Counts as one whole-state edit. It keeps the randomizer's choices and the MIDI output, and
    // clears the preset name.
    juce::Result loadStateFromFile (const juce::File& file) override;
    juce::Result saveStateToFile (const juce::File& file) override;
    juce::StringArray listCustomPresets() const override;
    juce::String findSameCustomPreset (const juce::String& name) const override;
    // On success the custom library becomes current, and its genre index is the genre table's
    // size: with six genres, 6.
    juce::Result saveCustomPreset (const juce::String& name) override;
    juce::Result loadCustomPreset (const juce::String& name) override;
    // Updates the preset name only when the current preset is custom and named oldName.
    juce::Result renameCustomPreset (const juce::String& oldName, const juce::String& newName) override;
    juce::Result deleteCustomPreset (const juce::String& name) override;
    juce::String getAudioProblem() const override;

    //==============================================================================
    /** Replaces each source's routes by the one its route slot describes. */
    void syncModRoutesFromParameters();

    /** The plain value of a parameter after its routes, for the sources [LFO 1, LFO 2, ENV 1, ENV 2]. */
    float getModulatedValue (const juce::String& paramID, float plainValue, const std::array<float, 4>& sources) const;

    /** Seeds the randomizer's generator, which makes randomize() reproducible. */
    void seedRandomizer (juce::int64 seed) noexcept { randomGenerator.setSeed (seed); }

    /** Whether the running pattern's notes go out on the MIDI output (off at first). */
    void setMidiOutput (bool on) override;
    bool isMidiOutputOn() const noexcept override { return engine.isMidiOutputOn(); }

    /** Runs the sample loop on one code path rather than the fastest (see SynthEngine::setCodePath). */
    bool setCodePath (CodePath path) noexcept { return engine.setCodePath (path); }

private:
    // Sets each source's target slot to its first route's target index, or to 0 when it has none.
    // Without a route the depth slot is left as it was.
    void writeRouteSlotsFromRoutes();
    void routesEdited();
    bool restoreSound (const void* data, int sizeInBytes, juce::String* whyRefused,
                       std::optional<StateExtension>& extension);
    void restoreEditedState (const juce::MemoryBlock& state);
    // Goes through setEditorSelections, so an unchanged set neither bumps the version nor notifies
    // the host.
    void presetApplied (int genreIndex, PresetKind kind, const juce::String& name);
    bool isCurrentCustomPreset (const juce::String& name) const;
    void tellHostTheStateChanged();
    void tellLv2HostEveryValue();

    juce::AudioProcessorValueTreeState parameters;
    SynthEngine engine;
    const std::vector<FactoryPreset>& factoryPresets;
    const std::vector<GenreProfile>& genreTable;
    juce::Random randomGenerator;
    EditorSelections editorSelections;
    // Guards editorSelections, which a host restore may write on another thread while the editor
    // reads them.
    mutable juce::CriticalSection selectionsLock;
    std::atomic<juce::uint32> selectionsVersion { 0 };
    EditHistory editHistory;

    bool stateRestored = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KarvoAudioProcessor)
};
