#pragma once

#include "editor/controls/CaptionLabel.h"
#include "plugin/EditorInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The header's randomizer row: the genre and mode the randomizer invents in,
// the Randomize button, and the key override that makes it pick notes from a
// chosen key instead of the genre's own. The genre and mode live in the
// processor's editor selections, kept in the state, and the boxes follow them
// after a restore; the key override is three parameters.
class RandomizerBar : public juce::Component,
                      private juce::Timer
{
public:
    explicit RandomizerBar (EditorInterface& processor);

    void resized() override;

    /** What the Randomize button does: randomizes the whole patch and pattern
        in the genre and mode of the boxes, locked panels kept. */
    void randomize();

    juce::ComboBox& getGenreBox() noexcept { return genreBox; }
    juce::ComboBox& getModeBox() noexcept { return modeBox; }

private:
    void timerCallback() override;
    void showSelections();
    void rememberBoxes();

    EditorInterface& processor;
    juce::uint32 shownSelectionsVersion = 0;

    CaptionLabel randomizeLabel, genreLabel;
    juce::ComboBox genreBox, modeBox;
    juce::TextButton randomizeButton { "Randomize" };
    juce::ToggleButton keyToggle { "Key" };
    juce::ComboBox keyRootBox, keyScaleBox;

    // Made after the boxes are filled, since an attachment selects the entry of the present value.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> keyAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> keyRootAttachment, keyScaleAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizerBar)
};
