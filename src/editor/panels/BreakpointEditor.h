#pragma once

#include "editor/controls/ParameterDrag.h"
#include "editor/look/StaticBackdrop.h"
#include "engine/PublishedValues.h"
#include "modulation/BreakpointShape.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>

// The custom shape of one LFO, drawn and edited with the mouse: a click adds
// a breakpoint, a drag moves it, a right-click removes it and a drag on a
// segment's diamond bends that segment. The curve is evaluated by the LFO's
// own BreakpointShape, so equal x and the wrap across the cycle draw exactly
// as they play. The breakpoints live only in their parameters.
class BreakpointEditor : public juce::Component,
                         public StaticBackdrop,
                         public juce::Timer
{
public:
    static constexpr int minActivePoints = 2;
    static constexpr float hitRadius = 12.0f;
    static constexpr float bendPixelsPerUnit = 100.0f;

    BreakpointEditor (juce::AudioProcessorValueTreeState& state, const PublishedValues& published, int lfoIndex);

    /** Where a shape value (x 0..1, y -1..1) sits in the component. */
    juce::Point<float> valueToPoint (float x, float y) const noexcept;

    /** The shape value under a position, x clamped into 0..1 and y into -1..1;
        nothing while the view has no plot area to map from. */
    std::optional<juce::Point<float>> pointToValue (juce::Point<float> position) const noexcept;

    /** The active breakpoints as the LFO orders them, read from the parameters. */
    BreakpointShape readShape() const;

    /** The screen the picture is drawn on, cached by the window. */
    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;

private:
    struct PointParameters
    {
        juce::RangedAudioParameter* x = nullptr;
        juce::RangedAudioParameter* y = nullptr;
        juce::RangedAudioParameter* curve = nullptr;
        juce::RangedAudioParameter* active = nullptr;
    };

    // Everything a frame shows, so the timer repaints only when it changed.
    struct Shown
    {
        std::array<BreakpointSlot, BreakpointShape::capacity> slots {};
        float phase = 0.0f;
        int draggedPoint = -1;

        bool operator== (const Shown& other) const noexcept;
    };

    void timerCallback() override;
    Shown currentlyShown() const;
    juce::Rectangle<float> plotArea() const noexcept;
    juce::Point<float> curvePoint (const BreakpointShape& shape, double x) const noexcept;
    juce::Point<float> segmentHandle (const BreakpointShape& shape, int segment) const noexcept;
    int pointNear (const BreakpointShape& shape, juce::Point<float> position) const noexcept;
    int segmentNear (const BreakpointShape& shape, juce::Point<float> position) const noexcept;
    void addPointAt (juce::Point<float> value);
    void removePoint (const BreakpointShape& shape, int number);
    void paintCurve (juce::Graphics&, const BreakpointShape&);
    void paintPoints (juce::Graphics&, const BreakpointShape&);

    const PublishedValues& published;
    const int lfoIndex;
    std::array<PointParameters, BreakpointShape::capacity> points;

    int draggedPoint = -1;
    int bentSegmentStart = -1;   // breakpoint number whose curve the bend sets
    float bendStartY = 0.0f;
    float bendStartCurve = 0.0f;
    ParameterDrag drag;

    Shown lastShown;
    juce::Path curvePath, diamondPath;   // reused from frame to frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BreakpointEditor)
};
