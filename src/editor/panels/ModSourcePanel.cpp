/*
 * Builds and lays out the modulation source panel: four tabs in one radio group pick LFO 1, LFO 2,
 * ENV 1 or ENV 2. Each source has a display stacked over its page in shared rectangles, and only
 * the selected source's pieces are visible. selectTab stores the clamped choice, syncs every tab's
 * toggle state and calls updateVisibility. A timer calls updateVisibility again and again, so an
 * LFO whose waveform turns Custom, or stops being Custom, swaps its shape preview for the
 * breakpoint editor without a click. The lock button is bound to the modLocked parameter and drawn
 * with its own look and feel.
 */
#include "editor/panels/ModSourcePanel.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/ModSources.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "modulation/Lfo.h"
#include "params/ParamIds.h"

namespace
{
    // Pixel sizes for the layout; displayShare is the part of the height left under the header
    // that goes to the display, and the pages get the rest.
    constexpr int sourceMargin = 8;
    constexpr int sourceHeaderHeight = 24;
    constexpr int sourceLockWidth = 50;
    constexpr int gap = 6;
    constexpr int sourceTabInset = 2;
    constexpr float displayShare = 0.55f;
}

// Each two-element array is built for source 0 and source 1. A waveform entry is null if its ID is
// not a registered parameter, and waveformOf reads that as sine.
ModSourcePanel::ModSourcePanel (juce::AudioProcessorValueTreeState& state, const PublishedValues& published)
    : tabs { { { "LFO1", lfo1 }, { "LFO2", lfo2 }, { "ENV1", env1 }, { "ENV2", env2 } } },
      envelopeViews { { { state, published, 0 }, { state, published, 1 } } },
      shapePreviews { { { state, published, 0 }, { state, published, 1 } } },
      breakpointEditors { { { state, published, 0 }, { state, published, 1 } } },
      envelopePages { { { state, 0 }, { state, 1 } } },
      lfoPages { { { state, 0 }, { state, 1 } } },
      waveformValues { state.getRawParameterValue (ParamId::lfoWaveform (0)),
                       state.getRawParameterValue (ParamId::lfoWaveform (1)) },
      lockAttachment (state, ParamId::modLocked, lock)
{
    for (int i = 0; i < numTabs; ++i)
    {
        auto& tab = tabs[index (i)];
        tab.setClickingTogglesState (true);
        tab.setRadioGroupId (RadioGroups::sourceTabs);
        tab.setColour (juce::TextButton::buttonOnColourId, getModSourceColour (i));
        // Capturing i by value gives each lambda its own tab index; selectTab then re-sets all
        // four toggle states itself rather than relying on the radio group alone.
        tab.onClick = [this, i] { selectTab (i); };
        tab.setTooltip ("Click to edit " + ModSources::getMenuName (i) + "; drag onto a knob to modulate it.");
        addAndMakeVisible (tab);
    }

    // All displays are added here; updateVisibility alone decides which of them shows.
    for (size_t m = 0; m < 2; ++m)
    {
        addAndMakeVisible (envelopeViews[m]);
        addAndMakeVisible (shapePreviews[m]);
        addAndMakeVisible (breakpointEditors[m]);
    }

    for (auto& page : envelopePages)
        page.addTo (*this);
    for (auto& page : lfoPages)
        page.addTo (*this);

    lock.setColour (juce::ToggleButton::tickColourId, Palette::orange);
    lock.setLookAndFeel (&lockLook);
    addAndMakeVisible (lock);

    // Applies the initial lfo1 choice, so only LFO 1's display and page are visible before the
    // first timer tick.
    selectTab (selectedTab);
    startTimer (UiTiming::pageStateMs);
}

ModSourcePanel::~ModSourcePanel()
{
    // Clears the lock's look-and-feel pointer so the button no longer refers to lockLook while the
    // panel is torn down.
    lock.setLookAndFeel (nullptr);
}

void ModSourcePanel::selectTab (int tab)
{
    // Out-of-range input is clamped, not rejected: -1 selects LFO 1 and 7 selects ENV 2.
    selectedTab = juce::jlimit (0, numTabs - 1, tab);

    for (int i = 0; i < numTabs; ++i)
        tabs[index (i)].setToggleState (i == selectedTab, juce::dontSendNotification);

    updateVisibility();
}

int ModSourcePanel::waveformOf (int lfo) const noexcept
{
    const auto* value = waveformValues[index (lfo)];
    // Truncates the raw float to the waveform number; a missing parameter reads as sine, so that
    // LFO shows its shape preview.
    return value != nullptr ? (int) value->load() : Lfo::sine;
}

void ModSourcePanel::updateVisibility()
{
    for (int m = 0; m < 2; ++m)
    {
        const auto i = index (m);
        // The Tab enum puts lfo1 and lfo2 at 0 and 1 and env1 and env2 at 2 and 3, so lfo1 + m and
        // env1 + m name source m's two tabs.
        const bool lfoShown = selectedTab == lfo1 + m;
        const bool custom = waveformOf (m) == Lfo::custom;

        envelopeViews[i].setVisible (selectedTab == env1 + m);
        envelopePages[i].setVisible (selectedTab == env1 + m);
        // The preview and the breakpoint editor share the display: Custom shows the editor, any
        // other waveform the preview, and neither shows while the LFO's tab is not selected.
        shapePreviews[i].setVisible (lfoShown && ! custom);
        breakpointEditors[i].setVisible (lfoShown && custom);
        // The LFO page is told only whether it is shown and sets its own controls' visibility from
        // that.
        lfoPages[i].updateVisibility (lfoShown);
    }
}

void ModSourcePanel::timerCallback()
{
    updateVisibility();
}

void ModSourcePanel::paintBackdrop (juce::Graphics& g)
{
    drawPanelBackdrop (g, getLocalBounds().toFloat(), BackdropStyles::panel);
}

void ModSourcePanel::paint (juce::Graphics& g)
{
    paintBackdropUnlessCached (g);
}

void ModSourcePanel::resized()
{
    // Example: 416 by 300 bounds give a 400 by 284 inner area. The header takes 24, the lock 50
    // and a 6 gap, leaving 344 / 4 = 86 per tab, each inset to 82. Then 254 remain after the gap,
    // the display gets (int) (0.55 * 254) = 139, and the pages get 109 after the second gap.
    auto inner = getLocalBounds().reduced (sourceMargin);

    auto header = inner.removeFromTop (sourceHeaderHeight);
    lock.setBounds (header.removeFromRight (sourceLockWidth));
    header.removeFromRight (gap);
    const auto tabWidth = header.getWidth() / numTabs;
    for (auto& tab : tabs)
        tab.setBounds (header.removeFromLeft (tabWidth).reduced (sourceTabInset, 0));

    inner.removeFromTop (gap);
    const auto display = inner.removeFromTop ((int) (displayShare * (float) inner.getHeight()));
    for (size_t m = 0; m < 2; ++m)
    {
        // The three displays of both sources share one rectangle; updateVisibility keeps at most
        // one of them visible.
        envelopeViews[m].setBounds (display);
        shapePreviews[m].setBounds (display);
        breakpointEditors[m].setBounds (display);
    }

    inner.removeFromTop (gap);
    for (auto& page : envelopePages)
        page.setBounds (inner);
    for (auto& page : lfoPages)
        page.setBounds (inner);
}
