#pragma once

#include "editor/ControlContext.h"
#include "editor/LockButtonLookAndFeel.h"
#include "editor/ModulatableKnob.h"
#include "editor/panels/OscPanel.h"

// The Sub oscillator as the editor shows it: the lit backdrop with its
// wave and octave boxes, level, pan and decay, and the level trace beside
// the decay knob.
class SubPanel : public OscPanel
{
public:
    explicit SubPanel (const ControlContext& context);
    ~SubPanel() override;

    static constexpr int designWidth = 422, designHeight = 204;

    juce::ToggleButton& getEnableButton() noexcept { return enable; }
    juce::ToggleButton& getLockButton() noexcept { return lock; }
    juce::Label& getWaveCaption() noexcept { return waveCaption; }
    juce::ComboBox& getWaveBox() noexcept { return wave; }
    juce::Label& getOctaveCaption() noexcept { return octaveCaption; }
    juce::ComboBox& getOctaveBox() noexcept { return octave; }

    /** Level, Pan, Decay. */
    std::array<ModulatableKnob*, 3> getKnobs() noexcept { return { &level, &pan, &decay }; }

    void resized() override;

private:
    LockButtonLookAndFeel lockLook;
    juce::ToggleButton enable { "Sub On" }, lock { "Lock" };
    juce::Label waveCaption, octaveCaption;
    juce::ComboBox wave, octave;
    ModulatableKnob level, pan, decay;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enableAttachment, lockAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> waveAttachment, octaveAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubPanel)
};
