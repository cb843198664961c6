#pragma once

#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/look/StaticBackdrop.h"
#include "editor/panels/BreakpointEditor.h"
#include "editor/panels/EnvelopeCurveView.h"
#include "editor/panels/EnvelopePage.h"
#include "editor/panels/LfoPage.h"
#include "editor/panels/LfoShapePreview.h"
#include "editor/controls/SourceTabButton.h"
#include "engine/PublishedValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Where the four modulation sources are edited and where routes begin: a tab
// per source selects its page and is the handle dragged onto a knob. An LFO
// page shows its shape above its controls, or the breakpoint editor when its
// waveform is Custom; an envelope page shows its curve above its knobs. The
// timer follows waveform and sync changes from presets and automation too.
class ModSourcePanel : public juce::Component,
                       public StaticBackdrop,
                       public juce::Timer
{
public:
    enum Tab { lfo1, lfo2, env1, env2 };
    static constexpr int numTabs = 4;

    ModSourcePanel (juce::AudioProcessorValueTreeState& state, const PublishedValues& published);
    ~ModSourcePanel() override;

    /** Shows source tab's page (clamped into 0..3). */
    void selectTab (int tab);
    int getSelectedTab() const noexcept { return selectedTab; }

    /** Shows the selected source's display and controls, and the rate control its LFO's Sync calls for. */
    void updateVisibility();

    SourceTabButton& getTab (int tab) { return tabs[index (tab)]; }
    LfoPage& getLfoPage (int lfo) { return lfoPages[index (lfo)]; }
    EnvelopePage& getEnvelopePage (int env) { return envelopePages[index (env)]; }
    LfoShapePreview& getShapePreview (int lfo) { return shapePreviews[index (lfo)]; }
    BreakpointEditor& getBreakpointEditor (int lfo) { return breakpointEditors[index (lfo)]; }
    EnvelopeCurveView& getEnvelopeView (int env) { return envelopeViews[index (env)]; }
    juce::ToggleButton& getLockButton() { return lock; }

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    static size_t index (int i) noexcept { return (size_t) juce::jlimit (0, 3, i); }
    void timerCallback() override;
    int waveformOf (int lfo) const noexcept;

    LockButtonLookAndFeel lockLook;
    int selectedTab = lfo1;

    std::array<SourceTabButton, numTabs> tabs;
    std::array<EnvelopeCurveView, 2> envelopeViews;
    std::array<LfoShapePreview, 2> shapePreviews;
    std::array<BreakpointEditor, 2> breakpointEditors;
    std::array<EnvelopePage, 2> envelopePages;
    std::array<LfoPage, 2> lfoPages;
    std::array<std::atomic<float>*, 2> waveformValues;

    juce::ToggleButton lock { "Lock" };
    juce::AudioProcessorValueTreeState::ButtonAttachment lockAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSourcePanel)
};
