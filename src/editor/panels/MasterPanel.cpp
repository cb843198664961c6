/*
 * Builds the master section on OscPanel's backdrop, title and level trace: a lock bound to the
 * master lock parameter, five knobs built from knobSpecs, and the published output activity as the
 * trace's level. resized sets the lock at the top right, an 84 px knob row of equal widths below
 * it, and gives what is left to the trace.
 */
#include "editor/panels/MasterPanel.h"

#include "editor/panels/OscPanelLayout.h"
#include "params/ParamIds.h"

namespace
{
    // The lock in the top right corner, a gap, the knob row, and the trace's
    // well in what is left below it.
    constexpr int inset = 7, masterLockWidth = 26, masterLockHeight = 15, knobGap = 4, masterKnobRowHeight = 84;
    constexpr int wellGap = 4, wellSideInset = 4;

    struct KnobSpec
    {
        const char* paramId;
        const char* caption;
        juce::uint32 colour; // 0: the knob's own accent
    };

    // The array's order is the knobs' order from left to right, and knobs[1] relies on Decay being
    // second.
    constexpr std::array<KnobSpec, 5> knobSpecs { {
        { ParamId::tune, "Tune", 0 },
        { ParamId::decay, "Decay", 0 },
        { ParamId::slideTime, "Slide Time", 0xFFFFF5CC },
        { ParamId::accent, "Accent", 0xFFFFAA00 },
        { ParamId::volume, "Volume", 0 },
    } };
}

MasterPanel::MasterPanel (const ControlContext& context)
    : OscPanel (context.parameters, {}, "MASTER"),
      lockAttachment (context.parameters, ParamId::masterLocked, lock)
{
    lock.setLookAndFeel (&lockLook);
    lock.setTooltip (OscPanelLayout::lockTooltip);
    addAndMakeVisible (lock);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& knobSpec = knobSpecs[i];
        knobs[i] = std::make_unique<ModulatableKnob> (context, knobSpec.paramId, knobSpec.caption, knobSpec.colour);
        addAndMakeVisible (*knobs[i]);
    }
    knobs[1]->setTooltip ("The shared final amp envelope's decay time.");

    const auto& output = context.published.outputActivity;
    // The lambda keeps a reference to the published atomic, so context.published must outlive this
    // panel.
    setLevelProvider ([&output] { return output.load (std::memory_order_relaxed); });
}

MasterPanel::~MasterPanel()
{
    lock.setLookAndFeel (nullptr);
}

void MasterPanel::resized()
{
    auto inner = getLocalBounds().reduced (inset);
    lock.setBounds (inner.removeFromTop (masterLockHeight).removeFromRight (masterLockWidth));
    inner.removeFromTop (knobGap);

    auto knobRow = inner.removeFromTop (masterKnobRowHeight);
    // Each knob gets a fifth of the row; the remainder of the division is left empty on the right.
    const int knobWidth = knobRow.getWidth() / (int) knobs.size();
    for (auto& knob : knobs)
        knob->setBounds (knobRow.removeFromLeft (juce::jmin (knobRow.getWidth(), knobWidth)));

    setLevelArea (inner.withTrimmedTop (wellGap).reduced (wellSideInset, 0));
}
