#pragma once

#include "editor/controls/FineDragSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

// The controls of one step of the pattern, each bound to that step's
// parameter: the tone as a twelve-position vertical slider, the octave as a
// five-position slider with a typable box, and the gate, accent, slide and
// tie switches. A plain group: the step panel owns the columns, holds their
// controls as its children and decides which page is shown.
class StepColumn
{
public:
    StepColumn (int stepIndex, juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel& ledLook);
    ~StepColumn();

    void addTo (juce::Component& parent);
    void setVisible (bool shouldBeVisible);

    /** Places the controls in area: the number on top, the switches at the bottom. */
    void layOut (juce::Rectangle<int> area);

    /** What the playing highlight covers: number, tone, note name and octave. */
    juce::Rectangle<int> getHighlightBounds() const;

    /** The note name of the tone as it stands, spelt with flats or sharps. */
    void showNoteName (bool useFlats);

    bool isGateOn() const noexcept { return gateValue->load() > 0.5f; }
    bool isAccentOn() const noexcept { return accentValue->load() > 0.5f; }

    static constexpr int numberHeight = 12;
    static constexpr int switchRowHeight = 18;
    static constexpr int octaveHeight = 18;
    static constexpr int noteNameHeight = 16;
    static constexpr int noteNameGap = 2;
    static constexpr int octaveTextBoxWidth = 30;

    juce::Slider tone { juce::Slider::LinearVertical, juce::Slider::NoTextBox };
    FineDragSlider octave { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight };
    juce::ToggleButton gate { "G" }, accent { "A" }, slide { "S" }, tie { "T" };
    juce::Label number, noteLabel;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    std::array<juce::Component*, 8> controls() noexcept;

    const std::atomic<float>* toneValue;
    const std::atomic<float>* gateValue;
    const std::atomic<float>* accentValue;

    // After the controls, so they are detached before the controls go.
    SliderAttachment toneAttachment, octaveAttachment;
    ButtonAttachment gateAttachment, accentAttachment, slideAttachment, tieAttachment;

    JUCE_DECLARE_NON_COPYABLE (StepColumn)
};
