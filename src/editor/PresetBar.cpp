/*
 * Keeps the genre and preset boxes in step with the processor's editor selections and turns the
 * user's choices into processor calls. The constructor fills the genre box, wires every control,
 * shows the stored selections and starts a timer that refills the boxes whenever the selections'
 * version changes. refreshPresetList fills the preset box either from the custom library or from
 * the factory table, remembering for factory entries where each came from, and reselects the
 * last-applied preset by name; choosePreset and loadSelectedPreset apply one. Library and file
 * actions run through asynchronous dialogs and choosers whose callbacks are guarded with
 * SafePointer, and report failures through showRefusal.
 */
#include "editor/PresetBar.h"

#include "editor/controls/RowLayout.h"
#include "editor/controls/UiTiming.h"
#include "editor/look/Palette.h"
#include "state/AppFolders.h"
#include "state/PresetName.h"

namespace
{
    // Widths and gaps of the row, left to right, in design pixels.
    constexpr int labelWidth = 42, presetGenreWidth = 120, presetWidth = 150, arrowWidth = 24;
    constexpr int newWidth = 46, saveAsWidth = 58, renameWidth = 58, deleteWidth = 50, fileButtonWidth = 44;
    constexpr int presetSmallGap = 3, presetBoxGap = 4, presetGroupGap = 8;

    /** Position p (counted from 1) of the first entry whose text is name, or 0. */
    int positionOf (const juce::ComboBox& box, const juce::String& name)
    {
        // A linear scan with an exact text match, so only the first of several equal entries is
        // found.
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == name)
                return i + 1;
        return 0;
    }
}

PresetBar::PresetBar (EditorInterface& processorToUse)
    : processor (processorToUse)
{
    askToReplace = [this] (const juce::String& question, std::function<void()> replace)
    {
        askWithAlertWindow (question, std::move (replace));
    };
    showRefusal = [this] (const juce::String& title, const juce::String& reason)
    {
        // Non-blocking with an empty callback: the OK button only closes the message.
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::WarningIcon)
                                          .withTitle (title)
                                          .withMessage (reason)
                                          .withButton (TRANS ("OK"))
                                          .withAssociatedComponent (&dialogOwner()),
                                      [] (int) {});
    };

    presetLabel.setText ("Preset", juce::dontSendNotification);
    presetLabel.setColour (juce::Label::textColourId, Palette::cream);
    addAndMakeVisible (presetLabel);

    fillGenreBox();
    genreBox.setTooltip ("Pick a genre, or Custom Presets for your own saved patches.");
    genreBox.onChange = [this] { genreChanged(); };
    addAndMakeVisible (genreBox);

    presetBox.setTooltip ("Pick a preset within the selected genre.");
    // onChoice hands over an item ID, while choosePreset wants an index, hence the conversion.
    presetBox.onChoice = [this] (int itemId) { choosePreset (presetBox.indexOfItemId (itemId)); };
    presetBox.onChange = [this] { loadSelectedPreset(); };
    addAndMakeVisible (presetBox);

    previousButton.onClick = [this] { stepPreset (-1); };
    nextButton.onClick = [this] { stepPreset (1); };

    saveButton.setTooltip ("Save the full plugin state to a file anywhere you choose.");
    saveButton.onClick = [this] { chooseExportFile(); };
    loadButton.setTooltip ("Load plugin state from a .karvopreset file.");
    loadButton.onClick = [this] { chooseImportFile(); };

    newButton.setTooltip ("Start a blank patch (all parameters reset to default).");
    newButton.onClick = [this] { startBlankPatch(); };
    saveAsButton.setTooltip ("Save the current patch into your Custom Presets library, under a name you choose.");
    saveAsButton.onClick = [this]
    {
        showNameDialog ("Save Preset As", "My Preset", [this] (const juce::String& name) { saveAs (name); });
    };
    renameButton.setTooltip ("Rename the selected Custom Preset.");
    renameButton.onClick = [this]
    {
        // The same condition enableLibraryButtons uses: without a custom preset selected there is
        // nothing to rename.
        if (! isCustomGenre || presetBox.getSelectedId() <= 0)
            return;

        // Captured now, so the rename targets the preset selected when the dialog opened even if
        // the list changes before OK.
        const auto oldName = presetBox.getText();
        showNameDialog ("Rename Preset", oldName, [this, oldName] (const juce::String& newName) { rename (oldName, newName); });
    };
    deleteButton.setTooltip ("Delete the selected Custom Preset.");
    deleteButton.onClick = [this] { confirmDelete(); };

    for (auto* button : { &previousButton, &nextButton, &newButton, &saveAsButton, &renameButton, &deleteButton,
                          &saveButton, &loadButton })
        addAndMakeVisible (button);

    // The boxes show the stored selections before the first timer tick; the timer then only
    // watches for later changes.
    followSelections();
    startTimer (UiTiming::settingsMs);
}

PresetBar::~PresetBar() = default;

void PresetBar::resized()
{
    using RowLayout::gap;
    RowLayout::place (getLocalBounds(), {
        { &presetLabel, labelWidth }, { &genreBox, presetGenreWidth }, gap (presetBoxGap),
        { &presetBox, presetWidth }, gap (presetBoxGap), { &previousButton, arrowWidth }, { &nextButton, arrowWidth }, gap (presetGroupGap),
        { &newButton, newWidth }, gap (presetSmallGap), { &saveAsButton, saveAsWidth }, gap (presetSmallGap),
        { &renameButton, renameWidth }, gap (presetSmallGap), { &deleteButton, deleteWidth }, gap (presetGroupGap),
        { &saveButton, fileButtonWidth }, gap (presetSmallGap), { &loadButton, fileButtonWidth },
    });
}

//==============================================================================
void PresetBar::fillGenreBox()
{
    const auto& genres = processor.getGenreTable();
    int id = 1;
    // IDs follow the table position, and a genre with an empty name takes its ID without an item,
    // so an item's ID minus one is its genre's index in the table; the custom entry gets the table
    // size plus one.
    for (const auto& genre : genres)
    {
        if (genre.name.isNotEmpty())
            genreBox.addItem (genre.name, id);
        ++id;
    }
    genreBox.addItem (customGenreName, id);
}

// A stored index past the list shows the last entry, one below it the first.
void PresetBar::showSelectedGenre()
{
    const int stored = processor.getEditorSelections().presetGenreIndex + 1;
    genreBox.setSelectedId (juce::jlimit (1, genreBox.getNumItems(), stored), juce::dontSendNotification);
}

void PresetBar::timerCallback()
{
    // Only a version number is compared on each tick; the boxes are refilled only when it moved.
    if (processor.getEditorSelectionsVersion() != shownSelectionsVersion)
        followSelections();
}

// What the processor's selections say, after a restore, a load or any change
// the bar made itself.
void PresetBar::followSelections()
{
    // Recorded first, so the timer does not refill again for the state just shown.
    shownSelectionsVersion = processor.getEditorSelectionsVersion();
    showSelectedGenre();
    refreshPresetList();
}

int PresetBar::customGenreId() const noexcept
{
    // fillGenreBox always adds the custom entry last, so its ID is the last item's.
    return genreBox.getItemId (genreBox.getNumItems() - 1);
}

void PresetBar::rememberShownGenre()
{
    auto selections = processor.getEditorSelections();
    // The ID minus one, the inverse of what showSelectedGenre does with the stored index.
    selections.presetGenreIndex = genreBox.getSelectedId() - 1;
    processor.setEditorSelections (selections);
}

void PresetBar::genreChanged()
{
    // The genre is stored before the list is refilled, and switching genre applies the new genre's
    // first preset; a genre with no presets applies nothing.
    rememberShownGenre();
    refreshPresetList();
    if (presetBox.getNumItems() > 0)
        choosePreset (0);
}

void PresetBar::refreshPresetList()
{
    // Cleared without a notification: the list is refilled here, and whoever
    // refills it decides whether a preset is applied.
    presetBox.clear (juce::dontSendNotification);
    presetIndexMap.clear();
    isCustomGenre = genreBox.getText() == customGenreName;

    if (isCustomGenre)
    {
        // For custom presets the ID indexes nothing: loading goes by the displayed name.
        int id = 1;
        for (const auto& name : processor.listCustomPresets())
        {
            if (name.isNotEmpty())
                presetBox.addItem (name, id);
            ++id;
        }
    }
    else
    {
        const auto& presets = processor.getFactoryPresets();
        int id = 1;
        for (size_t i = 0; i < presets.size(); ++i)
        {
            if (presets[i].genre != genreBox.getText())
                continue;

            if (presets[i].name.isNotEmpty())
                presetBox.addItem (presets[i].name, id);
            // Pushed even for presets with an empty name, so map position ID - 1 always matches
            // the entry's ID. Example: genre X at table indices 0 and 2 gives items with IDs 1 and
            // 2 and a map of [0, 2]; ID 2 applies table entry 2.
            presetIndexMap.push_back ((int) i);
            ++id;
        }
    }

    const auto& selections = processor.getEditorSelections();
    // A custom name is looked up only in the custom list and a factory name only in a factory
    // genre, so a name shared by both kinds selects only the kind that was applied.
    const bool sameKind = (selections.currentPresetKind == PresetKind::custom) == isCustomGenre;
    const int position = sameKind && selections.currentPresetName.isNotEmpty() ? positionOf (presetBox, selections.currentPresetName) : 0;
    // Position 0, meaning not found or no name, becomes index -1, which leaves nothing selected.
    presetBox.setSelectedItemIndex (position - 1, juce::dontSendNotification);
    enableLibraryButtons();
}

// Rename and Delete act on the custom preset selected, and only then can be pressed.
void PresetBar::enableLibraryButtons()
{
    const bool customSelected = isCustomGenre && presetBox.getSelectedId() > 0;
    renameButton.setEnabled (customSelected);
    deleteButton.setEnabled (customSelected);
}

void PresetBar::choosePreset (int itemIndex)
{
    // Selected without a notification and then applied explicitly, so the preset is applied
    // exactly once, even when the index is already the one selected.
    presetBox.setSelectedItemIndex (itemIndex, juce::dontSendNotification);
    loadSelectedPreset();
}

void PresetBar::loadSelectedPreset()
{
    // Updated before the early return, so a cleared selection also disables Rename and Delete.
    enableLibraryButtons();
    const int id = presetBox.getSelectedId();
    if (id < 1)
        return;

    if (isCustomGenre)
    {
        // The failure message, if any, goes to the user; success shows nothing.
        showRefusalIn ("Load Preset", processor.loadCustomPreset (presetBox.getText()));
        return;
    }

    const auto& presets = processor.getFactoryPresets();
    // Both the map position and the table index are bounds-checked, so an ID that points past
    // either applies nothing.
    const auto position = (size_t) (id - 1);
    if (position < presetIndexMap.size())
    {
        const int index = presetIndexMap[position];
        if (index >= 0 && (size_t) index < presets.size())
            processor.applyPatch (presets[(size_t) index]);
    }
}

void PresetBar::stepPreset (int delta)
{
    const int count = presetBox.getNumItems();
    if (count == 0)
        return;

    // With nothing selected, "<" goes to the last entry and ">" to the second,
    // as if the first were selected.
    const int current = presetBox.getSelectedItemIndex();
    const int position = current >= 0 ? current + delta : delta;
    // The double modulo wraps negatives too: with 5 entries and entry 0 selected, "<" gives ((-1 %
    // 5) + 5) % 5 = 4, the last entry.
    choosePreset (((position % count) + count) % count);
}

//==============================================================================
// Shows the custom library in the genre box without applying any of its presets.
void PresetBar::showCustomLibrary()
{
    // No notification, so genreChanged does not run and apply the library's first preset.
    genreBox.setSelectedId (customGenreId(), juce::dontSendNotification);
    rememberShownGenre();
    refreshPresetList();
}

void PresetBar::startBlankPatch()
{
    processor.resetToBlankPatch();
    showCustomLibrary();
    // refreshPresetList may have selected a custom preset by its stored name; the blank patch is
    // none of them, so the selection is cleared.
    presetBox.setSelectedId (0, juce::dontSendNotification);
}

void PresetBar::saveAs (const juce::String& typedName)
{
    // Trimmed before the empty check, so a name of only spaces does nothing.
    const auto name = typedName.trim();
    if (name.isEmpty())
        return;

    // No name is ignored, so any existing preset with this name leads to the question; the pointer
    // guards against the bar being gone when an asynchronous answer arrives.
    askBeforeReplacing (name, {}, [safeThis = SafePointer<PresetBar> (this), name]
    {
        if (safeThis != nullptr)
            safeThis->writeCustomPreset (name);
    });
}

void PresetBar::writeCustomPreset (const juce::String& name)
{
    if (const auto saved = processor.saveCustomPreset (name); saved.failed())
    {
        showRefusalIn ("Save Preset As", saved);
        return;
    }

    // Shows the library, where refreshPresetList selects the preset the selections name.
    showCustomLibrary();
}

void PresetBar::rename (const juce::String& oldName, const juce::String& typedName)
{
    const auto newName = typedName.trim();
    if (newName.isEmpty())
        return;

    // The old name is ignored, so a new name that finds the preset itself does not ask to replace
    // it.
    askBeforeReplacing (newName, oldName, [safeThis = SafePointer<PresetBar> (this), oldName, newName]
    {
        if (safeThis != nullptr)
            safeThis->renameCustomPreset (oldName, newName);
    });
}

// Calls act at once when no other preset than ignoredName has the name, else
// only when the user agrees to replace that preset.
void PresetBar::askBeforeReplacing (const juce::String& name, const juce::String& ignoredName, std::function<void()> act)
{
    // Empty when no preset has the name; otherwise the stored name, which the question quotes as
    // the library spells it.
    const auto existing = processor.findSameCustomPreset (name);
    if (existing.isEmpty() || (ignoredName.isNotEmpty() && PresetName::isSameName (existing, ignoredName)))
        act();
    else
        askToReplace ("A preset named \"" + existing + "\" exists. Replace it?", std::move (act));
}

void PresetBar::renameCustomPreset (const juce::String& oldName, const juce::String& newName)
{
    if (const auto renamed = processor.renameCustomPreset (oldName, newName); renamed.failed())
    {
        showRefusalIn ("Rename Preset", renamed);
        return;
    }

    // The renamed preset is what the list shows selected; the sound stays as it is.
    refreshPresetList();
    // The lookup returns the library's own spelling, which positionOf needs because it compares
    // text exactly.
    if (const int position = positionOf (presetBox, processor.findSameCustomPreset (newName)); position > 0)
        presetBox.setSelectedItemIndex (position - 1, juce::dontSendNotification);
    enableLibraryButtons();
}

void PresetBar::deletePreset (const juce::String& name)
{
    // The list is refilled and its first entry applied even when the delete was refused.
    showRefusalIn ("Delete Preset", processor.deleteCustomPreset (name));
    genreChanged();
}

void PresetBar::confirmDelete()
{
    if (! isCustomGenre || presetBox.getSelectedId() <= 0)
        return;

    // Captured when the question is asked, so the preset named in the message is the one deleted.
    const auto name = presetBox.getText();
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Delete Preset")
                             .withMessage ("Delete \"" + name + "\"? This can't be undone.")
                             .withButton (TRANS ("OK"))
                             .withButton (TRANS ("Cancel"))
                             .withAssociatedComponent (&dialogOwner());

    juce::AlertWindow::showAsync (options, [safeThis = SafePointer<PresetBar> (this), name] (int result)
    {
        // 1 is the OK button; Cancel or a bar that no longer exists deletes nothing.
        if (safeThis != nullptr && result == 1)
            safeThis->deletePreset (name);
    });
}

// The dialogs are centred on the whole editor, not on the narrow bar, so that
// none sticks out of the window.
juce::Component& PresetBar::dialogOwner()
{
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;
    // Outside an editor the bar itself owns the dialogs.
    return *this;
}

// A name the library would refuse opens the dialog again with the typed
// text and the reason, so the user sees why and can correct it.
void PresetBar::showNameDialog (const juce::String& title, const juce::String& initialText,
                                std::function<void (const juce::String&)> accept, const juce::String& whyRefused)
{
    // The dialog is owned here, so opening another one destroys any previous dialog.
    nameDialog = std::make_unique<juce::AlertWindow> (title, juce::String(), juce::MessageBoxIconType::NoIcon, &dialogOwner());
    if (whyRefused.isNotEmpty())
        nameDialog->addTextBlock (whyRefused);
    nameDialog->addTextEditor ("name", initialText, "Name:");
    nameDialog->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    nameDialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    nameDialog->setLookAndFeel (&getLookAndFeel());

    auto onClose = [safeThis = SafePointer<PresetBar> (this), title, accept = std::move (accept)] (int result)
    {
        // The host may have closed the editor while the dialog was open.
        if (safeThis == nullptr)
            return;

        // Read before the reset, which destroys the dialog and its text editor; the reset comes
        // first so that a reopened dialog is not destroyed with it.
        const auto typed = safeThis->nameDialog->getTextEditorContents ("name");
        safeThis->nameDialog.reset();
        if (result != 1)
            return;

        // Only a non-blank name is checked; a blank one reaches accept, which ignores it. The
        // dialog reopens with the untrimmed typed text.
        if (const auto rule = PresetName::check (typed.trim()); typed.trim().isNotEmpty() && rule.failed())
            safeThis->showNameDialog (title, typed, accept, rule.getErrorMessage());
        else
            accept (typed);
    };

    // The third argument keeps the modal manager from deleting the dialog, which nameDialog owns.
    nameDialog->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onClose)), false);

    // Typing replaces the proposed name at once.
    if (auto* editor = nameDialog->getTextEditor ("name"))
    {
        editor->grabKeyboardFocus();
        editor->selectAll();
    }
}

//==============================================================================
void PresetBar::chooseExportFile()
{
    // The chooser is not asked to warn about overwriting: the extension may
    // still change the file, so exportTo asks about the file really written.
    launchChooser ("Save preset", juce::FileBrowserComponent::saveMode, &PresetBar::exportTo);
}

void PresetBar::chooseImportFile()
{
    launchChooser ("Load preset", juce::FileBrowserComponent::openMode, &PresetBar::importFrom);
}

void PresetBar::launchChooser (const juce::String& title, int mode, void (PresetBar::*onChosen) (const juce::File&))
{
    // Kept in a member so the chooser outlives this call while it is open; it starts in the user's
    // documents folder and filters by the preset extension.
    fileChooser = std::make_unique<juce::FileChooser> (title, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                                       "*" + juce::String (AppFolders::presetExtension), true);
    // canSelectFiles is added to either mode, and an empty result, a cancelled chooser, calls
    // nothing; the member pointer lets export and import share this launcher.
    fileChooser->launchAsync (mode | juce::FileBrowserComponent::canSelectFiles,
                              [safeThis = SafePointer<PresetBar> (this), onChosen] (const juce::FileChooser& chooser)
                              {
                                  // The host may have closed the editor while the chooser was open.
                                  if (safeThis != nullptr && chooser.getResult() != juce::File())
                                      ((*safeThis).*onChosen) (chooser.getResult());
                              });
}

juce::File PresetBar::exportTarget (const juce::File& chosenFile)
{
    // withFileExtension replaces any other extension, so a file chosen as "bass.txt" is written
    // with the preset extension in place of ".txt".
    return chosenFile.hasFileExtension (AppFolders::presetExtension)
               ? chosenFile
               : chosenFile.withFileExtension (AppFolders::presetExtension);
}

void PresetBar::exportTo (const juce::File& chosenFile)
{
    const auto file = exportTarget (chosenFile);

    // Only a file that already exists leads to the question.
    if (! file.exists())
    {
        writeState (file);
        return;
    }

    // The answer may come later, after the bar is gone, hence the guard.
    askToReplace (file.getFileName() + " already exists. Do you want to replace it?", [safeThis = SafePointer<PresetBar> (this), file]
    {
        if (safeThis != nullptr)
            safeThis->writeState (file);
    });
}

void PresetBar::askWithAlertWindow (const juce::String& question, std::function<void()> replace)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Replace preset")
                             .withMessage (question)
                             .withButton (TRANS ("Yes"))
                             .withButton (TRANS ("No"))
                             .withAssociatedComponent (&dialogOwner());

    juce::AlertWindow::showAsync (options, [replace = std::move (replace)] (int result)
    {
        // 1 is the Yes button; No does nothing.
        if (result == 1)
            replace();
    });
}

void PresetBar::writeState (const juce::File& file)
{
    // The processor's reason is wrapped with the full path, so the user sees which file failed.
    if (const auto saved = processor.saveStateToFile (file); saved.failed())
        showRefusalIn ("Save preset", juce::Result::fail (file.getFullPathName() + " cannot be written: " + saved.getErrorMessage() + "."));
}

void PresetBar::importFrom (const juce::File& file)
{
    if (const auto loaded = processor.loadStateFromFile (file); loaded.failed())
        showRefusalIn ("Load preset", juce::Result::fail (file.getFullPathName() + " cannot be loaded: " + loaded.getErrorMessage() + "."));
    // Called whether or not the load worked, because a load may change the selections the boxes
    // show.
    followSelections();
}

void PresetBar::showRefusalIn (const juce::String& title, const juce::Result& result)
{
    // A successful result shows nothing, and nothing is shown when showRefusal has been cleared.
    if (result.failed() && showRefusal != nullptr)
        showRefusal (title, result.getErrorMessage());
}
