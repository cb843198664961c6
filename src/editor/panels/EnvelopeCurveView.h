#pragma once

#include "editor/controls/ParameterDrag.h"
#include "editor/look/StaticBackdrop.h"
#include "engine/PublishedValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// One modulation envelope as a schematic attack-decay-sustain-release outline.
// Its corners sit at fixed fractions of the width, only the sustain level
// moves them; dragging the three handles changes the times and the sustain
// level by how far the mouse moves, and a dot follows the envelope's live
// level along its stage.
class EnvelopeCurveView : public juce::Component,
                          public StaticBackdrop,
                          public juce::Timer
{
public:
    enum class Handle { none, attack, decaySustain, release };

    /** A handle's values: the stage's time as a normalised value, and for the
        decay handle the sustain level too. A value the view cannot compute at
        its size is missing and is not written. */
    struct HandleValues
    {
        std::optional<float> time;
        std::optional<float> sustain;
    };

    static constexpr float hitRadius = 12.0f;

    EnvelopeCurveView (juce::AudioProcessorValueTreeState& state, const PublishedValues& published, int envIndex);

    /** Where a handle sits for a sustain level (0..1): only the sustain moves a handle. */
    juce::Point<float> valueToPoint (Handle handle, float sustainLevel) const noexcept;

    /** The values of a handle grabbed at these values after the mouse moved by
        offset: a time moves by the offset's share of its stage's width, the
        sustain by its share of the outline's height; each clamped into 0..1. */
    HandleValues dragToValue (Handle handle, HandleValues grabbed, juce::Point<float> offset) const noexcept;

    /** The live dot, on the outline of the envelope's stage; none while it is idle. */
    std::optional<juce::Point<float>> liveDotPosition() const noexcept;

    /** The screen the picture is drawn on, cached by the window. */
    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    // The outline's corners at the present size and sustain level.
    struct Outline
    {
        float width, height, bottom, sustainY;
        juce::Point<float> start, peak, decayEnd, sustainEnd, releaseEnd;
    };

    // Everything a frame shows, so the timer repaints only when it changed.
    struct Shown
    {
        float sustain = 0.0f;
        bool looping = false;
        int stage = 0;
        float level = 0.0f;
        float releaseFrom = 0.0f;
        Handle dragged = Handle::none;

        bool operator== (const Shown& other) const noexcept;
    };

    void timerCallback() override;
    Shown currentlyShown() const noexcept;
    float sustainLevel() const noexcept;
    Outline outlineFor (float sustain) const noexcept;
    juce::RangedAudioParameter* timeParameter (Handle handle) const noexcept;
    void paintOutline (juce::Graphics&, const Outline&);

    const PublishedValues& published;
    const int envIndex;
    juce::RangedAudioParameter* const attack;
    juce::RangedAudioParameter* const decay;
    juce::RangedAudioParameter* const sustain;
    juce::RangedAudioParameter* const release;
    juce::RangedAudioParameter* const loop;

    Handle dragged = Handle::none;
    HandleValues grabbedValues;
    ParameterDrag drag;

    // The level at which the release was first seen, so a release that starts
    // above the sustain level (a note-off during attack or decay) or with no
    // sustain still runs along the release slope. Below 0 when not releasing.
    float releaseFrom = -1.0f;

    Shown lastShown;
    juce::Path fillPath, linePath;   // reused from frame to frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeCurveView)
};
