#pragma once

#include "editor/AudioProblemNotice.h"
#include "editor/controls/ControlContext.h"
#include "editor/OnboardingOverlay.h"
#include "editor/PresetBar.h"
#include "editor/RandomizerBar.h"
#include "editor/UndoButtons.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/ZoomableEditor.h"
#include "editor/look/StaticBackdrop.h"
#include "editor/panels/FilterPanel.h"
#include "editor/panels/LimiterMeterComponent.h"
#include "editor/panels/MasterPanel.h"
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
#include <vector>

// Everything the user sees of the instrument, at its one design size of
// 1320 x 974; the frame around it shows it at any scale. It places the panels,
// owns the header (presets, randomizer, scale, help, donate), remembers the
// window scale, and on the first run on a machine starts from the first
// factory preset and shows the getting-started card.
class KarvoAudioProcessorEditor : public ZoomableEditor::Content,
                                  public juce::DragAndDropContainer,
                                  public BackdropCache,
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

    /** Undo and redo from the keyboard, wherever the focus is in the editor. */
    bool keyPressed (const juce::KeyPress&) override;

    /** The window's backdrop and every backdrop shown inside it (panels, screens, knob
        tracks, captions) are painted once per scale into one picture, drawn from there
        until the layout, what is shown or a backdrop's look changes. Off, each paint
        draws them anew: for the benchmark's comparison and the tests. */
    void setBackdropCaching (bool shouldCache);
    void invalidateBackdrops() override;

    /** Shows the getting-started card over everything, replacing one already shown. */
    void showOnboarding();

    /** Ends a first run: the timer calls it once the window is on screen. */
    void shownToUser();

    OnboardingOverlay* getOnboardingOverlay() const noexcept { return overlay.get(); }
    PresetBar& getPresetBar() noexcept { return presetBar; }
    UndoButtons& getUndoButtons() noexcept { return undoButtons; }
    juce::ComboBox& getScaleBox() noexcept { return scaleBox; }
    int getPendingScalePercent() const noexcept { return pendingScalePercent; }

    MasterPanel& getMasterPanel() noexcept { return masterPanel; }

    /** Ends a first run once the window is on screen. */
    void timerCallback() override;

private:
    void buildHeaderButtons();
    void runFirstStartIfNeeded();
    void layoutOscillators (juce::Rectangle<int> row);
    void paintLogos (juce::Graphics&) const;
    void paintBackdrops (juce::Graphics&);

    // A backdrop in the layer: where it is painted, in editor coordinates, and
    // what of its component changes the picture without a word from it.
    struct ShownBackdrop
    {
        StaticBackdrop* backdrop = nullptr;
        juce::Point<int> origin;
        juce::Rectangle<int> clip;
        bool enabled = true;

        bool operator== (const ShownBackdrop& other) const
        {
            return backdrop == other.backdrop && origin == other.origin && clip == other.clip && enabled == other.enabled;
        }
        bool operator!= (const ShownBackdrop& other) const { return ! operator== (other); }
    };
    static void collectShownBackdrops (juce::Component& parent, juce::Point<int> origin, juce::Rectangle<int> clip,
                                       std::vector<ShownBackdrop>& shown);
    static void clearBackdropCachedFlags (juce::Component& parent);

    SkeuomorphicLookAndFeel mainLookAndFeel;
    EditorInterface& processor;
    ControlContext context;
    Preferences preferences;
    juce::TooltipWindow tooltipWindow { this, 500 };

    OscillatorPanel osc1Panel, osc2Panel;
    SubPanel subPanel;

    juce::Rectangle<int> logoRect;
    bool firstRunPending = false;
    bool focusTaken = false;

    bool cachingBackdrops = true;
    juce::Image backdropLayer;   // at backdropScale physical pixels per design pixel
    float backdropScale = 0.0f;
    std::vector<ShownBackdrop> layerBackdrops;   // what the layer holds
    std::vector<ShownBackdrop> shownBackdrops;   // what shows now; kept to spare each paint an allocation

    MasterPanel masterPanel;
    FilterPanel filterPanel;
    LimiterMeterComponent limiterPanel;
    ModSourcePanel modPanel;

    PresetBar presetBar;
    UndoButtons undoButtons;
    RandomizerBar randomizerBar;
    AudioProblemNotice audioProblem { [this] { return processor.getAudioProblem(); } };

    juce::ComboBox scaleBox;
    int pendingScalePercent = 0;
    juce::TextButton helpButton { "?" }, donateButton { "Donate" };
    std::unique_ptr<OnboardingOverlay> overlay;
    StepSequencerComponent stepPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KarvoAudioProcessorEditor)
};
