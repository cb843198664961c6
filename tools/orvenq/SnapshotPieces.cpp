/*
 * Builds the component that a snapshot draws, selected by the --component text and set to a fixed
 * size. The size can be overridden afterwards by --size in the caller. Each recognised name builds
 * one panel or control from the shared ControlContext and applies the page, tab or index that
 * SnapshotSettings parsed. Any other name, including "frame" and no component at all, falls
 * through to the whole editor wrapped in a ZoomableEditor frame. findEditor then reaches the
 * editor inside that frame for the layout report.
 */
#include "SnapshotPieces.h"

#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/OnboardingOverlay.h"
#include "editor/ZoomableEditor.h"
#include "editor/panels/BreakpointEditor.h"
#include "editor/panels/EnvelopeCurveView.h"
#include "editor/panels/FilterPanel.h"
#include "editor/panels/LimiterMeterComponent.h"
#include "editor/panels/ModSourcePanel.h"
#include "editor/panels/OscillatorPanel.h"
#include "editor/panels/StepSequencerComponent.h"
#include "editor/panels/SubPanel.h"

namespace
{
    // The three callbacks answer false and 0, and the last one discards the number it is given.
    KarvoAudioProcessorEditor::Preferences picturePreferences()
    {
        return { [] { return false; }, [] { return 0; }, [] (int) {} };
    }
}

std::unique_ptr<juce::Component> SnapshotPieces::create (const SnapshotSettings& settings, KarvoAudioProcessor& processor,
                                                         const ControlContext& context)
{
    if (settings.component == "knob")
    {
        // The knob shows settings.paramId under settings.caption, which defaults to the
        // parameter's own name.
        auto knob = std::make_unique<ModulatableKnob> (context, settings.paramId, settings.caption);
        knob->setSize (103, 84);
        return knob;
    }
    if (settings.component == "limiter")
    {
        auto limiter = std::make_unique<LimiterMeterComponent> (context);
        limiter->setSize (LimiterMeterComponent::designWidth, LimiterMeterComponent::designHeight);
        return limiter;
    }
    if (settings.component == "mod")
    {
        auto panel = std::make_unique<ModSourcePanel> (context.parameters, context.published);
        panel->setSize (1070, 208);
        // settings.tab is 0..3 in the order lfo1, lfo2, env1, env2, as parseSource maps them.
        panel->selectTab (settings.tab);
        return panel;
    }
    if (settings.component == "breakpoints" || settings.component == "envelope")
    {
        // The size they are shown at in the modulation panel's display area.
        std::unique_ptr<juce::Component> display;
        // settings.index is 0 or 1, taken from --index 1 or 2.
        if (settings.component == "breakpoints")
            display = std::make_unique<BreakpointEditor> (context.parameters, context.published, settings.index);
        else
            display = std::make_unique<EnvelopeCurveView> (context.parameters, context.published, settings.index);
        display->setSize (1054, 89);
        return display;
    }
    if (settings.component == "steps")
    {
        auto steps = std::make_unique<StepSequencerComponent> (context.parameters, context.published);
        steps->setSize (StepSequencerComponent::designWidth, StepSequencerComponent::designHeight);
        // settings.page here is 0..3, from --page 1..4.
        steps->showPage (settings.page);
        return steps;
    }
    if (settings.component == "osc1" || settings.component == "osc2")
    {
        // "osc1" selects oscillator 0 and "osc2" selects oscillator 1.
        auto panel = std::make_unique<OscillatorPanel> (context, settings.component == "osc1" ? 0 : 1);
        panel->setSize (OscillatorPanel::designWidth, OscillatorPanel::designHeight);
        return panel;
    }
    if (settings.component == "sub")
    {
        auto panel = std::make_unique<SubPanel> (context);
        panel->setSize (SubPanel::designWidth, SubPanel::designHeight);
        return panel;
    }
    if (settings.component == "filter")
    {
        auto panel = std::make_unique<FilterPanel> (context);
        panel->setSize (FilterPanel::designWidth, FilterPanel::designHeight);
        // For the filter, settings.page is 0 for --page A and 1 for B.
        panel->showPage (settings.page);
        return panel;
    }
    if (settings.component == "overlay")
    {
        auto overlay = std::make_unique<OnboardingOverlay>();
        // The overlay is drawn on its own, without the editor beneath it.
        overlay->setSize (1320, 974);
        return overlay;
    }

    // The whole editor in its frame. No screens: the frame opens at the editor's
    // default scale, the same on every machine, and the user's preferences are
    // neither read nor written.
    auto editor = std::make_unique<KarvoAudioProcessorEditor> (processor, context.published, picturePreferences());
    // The raw pointer is taken before ownership moves into the frame. It stays usable because the
    // frame now owns the editor, and it is needed for showOnboarding afterwards.
    auto* content = editor.get();
    // The screen callback returns an empty Screens value.
    auto frame = std::make_unique<ZoomableEditor> (processor, std::move (editor), [] { return ZoomableEditor::Screens {}; });
    // For the frame, scalePercent has already been limited to 40..200 by SnapshotSettings.
    frame->setScalePercent (settings.scalePercent);
    if (settings.overlay)
        content->showOnboarding();
    return frame;
}

// For any piece not built as a frame, such as a knob or a panel, the cast fails and the result is
// nullptr.
juce::Component* SnapshotPieces::findEditor (juce::Component& piece)
{
    if (auto* frame = dynamic_cast<ZoomableEditor*> (&piece))
        return &frame->getContent();
    return nullptr;
}
