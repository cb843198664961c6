/*
 * Builds the randomizer row: caption labels, a genre box filled from the processor's genre table,
 * a mode box, the Randomize button and three key-override controls bound to parameters. The genre
 * and mode boxes mirror the processor's editor selections both ways. A user choice is written back
 * at once through rememberBoxes. A timer polls the selections' version so that a change made
 * elsewhere, such as a state restore, is shown again by showSelections. Randomize stores the boxes
 * first, then reads the selections back and passes them to the processor.
 */
#include "editor/RandomizerBar.h"

#include "editor/controls/PanelControls.h"
#include "editor/controls/RowLayout.h"
#include "editor/controls/UiTiming.h"
#include "editor/look/Palette.h"
#include "params/ParamIds.h"

namespace
{
    // Widths and gaps of the row, left to right, in design pixels.
    constexpr int randomizeLabelWidth = 80, genreLabelWidth = 44, randomGenreWidth = 120, modeWidth = 90, randomButtonWidth = 90;
    constexpr int keyToggleWidth = 44, keyRootWidth = 64, keyScaleWidth = 170;
    constexpr int randomSmallGap = 3, randomBoxGap = 6, randomGroupGap = 12;

    // The mode box's entries, by item ID.
    constexpr int melodyId = 1, rhythmId = 2, bothId = 3;

    int modeToId (RandomizeMode mode) noexcept
    {
        return mode == RandomizeMode::melody ? melodyId : (mode == RandomizeMode::rhythm ? rhythmId : bothId);
    }

    // Any ID other than melodyId or rhythmId, including 0 when nothing is selected, reads as both.
    RandomizeMode idToMode (int id) noexcept
    {
        return id == melodyId ? RandomizeMode::melody : (id == rhythmId ? RandomizeMode::rhythm : RandomizeMode::both);
    }
}

RandomizerBar::RandomizerBar (EditorInterface& processorToUse)
    : processor (processorToUse)
{
    for (auto [label, text] : { std::pair { &randomizeLabel, "Randomize" }, std::pair { &genreLabel, "Genre" } })
    {
        label->setText (text, juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, Palette::cream);
        addAndMakeVisible (label);
    }

    const auto& genres = processor.getGenreTable();
    // Genre i of the table gets item ID i + 1, because a ComboBox keeps ID 0 for no selection;
    // showSelections and rememberBoxes undo that offset.
    for (size_t i = 0; i < genres.size(); ++i)
        genreBox.addItem (genres[i].name, (int) i + 1);
    addAndMakeVisible (genreBox);

    modeBox.addItem ("Melody", melodyId);
    modeBox.addItem ("Rhythm", rhythmId);
    modeBox.addItem ("Both", bothId);
    addAndMakeVisible (modeBox);

    // Uses dontSendNotification, so showing the stored selections never writes them back through
    // rememberBoxes.
    showSelections();
    genreBox.onChange = [this] { rememberBoxes(); };
    modeBox.onChange = [this] { rememberBoxes(); };
    startTimer (UiTiming::settingsMs);

    randomizeButton.setTooltip ("Randomize the pattern/sound toward the selected genre, skipping any Locked panels.");
    randomizeButton.onClick = [this] { randomize(); };
    addAndMakeVisible (randomizeButton);

    auto& state = processor.getParameterState();
    keyToggle.setTooltip ("When on, the Randomizer picks notes from your chosen key/scale instead of the genre's own.");
    keyAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, ParamId::keyOverrideEnabled, keyToggle);
    PanelControls::fillWithChoices (keyRootBox, state, ParamId::keyOverrideRoot);
    keyRootAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, ParamId::keyOverrideRoot, keyRootBox);
    PanelControls::fillWithChoices (keyScaleBox, state, ParamId::keyOverrideScale);
    keyScaleAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, ParamId::keyOverrideScale, keyScaleBox);

    addAndMakeVisible (keyToggle);
    addAndMakeVisible (keyRootBox);
    addAndMakeVisible (keyScaleBox);
}

void RandomizerBar::resized()
{
    using RowLayout::gap;
    // Items are placed left to right in this order, with the gap entries as spacers; the widths
    // and gaps add up to 732 design pixels (80+44+120+6+90+6+90+12+44+3+64+3+170).
    RowLayout::place (getLocalBounds(), {
        { &randomizeLabel, randomizeLabelWidth }, { &genreLabel, genreLabelWidth }, { &genreBox, randomGenreWidth }, gap (randomBoxGap),
        { &modeBox, modeWidth }, gap (randomBoxGap), { &randomizeButton, randomButtonWidth }, gap (randomGroupGap),
        { &keyToggle, keyToggleWidth }, gap (randomSmallGap), { &keyRootBox, keyRootWidth }, gap (randomSmallGap),
        { &keyScaleBox, keyScaleWidth },
    });
}

void RandomizerBar::timerCallback()
{
    // A refresh happens only on a version change, so a box the user is working in is not reset on
    // every tick.
    if (processor.getEditorSelectionsVersion() != shownSelectionsVersion)
        showSelections();
}

void RandomizerBar::showSelections()
{
    // The version is taken before the selections are read, so a change landing between the two
    // reads is shown again on the next tick rather than missed.
    shownSelectionsVersion = processor.getEditorSelectionsVersion();
    const auto& selections = processor.getEditorSelections();
    // The stored index becomes an item ID clamped into 1..item count, with 1 as the upper bound
    // for an empty box; e.g. index 7 with five genres selects ID 5, and index -1 selects ID 1.
    genreBox.setSelectedId (juce::jlimit (1, juce::jmax (genreBox.getNumItems(), 1), selections.randomizerGenreIndex + 1),
                            juce::dontSendNotification);
    modeBox.setSelectedId (modeToId (selections.randomizerMode), juce::dontSendNotification);
}

// A choice in either box is kept with the state at once, not only when Randomize is pressed.
void RandomizerBar::rememberBoxes()
{
    // The whole selections struct is copied and only two fields are changed, so every other editor
    // selection passes through unchanged.
    auto selections = processor.getEditorSelections();
    selections.randomizerMode = idToMode (modeBox.getSelectedId());
    // ID 0 (no selection) becomes index 0 rather than -1.
    selections.randomizerGenreIndex = juce::jmax (0, genreBox.getSelectedId() - 1);
    processor.setEditorSelections (selections);
}

void RandomizerBar::randomize()
{
    // Makes the processor's selections match what the boxes show before they are read back for the
    // call.
    rememberBoxes();
    const auto& selections = processor.getEditorSelections();
    processor.randomize (selections.randomizerMode, 1.0f, selections.randomizerGenreIndex);
}
