#pragma once

#include "dsp/SynthVoice.h"
#include "engine/BlockSettings.h"
#include "engine/CodePath.h"
#include "engine/ControlGrid.h"
#include "engine/HeldNotes.h"
#include "engine/HostTransport.h"
#include "engine/ModulationSources.h"
#include "engine/OutputStage.h"
#include "engine/ParameterChangeFlags.h"
#include "engine/PatternMidiOut.h"
#include "engine/PublishedValues.h"
#include "engine/SequencerDrive.h"
#include "engine/SmoothedControls.h"
#include "modulation/ModRouteList.h"
#include "modulation/TargetRouteSnapshot.h"
#include "params/ParameterHandles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <optional>

// The whole instrument behind the plug-in: at every point of its control grid
// it reads the parameters, advances the modulation sources and applies the
// routes; it drives the sequencer or plays the MIDI notes, and renders the
// voice through the output stage sample by sample, publishing what the editor
// displays. The host's transport is followed once per host block. The
// processor owns one and hands it the host's buffers, MIDI and play head;
// tests, benchmarks and tools can drive it the same way.
class SynthEngine
{
public:
    /** Reads the parameters through their handles; the state must outlive the engine. */
    explicit SynthEngine (juce::AudioProcessorValueTreeState& parameters);

    /** Sets every rate-dependent part and starts the control grid. Phases,
        envelopes, the sequencer position, the held notes and the LFO phases carry over. */
    void prepare (double sampleRate);

    /** Starts the control grid again at the next block (the host's reset). Safe from any thread. */
    void restartControlGrid() noexcept { gridRestartPending.store (true); }

    /** One block: renders into every channel of the buffer (which it clears
        first). Without a play head there is no host transport, and the
        sequencer runs on its own clock whatever Seq Sync says. */
    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, juce::AudioPlayHead* playHead) noexcept;

    //==============================================================================
    ModRouteList& getModRoutes() noexcept { return modRoutes; }
    const ModRouteList& getModRoutes() const noexcept { return modRoutes; }

    /** Replaces each source's routes by the one its route slot describes. */
    void syncModRoutesFromParameters();

    /** The plain value of a parameter after its routes, for the sources [LFO 1, LFO 2, ENV 1, ENV 2]. */
    float getModulatedValue (const juce::String& paramID, float plainValue, const std::array<float, 4>& sources) const;

    const PublishedValues& getPublishedValues() const noexcept { return published; }

    /** Whether the running pattern's notes are sent as MIDI; safe from any thread. */
    void setMidiOutput (bool on) noexcept { midiOutputOn.store (on); }
    bool isMidiOutputOn() const noexcept { return midiOutputOn.load(); }

    /** The MIDI the last block sent: the pattern's notes at their samples, while the option is on. */
    const PatternMidiOut& getMidiOutput() const noexcept { return midiOut; }

    /** The instruction set the sample loop runs with, the fastest available unless set.
        A path this build or processor lacks is refused (false) and changes nothing. */
    bool setCodePath (CodePath path) noexcept;
    CodePath getCodePath() const noexcept { return codePath; }

private:
    // The sample loop: wide for the AVX2 code path.
    void renderBlockBaseline (const juce::MidiBuffer& midi, int numSamples) noexcept;
    void renderBlockAvx2 (const juce::MidiBuffer& midi, int numSamples) noexcept;
    template <bool wide> void renderBlock (const juce::MidiBuffer& midi, int numSamples) noexcept;
    template <bool wide> void renderSequencedPiece (int start, int count) noexcept;
    template <bool wide> void renderMidiPiece (juce::MidiBufferIterator& nextEvent, juce::MidiBufferIterator end,
                                               int start, int count) noexcept;
    template <bool wide> void renderRange (int start, int count) noexcept;
    template <bool wide> void renderSample (int index) noexcept;
    void controlTick (int offsetInBlock) noexcept;
    void takeAllSettings() noexcept;
    void takeModulatedSettings() noexcept;
    void handOn (int parts) noexcept;
    void takeRoutesIfChanged() noexcept;
    void applyStepEvent (const StepEvent& event) noexcept;
    void handleMidiEvent (const juce::uint8* data, int numBytes) noexcept;
    void noteOn (int note, int velocity) noexcept;
    void noteOff (int note) noexcept;
    void allNotesOff() noexcept;
    void finishPendingSamples() noexcept;

    juce::AudioProcessorValueTreeState& parameters;
    const ParameterHandles handles;
    ParameterChangeFlags changeFlags { parameters };
    PublishedValues published;

    SynthVoice voice;
    SequencerDrive sequencer;
    ModulationSources sources;
    ModRouteList modRoutes;
    TargetRouteSnapshot routeSnapshot;
    NormalisedBases normalisedBases;
    SmoothedControls smoothed;
    OutputStage output { published };
    HeldNotes heldNotes;
    HostTransport hostTransport;
    PatternMidiOut midiOut;
    std::atomic<bool> midiOutputOn { false };

    float tune = 0.0f;   // the modulated tune of the present control period
    double sampleRate = 44100.0;
    int64_t samplesSincePrepare = 0;
    CodePath codePath = CodePaths::fastest();

    ControlGrid grid;
    std::atomic<bool> gridRestartPending { false };
    BlockTransport blockTransport;   // the present host block's transport
    ModulationSources::Values periodSources {};   // the sources' values for the present period
    juce::uint32 copiedRouteVersion = 0;
    bool routesCopied = false;
    float limiterThreshold = -1.0f;   // none set yet

    // The settings last taken, and the tempo they were taken at.
    struct TakenSettings
    {
        BlockSettings values;
        double tempo = 0.0;
    };

    TakenSettings settings;
    bool settingsStale = true;

    // Samples in the voice's pipeline (see renderSample): the one begun last
    // and the one whose filter stages have run, each null when there is none.
    struct PipelineSlot
    {
        SynthVoice::PendingSample sample;
        float volume = 0.0f;
        int index = 0;
    };

    void finishSample (const PipelineSlot& slot) noexcept;

    std::array<PipelineSlot, 3> pipeline;
    size_t freeSlot = 0;
    PipelineSlot* begun = nullptr;
    PipelineSlot* staged = nullptr;

    JUCE_DECLARE_NON_COPYABLE (SynthEngine)
};
