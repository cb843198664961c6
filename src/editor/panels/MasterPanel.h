#pragma once

#include "editor/controls/ControlContext.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/panels/OscPanel.h"

#include <array>
#include <memory>

// The MASTER section: Tune, Decay, Slide Time, Accent and Volume in a row
// under the panel's lock, and a level trace that follows the instrument's
// output. Its backdrop, title and trace are the oscillator panels' own; it
// has no switch, so it is always lit.
class MasterPanel : public OscPanel
{
public:
    explicit MasterPanel (const ControlContext& context);
    ~MasterPanel() override;

    const std::array<std::unique_ptr<ModulatableKnob>, 5>& getKnobs() const noexcept { return knobs; }
    juce::ToggleButton& getLock() noexcept { return lock; }

    void resized() override;

private:
    LockButtonLookAndFeel lockLook;
    juce::ToggleButton lock { "Lock" };
    juce::AudioProcessorValueTreeState::ButtonAttachment lockAttachment;
    std::array<std::unique_ptr<ModulatableKnob>, 5> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanel)
};
