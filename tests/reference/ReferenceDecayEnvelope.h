#pragma once

// The reference: the envelope as first written, compiled apart from the voice.
//
// An attack-decay envelope without sustain: a plucked bass note always dies
// away, held or not; a release only shortens the tail. Every stage is an
// exponential approach, and an attack starts from the present level, so a
// retriggered note does not click back to zero.
class ReferenceDecayEnvelope
{
public:
    enum Stage
    {
        idle = 0,
        attacking = 1,
        decaying = 2,
        releasing = 3
    };

    void prepare (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    /** Times in seconds, each at least 0.5 ms. */
    void setTimes (float attackSeconds, float decaySeconds, float releaseSeconds) noexcept;

    void trigger() noexcept { stage = attacking; }
    void release() noexcept { stage = releasing; }

    /** Advances the stage the envelope is in; a stage change shows from the next call on. */
    float next() noexcept;

    int getStage() const noexcept { return stage; }
    float getLevel() const noexcept { return level; }

private:
    float coefficientFor (float seconds) const noexcept;

    double sampleRate = 44100.0;
    int stage = idle;
    float level = 0.0f;
    float attackCoefficient = 0.01f;
    float decayCoefficient = 0.001f;
    float releaseCoefficient = 0.001f;
};
