#pragma once

#include "editor/controls/CaptionLabel.h"
#include "editor/controls/ControlContext.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/panels/OscPanel.h"
#include "editor/panels/OscSourceControls.h"

// The Sub oscillator as the editor shows it: the lit backdrop with its
// wave and octave boxes, level, pan and decay, and the level trace beside
// the decay knob.
class SubPanel : public OscPanel
{
public:
    explicit SubPanel (const ControlContext& context);

    static constexpr int designWidth = 422, designHeight = 204;

    juce::ToggleButton& getEnableButton() noexcept { return source.enable; }
    juce::ToggleButton& getLockButton() noexcept { return source.lock; }
    juce::Label& getWaveCaption() noexcept { return source.waveCaption; }
    juce::ComboBox& getWaveBox() noexcept { return source.wave; }
    juce::Label& getOctaveCaption() noexcept { return octaveCaption; }
    juce::ComboBox& getOctaveBox() noexcept { return octave; }

    /** Level, Pan, Decay. */
    std::array<ModulatableKnob*, 3> getKnobs() noexcept { return { &level, &pan, &decay }; }

    void resized() override;

private:
    OscSourceControls source;
    CaptionLabel octaveCaption;
    juce::ComboBox octave;
    ModulatableKnob level, pan, decay;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> octaveAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubPanel)
};
