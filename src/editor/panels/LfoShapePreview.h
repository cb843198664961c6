#pragma once

#include "editor/look/StaticBackdrop.h"
#include "engine/PublishedValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A live picture of one LFO's shape with a dot at its present phase. The two
// random shapes have no fixed picture and are named instead; the custom shape
// is shown by the breakpoint editor, which the panel puts in this preview's
// place, so here it draws only the empty screen. The screen and its centre
// line are a backdrop the window caches.
class LfoShapePreview : public juce::Component,
                        public StaticBackdrop,
                        public juce::Timer
{
public:
    LfoShapePreview (juce::AudioProcessorValueTreeState& state, const PublishedValues& published, int lfoIndex);

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;
    int waveform() const noexcept;
    juce::Point<float> shapePoint (int shape, double phase) const noexcept;
    juce::Rectangle<int> dotArea (int shape, float phase) const noexcept;

    const PublishedValues& published;
    const int lfoIndex;
    std::atomic<float>* const waveformValue;

    int shownWaveform = -1;
    float shownPhase = -1.0f;
    juce::Path curvePath, fillPath;   // reused from frame to frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoShapePreview)
};
