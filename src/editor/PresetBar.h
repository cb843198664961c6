#pragma once

#include "editor/controls/CaptionLabel.h"
#include "editor/controls/ReselectableComboBox.h"
#include "plugin/EditorInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The header's preset row: a genre box over the factory presets and the
// user's own library, the preset box with its arrows, and the library and
// file buttons. It shows the preset last applied, as the processor's editor
// selections (kept in the state) name it, and follows them when a restore,
// a load or a reopened window changes them: where no preset was applied
// (a blank patch, a loaded file) the preset box shows none.
class PresetBar : public juce::Component,
                  private juce::Timer
{
public:
    explicit PresetBar (EditorInterface& processor);
    ~PresetBar() override;

    void resized() override;

    /** The custom library entry of the genre box, after the genres. */
    static constexpr const char* customGenreName = "Custom Presets";

    /** Fills the preset box for the genre shown and selects the preset last
        applied when it is listed there (else none), without applying anything. */
    void refreshPresetList();

    /** Applies the preset selected in the preset box. */
    void loadSelectedPreset();

    /** Selects the entry at an index of the preset box and applies it, also
        when it is the one already selected: what a choice in the box does. */
    void choosePreset (int itemIndex);

    /** Selects and applies the previous (-1) or next (+1) preset, wrapping at both ends. */
    void stepPreset (int delta);

    /** "New": every parameter to its default; the custom library shown, no preset selected. */
    void startBlankPatch();

    /** Saves the current patch under the typed name, trimmed, and shows it selected;
        a blank name does nothing. Asks first when another preset has the name
        (see PresetName::isSameName), and does nothing unless told to replace it. */
    void saveAs (const juce::String& typedName);

    /** Renames a custom preset to the typed name, trimmed, and keeps it selected,
        applying nothing; a blank name does nothing. Asks first when another
        preset has the name, and does nothing unless told to replace it. */
    void rename (const juce::String& oldName, const juce::String& typedName);

    /** Deletes a custom preset, refills the list and applies the entry then selected. */
    void deletePreset (const juce::String& name);

    /** Writes the state to a file chosen by the user, as a ".karvopreset"; asks before
        replacing a file that exists. */
    void exportTo (const juce::File& chosenFile);

    /** The file an export really writes: the chosen one with the preset extension. */
    static juce::File exportTarget (const juce::File& chosenFile);

    /** Asks whether an existing file or preset may be replaced and calls
        replace if so; question says which. An alert window by default; tests
        put their own answer here. */
    std::function<void (const juce::String& question, std::function<void()> replace)> askToReplace;

    /** Tells the user why a library or file action was refused. An alert
        window by default; tests put their own here. */
    std::function<void (const juce::String& title, const juce::String& reason)> showRefusal;

    /** Loads a state file chosen by the user; the preset box then names no preset. */
    void importFrom (const juce::File& file);

    /** The Save As or Rename dialog while it is open, else nullptr. */
    juce::AlertWindow* getNameDialog() const noexcept { return nameDialog.get(); }

    // The controls, for the editor's layout checks and for tests.
    juce::ComboBox& getGenreBox() noexcept { return genreBox; }
    juce::ComboBox& getPresetBox() noexcept { return presetBox; }
    juce::Button& getRenameButton() noexcept { return renameButton; }
    juce::Button& getDeleteButton() noexcept { return deleteButton; }

private:
    void timerCallback() override;
    void followSelections();
    void showSelectedGenre();
    void enableLibraryButtons();
    void askBeforeReplacing (const juce::String& existingName, const juce::String& ignoredName, std::function<void()> act);
    void writeCustomPreset (const juce::String& name);
    void renameCustomPreset (const juce::String& oldName, const juce::String& newName);
    juce::Component& dialogOwner();
    void fillGenreBox();
    void rememberShownGenre();
    void genreChanged();
    void showCustomLibrary();
    int customGenreId() const noexcept;
    void showNameDialog (const juce::String& title, const juce::String& initialText,
                         std::function<void (const juce::String&)> accept, const juce::String& whyRefused = {});
    void confirmDelete();
    void chooseExportFile();
    void chooseImportFile();
    void launchChooser (const juce::String& title, int mode, void (PresetBar::*onChosen) (const juce::File&));
    void writeState (const juce::File& file);
    void askWithAlertWindow (const juce::String& question, std::function<void()> replace);
    void showRefusalIn (const juce::String& title, const juce::Result& result);

    EditorInterface& processor;

    CaptionLabel presetLabel;
    juce::ComboBox genreBox;
    ReselectableComboBox presetBox;
    juce::TextButton previousButton { "<" }, nextButton { ">" };
    juce::TextButton newButton { "New" }, saveAsButton { "Save As" }, renameButton { "Rename" }, deleteButton { "Delete" };
    juce::TextButton saveButton { "Save" }, loadButton { "Load" };

    /** For each entry of the preset box while a factory genre is shown, its index in the factory preset table. */
    std::vector<int> presetIndexMap;
    bool isCustomGenre = false;
    juce::uint32 shownSelectionsVersion = 0;

    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<juce::AlertWindow> nameDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
