#include "engine/SynthEngine.h"

#include "dsp/NoteFrequency.h"
#include "modulation/ModulatedValue.h"
#include "sequencer/PatternNotes.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Controllers hosts send when the transport stops or a track is muted.
    constexpr int allSoundOffController = 120;
    constexpr int allNotesOffController = 123;
}

SynthEngine::SynthEngine (juce::AudioProcessorValueTreeState& state)
    : parameters (state), handles (state)
{
    syncModRoutesFromParameters();
}

void SynthEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    voice.prepare (sampleRate);
    sequencer.prepare (sampleRate);
    output.prepare (sampleRate);
    sources.prepare (sampleRate);
    smoothed.reset (handles, sampleRate);
    grid.prepare (sampleRate);
    gridRestartPending.store (false);
    settingsStale = true;   // times in samples depend on the rate
    hostTransport.prepare (sampleRate);
    samplesSincePrepare = 0;
}

void SynthEngine::process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                           juce::AudioPlayHead* playHead) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    buffer.clear();
    const int numSamples = buffer.getNumSamples();
    output.beginBlock (numSamples > 0 ? buffer.getArrayOfWritePointers() : nullptr, buffer.getNumChannels());

    if (gridRestartPending.exchange (false))
        grid.restart();

    // The transport is followed once per host block; everything else waits
    // for the control grid's points.
    blockTransport = hostTransport.read (handles, playHead, samplesSincePrepare, numSamples);
    takeRoutesIfChanged();
    sequencer.update (handles, blockTransport, tune, numSamples);
    midiOut.beginBlock (midiOutputOn.load(), sequencer.isRunning(), sequencer.getLength(),
                        sampleRate * 60.0 / std::max (1.0, blockTransport.tempo));

    if (codePath == CodePath::avx2)
        renderBlockAvx2 (midi, numSamples);
    else
        renderBlockBaseline (midi, numSamples);

    output.endBlock();
    midiOut.endBlock (numSamples);
    sources.publish (published, periodSources);
    sequencer.publish (published);
    samplesSincePrepare += numSamples;
}

// At most one short hold of the route lock per block, and none while the
// routes stay as they are: every modulated setting is then looked up in the copy.
void SynthEngine::takeRoutesIfChanged() noexcept
{
    const auto version = modRoutes.getVersion();
    if (routesCopied && version == copiedRouteVersion)
        return;

    modRoutes.copyTargetRoutes (routeSnapshot);
    copiedRouteVersion = version;
    routesCopied = true;
    settingsStale = true;   // a target whose route went returns to its plain value
}

// Kept out of the sample loop it is called from: once per period it costs
// nothing to call, and inlined it would crowd the loop's registers.
#if defined(__GNUC__)
__attribute__ ((noinline))
#endif
void SynthEngine::controlTick (int offsetInBlock) noexcept
{
    if (changeFlags.takeStepsChanged())
        sequencer.takeSteps (handles);

    if (changeFlags.takeBreakpointsChanged())
        sources.takeBreakpoints (handles);

    const bool settingsChanged = changeFlags.takeSettingsChanged() || settingsStale
                              || blockTransport.tempo != settings.tempo;
    if (settingsChanged)
        sources.takeSettings (handles, blockTransport.tempo);

    auto tickTransport = blockTransport;
    tickTransport.ppq = hostTransport.quarterNotesAt (samplesSincePrepare + offsetInBlock);
    periodSources = sources.advance (tickTransport, grid.period());

    if (settingsChanged)
        takeAllSettings();
    else if (routeSnapshot.size() > 0)
        takeModulatedSettings();
}

void SynthEngine::takeAllSettings() noexcept
{
    settings.values = BlockSettings::fromParameters (handles, routeSnapshot, periodSources, normalisedBases,
                                                     blockTransport, sampleRate);
    settings.tempo = blockTransport.tempo;
    settingsStale = false;
    handOn (BlockSettings::voicePart | BlockSettings::smoothedPart | BlockSettings::limiterPart | BlockSettings::tunePart);
}

// Between changes of the parameters only the routed targets move.
void SynthEngine::takeModulatedSettings() noexcept
{
    int parts = 0;

    for (int i = 0; i < routeSnapshot.size(); ++i)
    {
        const int target = routeSnapshot.targetAt (i);
        parts |= settings.values.setTarget (target, BlockSettings::modulatedValue (target, handles, routeSnapshot,
                                                                                   periodSources, normalisedBases),
                                            sampleRate);
    }

    handOn (parts);
}

void SynthEngine::handOn (int parts) noexcept
{
    const auto& values = settings.values;

    if ((parts & BlockSettings::voicePart) != 0)
        voice.applySettings (values.voice);

    if ((parts & BlockSettings::smoothedPart) != 0)
        smoothed.setTargets (values.smoothedTargets);

    if ((parts & BlockSettings::limiterPart) != 0 && values.limiterThreshold != limiterThreshold)
    {
        // The samples still in the voice's pipeline are limited at the threshold they were begun with.
        finishPendingSamples();
        limiterThreshold = values.limiterThreshold;
        output.setThreshold (limiterThreshold);
    }

    if ((parts & BlockSettings::tunePart) != 0)
    {
        tune = values.tune;
        sequencer.setTune (tune);
    }
}

bool SynthEngine::setCodePath (CodePath path) noexcept
{
    if (! CodePaths::isAvailable (path))
        return false;

    codePath = path;
    return true;
}

//==============================================================================
// The sample loop with everything it calls inlined into one function, compiled
// once for each code path.
#if defined(__GNUC__)
__attribute__ ((flatten))
#endif
void SynthEngine::renderBlockBaseline (const juce::MidiBuffer& midi, int numSamples) noexcept
{
    renderBlock<false> (midi, numSamples);
}

#if ORVENQ_AVX2_PATH
__attribute__ ((target ("avx2"), flatten))
void SynthEngine::renderBlockAvx2 (const juce::MidiBuffer& midi, int numSamples) noexcept
{
    renderBlock<true> (midi, numSamples);
}
#else
void SynthEngine::renderBlockAvx2 (const juce::MidiBuffer& midi, int numSamples) noexcept
{
    renderBlockBaseline (midi, numSamples);
}
#endif

// The block as the pieces between the control grid's points. While the
// sequencer runs it owns the voice, and MIDI is ignored.
template <bool wide>
void SynthEngine::renderBlock (const juce::MidiBuffer& midi, int numSamples) noexcept
{
    auto nextEvent = midi.cbegin();
    const auto end = midi.cend();

    grid.walk (numSamples, [this] (int offset) { controlTick (offset); }, [&] (int start, int count)
    {
        if (sequencer.isRunning())
            renderSequencedPiece<wide> (start, count);
        else
            renderMidiPiece<wide> (nextEvent, end, start, count);
    });

    // Events at or past the end of the block never make the render run past the buffer.
    if (! sequencer.isRunning())
        for (; nextEvent != end; ++nextEvent)
            handleMidiEvent ((*nextEvent).data, (*nextEvent).numBytes);

    finishPendingSamples();
}

template <bool wide>
void SynthEngine::renderSequencedPiece (int start, int count) noexcept
{
    for (int i = start; i < start + count; ++i)
    {
        if (const auto event = sequencer.tick(); event.kind != StepEvent::Kind::none)
        {
            applyStepEvent (event);
            midiOut.step (event, (int) std::round (tune), i);
        }
        renderSample<wide> (i);
    }
}

void SynthEngine::applyStepEvent (const StepEvent& event) noexcept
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

// An event is handled before the sample at its position; one at a grid point
// after the point's control tick, as it would be at the start of a block.
// Events before the render position are handled at once.
template <bool wide>
void SynthEngine::renderMidiPiece (juce::MidiBufferIterator& nextEvent, juce::MidiBufferIterator end,
                                   int start, int count) noexcept
{
    const int pieceEnd = start + count;
    int from = start;

    for (; nextEvent != end && (*nextEvent).samplePosition < pieceEnd; ++nextEvent)
    {
        const auto metadata = *nextEvent;
        const int position = std::max (from, metadata.samplePosition);
        renderRange<wide> (from, position - from);
        handleMidiEvent (metadata.data, metadata.numBytes);
        from = position;
    }

    renderRange<wide> (from, pieceEnd - from);
}

// Reads the raw bytes: building a MidiMessage would allocate for long
// system-exclusive events, and a truncated message has no third byte.
void SynthEngine::handleMidiEvent (const juce::uint8* data, int numBytes) noexcept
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
    else if (status == 0xb0 && (note == allNotesOffController || note == allSoundOffController))
        allNotesOff();
}

void SynthEngine::noteOn (int note, int velocity) noexcept
{
    const bool wasHeld = ! heldNotes.isEmpty();
    heldNotes.press (note);

    // Overlapping notes glide instead of restarting: the classic legato bass line.
    voice.startNote (NoteFrequency::ofMidiNote (note, tune), wasHeld);
    voice.setAccent (PatternNotes::isAccentVelocity (velocity));
    sources.noteStarted();
}

void SynthEngine::noteOff (int note) noexcept
{
    heldNotes.release (note);

    if (heldNotes.isEmpty())
    {
        voice.releaseNote();
        sources.notesReleased();
        return;
    }

    // Last-note priority: fall back to the most recent note still held.
    voice.startNote (NoteFrequency::ofMidiNote (heldNotes.mostRecent(), tune), true);
    voice.setAccent (false);
}

// As if every held key received its note-off, oldest first: only the last one
// changes the voice, by releasing it.
void SynthEngine::allNotesOff() noexcept
{
    if (heldNotes.isEmpty())
        return;

    heldNotes.releaseAll();
    voice.releaseNote();
    sources.notesReleased();
}

//==============================================================================
template <bool wide>
void SynthEngine::renderRange (int start, int count) noexcept
{
    for (int j = 0; j < count; ++j)
        renderSample<wide> (start + j);
}

// The voice works on three samples at once (see SynthVoice::beginSample):
// this one is begun, the one before has its filter stages run in between,
// and the one before that is finished amid them. finishPendingSamples completes
// whatever is still in the pipeline at the end of the block. Every value is
// computed exactly as if each sample were rendered on its own.
template <bool wide>
void SynthEngine::renderSample (int index) noexcept
{
    auto& slot = pipeline[freeSlot];
    freeSlot = freeSlot + 1 < pipeline.size() ? freeSlot + 1 : 0;

    const auto controls = smoothed.next();
    slot.volume = controls.volume;
    slot.index = index;

    voice.setSampleControls (controls.voice);
    voice.beginSample<wide> (slot.sample, begun != nullptr ? &begun->sample : nullptr,
                             staged != nullptr ? &staged->sample : nullptr, [this]
    {
        if (staged != nullptr)
            finishSample (*staged);
    });

    staged = begun;
    begun = &slot;
}

void SynthEngine::finishPendingSamples() noexcept
{
    if (begun != nullptr)
        voice.runFilterStages (begun->sample);

    for (auto* slot : { staged, begun })
    {
        if (slot != nullptr)
        {
            SynthVoice::finishFilters (slot->sample);
            finishSample (*slot);
        }
    }

    staged = begun = nullptr;
}

void SynthEngine::finishSample (const PipelineSlot& slot) noexcept
{
    const auto& sample = slot.sample;

    float voiceLeft = 0.0f, voiceRight = 0.0f;
    SynthVoice::finishSample (sample, voiceLeft, voiceRight);
    output.process (slot.index, slot.volume * voiceLeft, slot.volume * voiceRight, { sample.osc1, sample.osc2, sample.sub });
}

//==============================================================================
void SynthEngine::syncModRoutesFromParameters()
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

float SynthEngine::getModulatedValue (const juce::String& paramID, float plainValue,
                                      const std::array<float, 4>& sourceValues) const
{
    const auto amounts = modRoutes.getAmountsForTarget (paramID);
    if (amounts.count == 0)
        return plainValue;

    if (auto* parameter = parameters.getParameter (paramID))
        return ModulatedValue::apply (parameter->getNormalisableRange(), plainValue, amounts, sourceValues);

    return plainValue;
}
