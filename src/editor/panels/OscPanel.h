#pragma once

#include "editor/look/LevelTraceLook.h"
#include "editor/look/StaticBackdrop.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The backdrop of an oscillator panel: lit with an accent border while its
// source is enabled and dimmed while it is not, its title, and a level trace
// that swells with the source's output. The controls on it are added by the
// panels built on it (OscillatorPanel, SubPanel, MasterPanel), which also
// place the trace. A panel without an enable parameter (an empty ID) is
// always lit.
class OscPanel : public juce::Component,
                 public StaticBackdrop,
                 public juce::Timer
{
public:
    OscPanel (juce::AudioProcessorValueTreeState& parameters, const juce::String& enableParamId, const juce::String& title);
    ~OscPanel() override;

    static constexpr float traceRise = 0.5f, traceFall = 0.15f; // of the distance to the new level, per tick
    static constexpr float phasePerTick = 0.35f;
    static constexpr float phaseWrap = 628.31854f;              // 200 pi: the trace restarts from phase 0 beyond it

    /** Where the level trace is drawn, in panel coordinates; empty draws none. */
    void setLevelArea (juce::Rectangle<int> area);
    juce::Rectangle<int> getLevelArea() const noexcept { return levelArea; }

    /** The source's current level, 0..1; none draws no trace. */
    void setLevelProvider (std::function<float()> provider);

    float getShownLevel() const noexcept { return shownLevel; }
    float getTracePhase() const noexcept { return tracePhase; }
    bool isSourceEnabled() const noexcept;

    /** Fill and border (lit while the source is on), the trace's well and the title. */
    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;

    /** Moves the trace, and repaints only what changed: the trace's well, or the
        whole panel when the source was switched on or off. */
    void timerCallback() override;

private:
    juce::Rectangle<float> traceArea() const;

    const std::atomic<float>* enabledValue;
    const juce::String title;
    juce::Rectangle<int> levelArea;
    std::function<float()> levelProvider;
    float shownLevel = 0.0f, tracePhase = 0.0f;

    // What the last repaint showed, so an unchanged panel is not repainted.
    bool shownEnabled = false;
    LevelTraceLook shownTrace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscPanel)
};
