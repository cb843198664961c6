#pragma once

#include "editor/AudioProblemNotice.h"
#include "editor/LevelTraceLook.h"

#include "editor/ControlContext.h"
#include "editor/LockButtonLookAndFeel.h"
#include "editor/ModulatableKnob.h"
#include "editor/OnboardingOverlay.h"
#include "editor/PresetBar.h"
#include "editor/RandomizerBar.h"
#include "editor/SkeuomorphicLookAndFeel.h"
#include "editor/ZoomableEditor.h"
#include "editor/panels/FilterPanel.h"
#include "editor/panels/LimiterMeterComponent.h"
#include "editor/panels/ModSourcePanel.h"
#include "editor/panels/OscillatorPanel.h"
#include "editor/panels/StepSequencerComponent.h"
#include "editor/panels/SubPanel.h"
#include "plugin/EditorInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// Everything the user sees of the instrument, at its one design size of
// 1320 x 974; the frame around it shows it at any scale. It places the panels,
// owns the header (presets, randomizer, scale, help, donate) and the MASTER
// section, remembers the window scale, and on the first run on a machine
// starts from the first factory preset and shows the getting-started card.
class KarvoAudioProcessorEditor : public ZoomableEditor::Content,
                                  public juce::DragAndDropContainer,
                                  public juce::Timer
{
public:
    /** Where the window scale is kept and whether this is the first run on the
        machine: the user's preferences file by default. */
    struct Preferences
    {
        std::function<bool()> isFirstRun;
        std::function<int()> loadScalePercent;
        std::function<void (int)> saveScalePercent;

        static Preferences ofThisUser();
    };

    explicit KarvoAudioProcessorEditor (EditorInterface& processor);

    /** An editor that shows these published values instead of the processor's
        own and keeps its scale where it is told: for pictures of a given
        moment, which must leave the user's preferences alone, and for tests. */
    KarvoAudioProcessorEditor (EditorInterface& processor, const PublishedValues& published, Preferences preferences);
    ~KarvoAudioProcessorEditor() override;

    static constexpr int designWidth = 1320, designHeight = 974;
    static constexpr int defaultScalePercent = 75;

    /** The page the Donate button opens, in the default browser. */
    static constexpr const char* donationPage = "https://vendrix.example/orven-q/donate";

    /** Opens a web page; the default browser unless a test puts its own here. */
    std::function<void (const juce::URL&)> openWebPage;

    //==============================================================================
    int getSavedScalePercent() override;
    int getDefaultScalePercent() override { return defaultScalePercent; }
    void scaleChanged (int percent, bool creationFinished) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the getting-started card over everything, replacing one already shown. */
    void showOnboarding();

    /** Ends a first run: the timer calls it once the window is on screen. */
    void shownToUser();

    OnboardingOverlay* getOnboardingOverlay() const noexcept { return overlay.get(); }
    PresetBar& getPresetBar() noexcept { return presetBar; }
    juce::ComboBox& getScaleBox() noexcept { return scaleBox; }
    int getPendingScalePercent() const noexcept { return pendingScalePercent; }

    // The MASTER display's state, for its tests.
    juce::Rectangle<int> getMasterDisplayBounds() const noexcept { return masterDisplayRect; }
    float getMasterLevel() const noexcept { return masterLevel; }
    float getMasterPhase() const noexcept { return masterPhase; }

    /** Every 33 ms: the MASTER display follows the output. */
    void timerCallback() override;

private:
    void buildMaster();
    void buildHeaderButtons();
    void runFirstStartIfNeeded();
    void layoutOscillators (juce::Rectangle<int> row);
    void layoutMaster (juce::Rectangle<int> row);
    void paintLogos (juce::Graphics&) const;
    void paintMaster (juce::Graphics&) const;

    SkeuomorphicLookAndFeel mainLookAndFeel;
    LockButtonLookAndFeel lockLookAndFeel;
    EditorInterface& processor;
    ControlContext context;
    Preferences preferences;
    juce::TooltipWindow tooltipWindow { this, 500 };

    OscillatorPanel osc1Panel, osc2Panel;
    SubPanel subPanel;

    juce::Rectangle<int> masterRect, masterDisplayRect, logoRect;
    bool firstRunPending = false;
    float masterLevel = 0.0f, masterPhase = 0.0f;
    LevelTraceLook shownMasterTrace; // what the display last showed: a silent one is not repainted

    juce::ToggleButton masterLock { "Lock" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> masterLockAttachment;
    std::array<std::unique_ptr<ModulatableKnob>, 5> masterKnobs;

    FilterPanel filterPanel;
    LimiterMeterComponent limiterPanel;
    ModSourcePanel modPanel;

    PresetBar presetBar;
    RandomizerBar randomizerBar;
    AudioProblemNotice audioProblem { [this] { return processor.getAudioProblem(); } };

    juce::ComboBox scaleBox;
    int pendingScalePercent = 0;
    juce::TextButton helpButton { "?" }, donateButton { "Donate" };
    std::unique_ptr<OnboardingOverlay> overlay;
    StepSequencerComponent stepPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KarvoAudioProcessorEditor)
};
