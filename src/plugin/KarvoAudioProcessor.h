#pragma once

#include "dsp/PeakLimiter.h"
#include "dsp/SynthVoice.h"
#include "modulation/Lfo.h"
#include "modulation/ModEnvelope.h"
#include "modulation/ModRouteList.h"
#include "sequencer/StepSequencer.h"
#include "plugin/ParameterHandles.h"
#include "plugin/PublishedValues.h"
#include "presets/FactoryPreset.h"
#include "presets/GenreProfile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// The plug-in's audio processor: owner of the parameters and of everything on
// the audio side, and publisher of the values the editor displays.
class KarvoAudioProcessor : public juce::AudioProcessor
{
public:
    KarvoAudioProcessor();
    ~KarvoAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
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
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getParameterState() noexcept { return parameters; }

    /** Meter levels, activity and modulation values for the editor. */
    const PublishedValues& getPublishedValues() const noexcept { return published; }

    /** The playing step and whether the sequencer runs, for the step display. */
    const StepSequencer& getSequencer() const noexcept { return sequencer; }

    //==============================================================================
    // Modulation routes. The list lives here, outside the parameters: presets and
    // host state carry only the four route slots, from which it is rebuilt.

    /** Replaces each source's routes by the one its route slot describes. */
    void syncModRoutesFromParameters();

    /** A copy, in list order, of the routes whose target is this parameter ID. */
    std::vector<ModRoute> getRoutesForTarget (const juce::String& paramID) const;

    /** The plain value of a parameter after its routes, for the sources [LFO 1, LFO 2, ENV 1, ENV 2]. */
    float getModulatedValue (const juce::String& paramID, float plainValue, const std::array<float, 4>& sources) const;

    /** A modulation source dropped on a knob: adds a route of depth 0.3, or removes the existing one. */
    bool toggleModRoute (int source, const juce::String& paramID);

    /** Sets the depth (clamped into -1..1) of the first route of this source to this parameter. */
    void setModRouteDepth (int source, const juce::String& paramID, float depth);

    /** Removes the first route of this source to this parameter. */
    void removeModRoute (int source, const juce::String& paramID);

    //==============================================================================
    // Sounds: the generated factory presets and the genre-aware randomizer.

    /** The 30 factory presets, genre by genre, built identically in every instance. */
    const std::vector<FactoryPreset>& getFactoryPresets() const noexcept { return factoryPresets; }

    /** The five genre profiles, in the order the editor lists them. */
    const std::vector<GenreProfile>& getGenreTable() const noexcept { return genreTable; }

    /** Sets every parameter the preset names, then rebuilds the routes from the slots. */
    void applyPatch (const FactoryPreset& preset);

    /** New patch and pattern in a genre's style: mode 0 melody, 1 rhythm, 2 both; locked panels are kept. */
    void randomize (int mode, float amount, int genreIndex);

    /** The randomizer's generator; seeding it makes randomize() reproducible. */
    juce::Random& getRandomGenerator() noexcept { return randomGenerator; }

    //==============================================================================
    // State files and the custom preset library. A preset file holds exactly the
    // host state, so saving a preset and a host saving its project are one thing.

    /** Restores a whole state file as a host restores a state. False, changing no
        parameter, when the file cannot be read completely or is not a state;
        whyRefused, when given, then says why. */
    bool loadStateFromFile (const juce::File& file, juce::String* whyRefused = nullptr);

    /** Writes the state through a temporary file and an atomic replace. */
    bool saveStateToFile (const juce::File& file);

    juce::StringArray listCustomPresets() const;
    bool saveCustomPreset (const juce::String& name);
    bool loadCustomPreset (const juce::String& name);
    bool renameCustomPreset (const juce::String& oldName, const juce::String& newName);
    bool deleteCustomPreset (const juce::String& name);

    /** Every parameter back to its default, then the routes rebuilt: the blank patch. */
    void resetToBlankPatch();

    // Editor selections, kept here so they outlive editor instances.
    int presetGenreIndex = 0;
    juce::String currentPresetName;
    bool currentPresetIsCustom = false;
    int randomizerGenreId = 1;
    int randomizerModeId = 3;

private:
    /** Transport facts of one block, read from the host only while the sequencer follows it. */
    struct Transport
    {
        bool syncOn = false;
        bool hostPlaying = false;
        double tempo = 120.0;
        std::optional<double> ppq;
    };

    /** The ten parameters that ramp per sample instead of jumping at block boundaries. */
    struct SmoothedControls
    {
        using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
        Smoothed volume, osc1Pan, osc2Pan, subPan;
        Smoothed filterACutoff, filterAResonance, filterADrive;
        Smoothed filterBCutoff, filterBResonance, filterBDrive;
    };

    /** Followers of the sources' and the output's magnitudes for the editor's activity lights. */
    struct ActivityFollowers
    {
        float osc1 = 0.0f, osc2 = 0.0f, sub = 0.0f, output = 0.0f;
    };

    Transport readTransport();
    std::array<float, 4> advanceModulationSources (const Transport& transport, int numSamples);
    void publishModulationSources (const std::array<float, 4>& sources);
    template <int targetIndex>
    float modulated (const std::atomic<float>* plainValue) const noexcept;
    void applyVoiceSettings (const Transport& transport);
    void updateSequencer (const Transport& transport, int numSamples);
    void renderSequencedBlock (int numSamples);
    void applyStepEvent (const StepEvent& event);
    void retriggerModulationSources();
    void releaseModulationEnvelopes();
    void resetSmoothedControls();
    void renderMidiBlock (const juce::MidiBuffer& midi, int numSamples);
    void handleMidiEvent (const juce::uint8* data, int numBytes);
    void noteOn (int note, int velocity);
    void noteOff (int note);
    void renderRange (int start, int count);
    void renderSample (int index);
    void finishPendingSamples() noexcept;
    SynthVoice::SampleControls nextSampleControls() noexcept;
    void publishBlockLevels();

    juce::AudioProcessorValueTreeState parameters;

    SynthVoice voice;
    StepSequencer sequencer;
    PeakLimiter leftLimiter, rightLimiter;
    juce::Array<int> heldNotes;
    std::vector<FactoryPreset> factoryPresets;
    std::vector<GenreProfile> genreTable;
    juce::Random randomGenerator;
    std::array<Lfo, 2> lfos;
    std::array<ModEnvelope, 2> modEnvelopes;
    ModRouteList modRoutes;
    SmoothedControls smoothed;

    ParameterHandles handles;

    // The ranges of the modulation targets, by target index, for the audio thread.
    std::array<const juce::RangedAudioParameter*, 30> targetParameters {};
    std::array<float, 4> blockSources {};
    StepSequencer::StepTable stepTable {};

    PublishedValues published;
    ActivityFollowers activity;
    float blockTune = 0.0f;

    // Block state of the callback: the channels being rendered and the block's peaks.
    float* const* outputChannels = nullptr;
    int numOutputChannels = 0;
    float blockInputPeak = 0.0f;
    float blockOutputPeak = 0.0f;
    float blockSmallestGain = 1.0f;

    // Samples in the voice's pipeline (see renderSample): the slot begun last,
    // the one whose filter stages have run, each -1 when empty.
    struct PipelineSlot
    {
        SynthVoice::PendingSample sample;
        int index = 0;
    };

    void finishSample (const PipelineSlot& slot) noexcept;

    std::array<PipelineSlot, 3> pipeline;
    size_t newestSlot = 0;
    int begunSlot = -1;
    int stagedSlot = -1;

    double currentSampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KarvoAudioProcessor)
};
