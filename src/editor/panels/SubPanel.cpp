/*
 * Sets up and lays out the sub oscillator's panel on top of OscPanel. The shared OscSourceControls
 * provide the enable, lock and wave controls; this panel adds the octave box with its caption and
 * the level, pan and decay knobs. It also feeds OscPanel's level display from the activity value
 * the audio side publishes. resized lets the source controls place their part of the rows first,
 * then fills what is left.
 */
#include "editor/panels/SubPanel.h"

#include "editor/panels/OscPanelLayout.h"
#include "editor/controls/PanelControls.h"
#include "params/ParamIds.h"

namespace
{
    constexpr int subEnableWidth = 56, subEnableHeight = 20;
    constexpr int subWaveWidth = 78, octaveWidth = 64, subBoxGap = 6; // "Triangle" whole at the font floor
    constexpr int decayKnobWidth = 90;
    constexpr int subLevelAreaLeft = 10, subLevelAreaTop = 8, subLevelAreaShorter = 16; // from the decay knob and the row
}

SubPanel::SubPanel (const ControlContext& context)
    : OscPanel (context.parameters, ParamId::subEnabled, "SUB"),
      source (*this, context.parameters, { ParamId::subEnabled, ParamId::subLocked, ParamId::subWaveform },
              { "Sub On", "Turns the Sub oscillator on or off - a simple dedicated low-end layer.", {} }),
      level (context, ParamId::subLevel, "Level"),
      pan (context, ParamId::subPan, "Pan"),
      decay (context, ParamId::subDecay, "Decay")
{
    auto& parameters = context.parameters;

    octaveAttachment = PanelControls::addChoiceBox (*this, octave, parameters, ParamId::subOctave,
                                                    "Whole-octave pitch shift for the sub, relative to the note played.");
    PanelControls::addCaption (*this, octaveCaption, "Octave");

    for (auto* knob : getKnobs())
        addAndMakeVisible (knob);

    const auto& activity = context.published.subActivity;
    // The lambda keeps a reference to the published atomic and reads it with a relaxed load each
    // time the display asks.
    setLevelProvider ([&activity] { return activity.load (std::memory_order_relaxed); });
}

void SubPanel::resized()
{
    auto rows = OscPanelLayout::cutRows (getLocalBounds());
    source.place (rows, subEnableWidth, subEnableHeight, subWaveWidth);

    auto& main = rows.main;
    main.removeFromLeft (subBoxGap);
    // The octave column holds its caption above its box, each at the shared layout height.
    auto octaveColumn = main.removeFromLeft (octaveWidth);
    octaveCaption.setBounds (octaveColumn.removeFromTop (OscPanelLayout::captionHeight));
    octave.setBounds (octaveColumn.removeFromTop (OscPanelLayout::boxHeight));
    main.removeFromLeft (subBoxGap);
    // Level takes half of what is left of the main row, and pan takes the rest.
    level.setBounds (main.removeFromLeft (main.getWidth() / 2));
    pan.setBounds (main);

    auto& second = rows.second;
    decay.setBounds (second.removeFromLeft (decayKnobWidth));
    // The level area begins to the right of the decay knob and runs to the row's inner right edge,
    // 8 pixels down and 16 pixels shorter than the row.
    setLevelArea (OscPanelLayout::areaFromTo (decay.getRight() + subLevelAreaLeft, second.getY() + subLevelAreaTop,
                                              rows.innerRight, second.getHeight() - subLevelAreaShorter));
}
