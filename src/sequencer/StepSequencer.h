#pragma once

#include <array>
#include <atomic>
#include <optional>

// The pattern clock: up to 64 steps, each with a note, gate, accent, slide and
// tie, played at 1/8, 1/16 or 1/32 notes with swing. It runs on its own clock,
// or follows the host transport and jumps to the host's position in the bar
// when the host jumps. It does not touch the voice itself: tick() says what a
// sample's step does, and the processor applies that to the voice and to the
// modulation sources.

/** One step as the pattern parameters store it. */
struct SequencerStep
{
    int noteClass = 0;   // 0..11
    int octave = 0;      // -2..2
    bool gate = false;
    bool accent = false;
    bool slide = false;
    bool tie = false;

    /** A step from the plain parameter values (integers by truncation, bools above 0.5). */
    static SequencerStep fromParameters (float noteClass, float octave, float gate,
                                         float accent, float slide, float tie) noexcept;

    /** The step's MIDI note before tune: octave 0 of the pattern is notes 36 to 47. */
    int midiNote() const noexcept { return noteClass + 12 * octave + 36; }

    bool operator== (const SequencerStep& other) const noexcept
    {
        return noteClass == other.noteClass && octave == other.octave && gate == other.gate
            && accent == other.accent && slide == other.slide && tie == other.tie;
    }
};

/** What the sample's tick does to the voice. */
struct StepEvent
{
    enum class Kind
    {
        none,   // no new step, or a tie: the sounding note continues
        rest,   // release the voice and the non-looping modulation envelopes
        note    // start (or slide to) a note and retrigger the modulation sources
    };

    Kind kind = Kind::none;
    float frequency = 0.0f;     // Hz, for a note
    int note = 0;               // the step's MIDI note before tune, for a note
    bool slideAllowed = false;  // the note glides from the previous one
    bool accent = false;
};

class StepSequencer
{
public:
    static constexpr int maxSteps = 64;
    using StepTable = std::array<SequencerStep, maxSteps>;

    /** Everything the sequencer takes once per block besides the step table. */
    struct BlockSettings
    {
        float seqRate = 1.0f;          // plain choice value: 0 "1/8", 1 "1/16", else "1/32"
        float swing = 0.0f;
        float patternLength = 64.0f;   // plain value, truncated and kept in 1..64
        double tempo = 120.0;          // the block's tempo in BPM
        float tune = 0.0f;             // the block's modulated tune, in semitones
        bool runNow = false;
        bool syncOn = false;           // follow the host transport
        std::optional<double> ppq;     // the host position for the block, if it gave one
        int numSamples = 0;
    };

    /** Steps per quarter note for a plain seqRate choice: 0 "1/8", 1 "1/16", any other "1/32". */
    static int stepsPerBeatOf (float seqRate) noexcept;

    /** The length of a step in nominal steps: swing shortens the even steps and
        lengthens the odd ones, so the odd steps start early. */
    static double swingFactor (int stepIndex, float swing) noexcept;

    /** Sets the rate and recomputes the nominal step length. */
    void prepare (double newSampleRate) noexcept;

    /** Once per block, before ticking: copies the steps, then follows the block. */
    void updateFromParameters (const StepTable& newSteps, const BlockSettings& block) noexcept;

    /** Replaces the pattern; the next step to start plays from it. */
    void setSteps (const StepTable& newSteps) noexcept { steps = newSteps; }

    /** The modulated tune that notes starting from now on are played with. */
    void setTune (float semitones) noexcept { tune = semitones; }

    /** Once per block, before ticking: takes the timing, starts the clock when
        the run flag rises and follows the host. */
    void follow (const BlockSettings& block) noexcept;

    /** Once per sample while running, before the sample is rendered. Defined here so that
        the sample loop counts in line and calls out only when a step starts. */
    StepEvent tick() noexcept
    {
        counter = counter + 1.0;

        if (counter < currentStepLength && currentStep.load (std::memory_order_relaxed) >= 0)
            return {};

        return startNextStep();
    }

    /** The playing step, -1 before the first one. Safe to read from any thread. */
    int getCurrentStep() const noexcept { return currentStep.load (std::memory_order_relaxed); }

    /** Whether the sequencer ran in the last block. Safe to read from any thread. */
    bool isRunning() const noexcept { return running.load (std::memory_order_relaxed); }

    double getSamplesPerStep() const noexcept { return samplesPerStep; }

    int getLength() const noexcept { return length; }

private:
    StepEvent startNextStep() noexcept;
    void updateSamplesPerStep() noexcept;
    double swungLength (int stepIndex) const noexcept;
    void followHost (double ppq, int numSamples) noexcept;
    void jumpToHostPosition (double ppq) noexcept;
    float noteFrequency (const SequencerStep& step) const noexcept;

    StepTable steps {};
    double sampleRate = 44100.0;
    double tempo = 120.0;
    int stepsPerBeat = 4;
    int length = maxSteps;
    float swing = 0.0f;
    float tune = 0.0f;
    double samplesPerStep = 5000.0;
    double currentStepLength = 5000.0;
    double counter = 0.0;
    std::atomic<int> currentStep { -1 };
    std::atomic<bool> running { false };
    bool previousSlide = false;
    double lastPpq = 0.0;
    double lastBlockQuarterNotes = 0.0;
    bool synced = false;
};
