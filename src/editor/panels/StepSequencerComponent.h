#pragma once

#include "editor/controls/CaptionLabel.h"
#include "editor/controls/FineDragSlider.h"
#include "editor/controls/MidiDragHandle.h"
#include "editor/look/LedButtonLookAndFeel.h"
#include "editor/look/LockButtonLookAndFeel.h"
#include "editor/look/StaticBackdrop.h"
#include "editor/panels/StepColumn.h"
#include "engine/PublishedValues.h"
#include "params/ParamIds.h"
#include "sequencer/PatternOperations.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The pattern editor at the bottom of the window: 64 step columns shown a page
// of 16 at a time, an overview strip of all 64 steps, and the sequencer's
// transport row. Every control is bound to its parameter; the panel adds the
// paging, the note names, the playing step's highlight and which page plays.
// It reads the playing step from the values the audio thread publishes.
class StepSequencerComponent : public juce::Component,
                               public juce::TooltipClient,
                               public StaticBackdrop,
                               public juce::Timer,
                               public juce::FileDragAndDropTarget
{
public:
    StepSequencerComponent (juce::AudioProcessorValueTreeState& parameters, const PublishedValues& published);
    ~StepSequencerComponent() override;

    static constexpr int designWidth = 1288, designHeight = 264;
    static constexpr int numPages = 4;
    static constexpr int stepsPerPage = 16;

    /** Shows page (0..3, clamped) and hides the other pages' steps. */
    void showPage (int page);
    int getCurrentPage() const noexcept { return currentPage; }

    /** Each step's note label from its tone, in flats or sharps as "useFlats" says. */
    void refreshNoteNames();

    /** The shown page's column of the playing step, or -1. */
    int getHighlightedColumn() const noexcept { return highlightedColumn; }

    StepColumn& getStepColumn (int step) { return *steps[(size_t) juce::jlimit (0, ParamId::numSteps - 1, step)]; }
    juce::TextButton& getPageButton (int page) { return pageButtons[(size_t) juce::jlimit (0, numPages - 1, page)]; }
    juce::Rectangle<int> getOverviewStripArea() const noexcept { return stripArea; }
    juce::TextButton& getPatternButton() noexcept { return patternButton; }
    MidiDragHandle& getMidiDragHandle() noexcept { return midiHandle; }

    /** A MIDI file dropped on the panel replaces the pattern's steps and length (see PatternImport). */
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Imports a clip into the pattern; the reason when the file cannot be read. */
    juce::Result importClip (const juce::File& file);

    /** Offers the switch for sending the running pattern as MIDI in the pattern menu. */
    void offerMidiOutput (std::function<bool()> isOn, std::function<void (bool)> setOn);

    /** The pattern menu's operations, each one edit of the pattern's parameters. */
    enum class PatternEdit { shiftLeft = 1, shiftRight, semitoneUp, semitoneDown, octaveUp, octaveDown,
                             reverse, doubled, copyPage, pastePage, clear, midiOutput };
    juce::PopupMenu buildPatternMenu() const;
    void applyPatternEdit (PatternEdit edit);

    void paintBackdrop (juce::Graphics&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    /** Over the overview strip, what the strip shows; elsewhere nothing, so the
        controls' own tooltips speak. */
    juce::String getTooltip() override;

    /** Follows the note names, the playing step and the pattern, repainting only what moved. */
    void timerCallback() override;

    /** Takes in the playing step and the pattern's gates and accents as they are now,
        and returns the areas whose drawing changed with them: the old and new
        highlight, the overview strip, the page buttons. Empty when nothing moved. */
    juce::RectangleList<int> followPlayback();

    // The top row's sliders share one text box size, wide enough for the longest
    // value in the interface font ("100 %", "300.0") and no wider, so each track
    // keeps room to drag.
    static constexpr int topRowTextBoxWidth = 44;
    static constexpr int topRowTextBoxHeight = 20;

private:
    /** What the overview strip shows, to tell whether it needs drawing again: one bit per step. */
    struct StripState
    {
        juce::uint64 gates = 0, accents = 0;
        int playingStep = -1;
        bool operator!= (const StripState& other) const noexcept
        {
            return gates != other.gates || accents != other.accents || playingStep != other.playingStep;
        }
    };

    void setUpPageButtons();
    void setUpTransport();
    void setUpLockAndSpelling();
    void setUpPatternMenu();
    void editPattern (const std::function<PatternSettings (PatternSettings)>& edit);
    void layOutTopRow (juce::Rectangle<int> row);
    void layOutSteps (juce::Rectangle<int> grid);

    /** The playing step while the pattern runs, else -1. */
    int playingStep() const noexcept;
    /** The page the playing step is on, or -1. */
    int playingPage() const noexcept;
    StripState currentStripState() const noexcept;
    juce::Rectangle<int> highlightArea (int column) const;
    juce::Rectangle<int> pageButtonsArea() const;

    void paintOverviewStrip (juce::Graphics&);

    juce::AudioProcessorValueTreeState& parameters;
    const PublishedValues& published;

    // Declared before the controls that use them, so that they are destroyed after.
    LedButtonLookAndFeel ledLook;
    LockButtonLookAndFeel lockLook;

    std::array<std::unique_ptr<StepColumn>, ParamId::numSteps> steps;
    std::array<juce::TextButton, numPages> pageButtons;

    juce::ToggleButton runButton { "Run" }, syncButton { "Sync" }, lockButton { "Lock" };
    juce::TextButton flatsButton { "b/#" };
    juce::TextButton patternButton { "Pattern" };
    MidiDragHandle midiHandle;
    std::optional<PatternOperations::Page> copiedPage;
    std::function<bool()> midiOutputIsOn;
    std::function<void (bool)> setMidiOutputOn;
    juce::ComboBox rateBox;
    FineDragSlider tempoSlider, swingSlider, lengthSlider;
    CaptionLabel rateCaption, tempoCaption, swingCaption, lengthCaption;

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    std::unique_ptr<ButtonAttachment> runAttachment, syncAttachment, lockAttachment, flatsAttachment;
    std::unique_ptr<ComboBoxAttachment> rateAttachment;
    std::unique_ptr<SliderAttachment> tempoAttachment, swingAttachment, lengthAttachment;

    const std::atomic<float>* useFlats;

    int currentPage = 0;
    int highlightedColumn = -1;
    int dotPage = -1;
    StripState drawnStrip;
    juce::Rectangle<int> stripArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerComponent)
};
