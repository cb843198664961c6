#pragma once

// An attack-decay-sustain-release modulation envelope that can loop: a looping
// envelope cycles attack, decay to the sustain level and release on its own,
// with or without notes, and ignores releases. It is advanced once per control period
// and delivers 2 * level - 1, so an idle envelope reads -1 and a full one +1.

/** The settings an envelope takes from its parameters. Times in seconds. */
struct ModEnvelopeSettings
{
    float attack = 0.01f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.3f;
    bool loop = false;

    static ModEnvelopeSettings fromParameters (float attack, float decay, float sustain,
                                               float release, float loop) noexcept;
};

class ModEnvelope
{
public:
    enum Stage { idle, attacking, decaying, sustaining, releasing };

    ModEnvelope() noexcept { updateRates(); }

    void prepare (double newSampleRate) noexcept;

    /** The sustain level is clamped into 0..1. */
    void setSettings (const ModEnvelopeSettings& newSettings) noexcept;

    /** Runs the envelope for numSamples samples (none when 0 or less) and returns 2 * level - 1. */
    float advance (int numSamples) noexcept;

    /** Starts the attack from the present level. */
    void trigger() noexcept;

    /** Enters the release, unless the envelope loops. */
    void release() noexcept;

    int getStage() const noexcept { return stage; }
    float getLevel() const noexcept { return level; }

private:
    float coefficient (float seconds) const noexcept;
    void updateRates() noexcept;

    int stage = idle;
    double sampleRate = 44100.0;
    ModEnvelopeSettings settings;
    float level = 0.0f;
    float attackRate = 0.0f, decayRate = 0.0f, releaseRate = 0.0f;   // per-sample coefficients
};
