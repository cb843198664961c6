/*
 * Creates the enable toggle, the lock, and the wave caption and box on the given panel, binding
 * each to its parameter through PanelControls. place then puts them into the shared layout rows.
 */
#include "editor/panels/OscSourceControls.h"

#include "editor/controls/PanelControls.h"

OscSourceControls::OscSourceControls (juce::Component& panel, juce::AudioProcessorValueTreeState& parameters,
                                      const Ids& ids, const Texts& texts)
    : enable (texts.enable)
{
    enableAttachment = PanelControls::addToggle (panel, enable, parameters, ids.enabled, texts.enableTooltip);
    lockAttachment = PanelControls::addLock (panel, lock, lockLook, parameters, ids.locked, OscPanelLayout::lockTooltip);
    PanelControls::addCaption (panel, waveCaption, "Wave");
    waveAttachment = PanelControls::addChoiceBox (panel, wave, parameters, ids.waveform, texts.waveTooltip);
}

OscSourceControls::~OscSourceControls()
{
    // lockLook is declared after lock, so it is destroyed first; clearing the pointer here, before
    // any member goes, keeps lock from pointing at it.
    lock.setLookAndFeel (nullptr);
}

void OscSourceControls::place (OscPanelLayout::Rows& rows, int enableWidth, int enableHeight, int waveWidth)
{
    lock.setBounds (rows.lock);

    auto& main = rows.main;
    // removeFromLeft shrinks rows.main in place, so the caller's later layout of that row starts
    // right of the wave column.
    enable.setBounds (main.removeFromLeft (enableWidth).removeFromTop (enableHeight));
    auto waveColumn = main.removeFromLeft (waveWidth);
    waveCaption.setBounds (waveColumn.removeFromTop (OscPanelLayout::captionHeight));
    wave.setBounds (waveColumn.removeFromTop (OscPanelLayout::boxHeight));
}
