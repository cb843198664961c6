/*
 * Drives the preset bar through the calls that user actions make: stepping, choosing, genre
 * changes, Save As, rename, delete, import and export. It runs on a real processor whose custom
 * presets live under a temporary home folder. The fixture saves custom presets told apart by
 * volume and finds factory presets by genre and position. Tests check the boxes, the processor's
 * stored editor selections, the files on disk and the parameter changes a host hears. Dialogs are
 * replaced through askToReplace and showRefusal, so questions can be recorded, answered or
 * answered late; asynchronous updates are waited for by pumping messages.
 */
#include "ProcessorHarness.h"
#include "StateTestSupport.h"
#include "editor/PresetBar.h"
#include "state/AppFolders.h"
#include "params/ParamIds.h"
#include "unit/support/MessagePump.h"

// The header's preset row driven as a user drives it, on a real processor
// with its custom library in a temporary home folder.

using namespace ProcessorHarness;

namespace
{
    /** Counts the parameter changes a host is told about: one preset applied
        once is as many changes as the preset names. */
    struct HostNotifications : juce::AudioProcessorListener
    {
        // Counts audioProcessorParameterChanged calls, so one application of a preset naming N
        // parameters gives N.
        int count = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    // The temporary home holds the custom presets folder, which the tests rely on being empty at
    // the start.
    struct PresetBarTest : StateTestSupport::TemporaryHome
    {
        KarvoAudioProcessor processor;

        /** Saves a custom preset whose volume tells it apart, then restores the patch. */
        void saveCustomPreset (const juce::String& name, float volume)
        {
            // The previous volume is put back, so only the stored preset carries the
            // distinguishing volume.
            const auto before = plain (processor, ParamId::volume);
            setPlain (processor, ParamId::volume, volume);
            ASSERT_TRUE (processor.saveCustomPreset (name));
            setPlain (processor, ParamId::volume, before);
        }

        std::unique_ptr<PresetBar> openBar()
        {
            auto bar = std::make_unique<PresetBar> (processor);
            bar->setBounds (0, 0, 696, 28);
            return bar;
        }

        int factoryCount (const juce::String& genre)
        {
            int count = 0;
            for (const auto& preset : processor.getFactoryPresets())
                count += preset.genre == genre ? 1 : 0;
            return count;
        }

        const FactoryPreset& factoryPreset (const juce::String& genre, int position)
        {
            // position counts down only on presets of the genre, giving the zero-based position-th
            // one in table order; past the end it throws.
            for (const auto& preset : processor.getFactoryPresets())
                if (preset.genre == genre && position-- == 0)
                    return preset;
            throw std::runtime_error ("no such preset");
        }

        bool holdsDefaults()
        {
            // Normalised values are compared exactly with each default, so any value left over
            // from a preset counts.
            for (auto* parameter : processor.getParameters())
                if (parameter->getValue() != parameter->getDefaultValue())
                    return false;
            return true;
        }
    };
}

TEST_F (PresetBarTest, OpensOnTheStoredGenreClampedIntoTheList)
{
    const auto& genres = processor.getGenreTable();
    struct Case { int storedIndex; juce::String expected; };
    // An index past the genres lands on the custom library entry, and a negative one lands on the
    // first genre. The box has one entry per genre plus the library.
    const Case cases[] = { { 2, genres[2].name }, { 7, PresetBar::customGenreName }, { -3, genres[0].name } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.storedIndex);
        changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = c.storedIndex; });
        auto bar = openBar();
        EXPECT_EQ (bar->getGenreBox().getText(), c.expected);
        EXPECT_EQ (bar->getGenreBox().getNumItems(), (int) genres.size() + 1);
    }
}

TEST_F (PresetBarTest, OpensOnTheCurrentPresetOnlyWhenItIsOfTheShownKind)
{
    const auto& genre = processor.getGenreTable()[1].name;
    // Stores a selection naming the third preset of genre 1, with the given kind, before any bar
    // opens.
    const auto select = [&] (PresetKind kind)
    {
        changeSelections (processor, [&] (EditorSelections& selections)
        {
            selections.presetGenreIndex = 1;
            selections.currentPresetName = factoryPreset (genre, 2).name;
            selections.currentPresetKind = kind;
        });
    };

    select (PresetKind::factory);
    EXPECT_EQ (openBar()->getPresetBox().getSelectedItemIndex(), 2);

    select (PresetKind::custom);
    // A custom kind does not match the factory genre shown, so nothing is selected.
    EXPECT_EQ (openBar()->getPresetBox().getSelectedItemIndex(), -1);
}

TEST_F (PresetBarTest, ArrowsWrapAtBothEndsAndApplyWhatTheySelect)
{
    const auto& genre = processor.getGenreTable()[0].name;
    const int count = factoryCount (genre);
    auto bar = openBar();
    auto& box = bar->getPresetBox();

    // Nothing is selected at first, so stepping back lands on the last entry and applies it, as
    // the stored name and the cutoff show.
    bar->stepPreset (-1);
    EXPECT_EQ (box.getSelectedItemIndex(), count - 1);
    EXPECT_EQ (processor.getEditorSelections().currentPresetName, factoryPreset (genre, count - 1).name);
    EXPECT_NEAR (plain (processor, ParamId::filterACutoff),
                 factoryPreset (genre, count - 1).params.at (ParamId::filterACutoff), 1.0f);

    // Stepping forward from the last entry wraps to index 0.
    bar->stepPreset (1);
    EXPECT_EQ (box.getSelectedItemIndex(), 0);

    // With nothing selected "<" goes to the last entry and ">" to the second.
    box.setSelectedId (0, juce::dontSendNotification);
    bar->stepPreset (1);
    EXPECT_EQ (box.getSelectedItemIndex(), 1);

    // An empty list does nothing.
    changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = (int) processor.getGenreTable().size(); });
    auto emptyLibrary = openBar();
    emptyLibrary->stepPreset (1);
    EXPECT_EQ (emptyLibrary->getPresetBox().getNumItems(), 0);
}

TEST_F (PresetBarTest, AGenreChangeAppliesItsPresetOnce)
{
    auto bar = openBar();
    HostNotifications host;
    processor.addListener (&host);

    // The synchronous notification runs the genre change at once; pumping afterwards lets any
    // queued repeat show in the count.
    bar->getGenreBox().setSelectedItemIndex (3, juce::sendNotificationSync);
    MessagePump::runPending();

    const auto& genre = processor.getGenreTable()[3].name;
    // A count equal to the number of parameters the first preset names means it was applied
    // exactly once.
    EXPECT_EQ (host.count, (int) factoryPreset (genre, 0).params.size());
    EXPECT_EQ (processor.getEditorSelections().presetGenreIndex, 3);
    processor.removeListener (&host);
}

TEST_F (PresetBarTest, NewLeavesTheBlankPatchWithTheLibraryShownAndNothingSelected)
{
    saveCustomPreset ("Loud", 0.1f);
    auto bar = openBar();
    // With nothing selected, stepping forward applies the second preset, so the patch leaves its
    // defaults.
    bar->stepPreset (1);
    ASSERT_FALSE (holdsDefaults());

    // The blank patch restores every default and switches the bar to the library, which lists the
    // one saved preset with none selected (id 0).
    bar->startBlankPatch();
    MessagePump::runPending();

    EXPECT_TRUE (holdsDefaults());
    EXPECT_EQ (bar->getGenreBox().getText(), PresetBar::customGenreName);
    EXPECT_EQ (bar->getPresetBox().getNumItems(), 1);
    EXPECT_EQ (bar->getPresetBox().getSelectedId(), 0);
}

TEST_F (PresetBarTest, SaveAsListsTheNewPresetSelectedAndAppliesNothingElse)
{
    saveCustomPreset ("Aaa", 0.1f);
    setPlain (processor, ParamId::volume, 0.55f);

    // Runs once from factory genre 0 and once from the library.
    for (const bool fromLibrary : { false, true })
    {
        SCOPED_TRACE (fromLibrary ? "from the library" : "from a factory genre");
        changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = fromLibrary ? (int) processor.getGenreTable().size() : 0; });
        auto bar = openBar();
        HostNotifications host;
        processor.addListener (&host);

        const juce::String name = fromLibrary ? "Bbb" : "Ccc";
        // Surrounding spaces are trimmed from the name used for the file and the list entry.
        bar->saveAs ("  " + name + "  ");
        MessagePump::runPending();

        EXPECT_TRUE (appFolder().getChildFile ("CustomPresets/" + name + ".karvopreset").existsAsFile());
        EXPECT_EQ (bar->getGenreBox().getText(), PresetBar::customGenreName);
        EXPECT_EQ (bar->getPresetBox().getText(), name);
        // Saving changes no parameter: the host hears nothing and the volume stays at 0.55.
        EXPECT_EQ (host.count, 0);
        EXPECT_EQ (plain (processor, ParamId::volume), 0.55f);
        processor.removeListener (&host);
    }

    auto bar = openBar();
    const auto listed = bar->getPresetBox().getNumItems();
    // A name of only spaces is ignored and adds no entry.
    bar->saveAs ("   ");
    EXPECT_EQ (bar->getPresetBox().getNumItems(), listed);
}

TEST_F (PresetBarTest, RenameKeepsTheRenamedPresetSelectedAndTheSoundAsItIs)
{
    saveCustomPreset ("Aaa", 0.1f);
    saveCustomPreset ("Bbb", 0.2f);
    changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = (int) processor.getGenreTable().size(); });
    auto bar = openBar();
    bar->choosePreset (1);   // "Bbb"
    setPlain (processor, ParamId::volume, 0.66f);   // an unsaved edit

    // The new name is trimmed, the old file is removed, and the unsaved volume edit is kept rather
    // than reloaded.
    bar->rename ("Bbb", " Zzz ");
    MessagePump::runPending();

    EXPECT_EQ (bar->getPresetBox().getText(), "Zzz");
    EXPECT_EQ (processor.getEditorSelections().currentPresetName, "Zzz");
    EXPECT_EQ (plain (processor, ParamId::volume), 0.66f);
    EXPECT_FALSE (appFolder().getChildFile ("CustomPresets/Bbb.karvopreset").exists());

    // A blank new name is ignored and the selection stays on Zzz.
    bar->rename ("Zzz", "  ");
    EXPECT_EQ (bar->getPresetBox().getText(), "Zzz");
}

TEST_F (PresetBarTest, DeleteRemovesTheFileRefillsTheListAndAppliesTheFirstEntry)
{
    saveCustomPreset ("Aaa", 0.1f);
    saveCustomPreset ("Bbb", 0.2f);
    changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = (int) processor.getGenreTable().size(); });
    auto bar = openBar();
    bar->choosePreset (1);   // "Bbb"

    // Deleting refills the list and applies its first entry, so the volume becomes Aaa's 0.1.
    bar->deletePreset ("Bbb");

    EXPECT_FALSE (appFolder().getChildFile ("CustomPresets/Bbb.karvopreset").exists());
    EXPECT_EQ (bar->getPresetBox().getNumItems(), 1);
    EXPECT_EQ (bar->getPresetBox().getText(), "Aaa");
    EXPECT_NEAR (plain (processor, ParamId::volume), 0.1f, 1.0e-6f);
}

TEST_F (PresetBarTest, ExportAsksAboutTheFileItReallyWrites)
{
    auto bar = openBar();
    const auto existing = home.getChildFile ("a.karvopreset");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    juce::StringArray asked;
    std::function<void()> replace;
    bar->askToReplace = [&] (const juce::String& question, std::function<void()> onReplace)
    {
        asked.add (question);
        replace = std::move (onReplace);
    };

    // The extension is replaced with .karvopreset, so the question names a.karvopreset, and that
    // file is left untouched until the answer.
    bar->exportTo (home.getChildFile ("a.txt"));
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0], "a.karvopreset already exists. Do you want to replace it?");
    EXPECT_EQ (existing.loadFileAsString(), "keep me");

    // Calling the held callback performs the write; the file then begins with the blob's magic.
    replace();
    EXPECT_TRUE (existing.loadFileAsString().startsWith ("VC2!"));

    // A new file is written without a question.
    bar->exportTo (home.getChildFile ("b"));
    // b.karvopreset did not exist, so no further question is added.
    EXPECT_EQ (asked.size(), 1);
    EXPECT_TRUE (home.getChildFile ("b.karvopreset").existsAsFile());
}

TEST_F (PresetBarTest, AnAnswerAfterTheWindowClosedDoesNothing)
{
    auto bar = openBar();
    const auto existing = home.getChildFile ("a.karvopreset");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    std::function<void()> replace;
    bar->askToReplace = [&] (const juce::String&, std::function<void()> onReplace) { replace = std::move (onReplace); };
    // Only the question is captured; the answer is held back.
    bar->exportTo (existing);
    ASSERT_TRUE (replace != nullptr);

    bar.reset();   // the host closes the editor while the question is open
    // The late answer runs after the bar is destroyed and must not write the file.
    replace();
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
}

TEST_F (PresetBarTest, ImportNamesNoPreset)
{
    auto bar = openBar();
    // Selects index 1, so the import has a named preset to clear.
    bar->stepPreset (1);
    ASSERT_EQ (bar->getPresetBox().getSelectedItemIndex(), 1);

    KarvoAudioProcessor other;
    setPlain (other, ParamId::volume, 0.12f);
    const auto file = home.getChildFile ("other.karvopreset");
    ASSERT_TRUE (other.saveStateToFile (file));

    // The file's values are applied, but no preset is selected and no current name remains
    // afterwards.
    bar->importFrom (file);
    EXPECT_NEAR (plain (processor, ParamId::volume), 0.12f, 1.0e-6f);
    EXPECT_EQ (bar->getPresetBox().getSelectedItemIndex(), -1);
    EXPECT_EQ (processor.getEditorSelections().currentPresetName, "");
}

TEST_F (PresetBarTest, RefusalsAreShownWithTheirReason)
{
    auto bar = openBar();
    juce::StringArray shown;
    bar->showRefusal = [&] (const juce::String& title, const juce::String& reason) { shown.add (title + ": " + reason); };

    const auto notAState = home.getChildFile ("notes.karvopreset");
    ASSERT_TRUE (notAState.replaceWithText ("these are notes, not a state"));
    const auto folder = AppFolders::getCustomPresetsFolder();
    ASSERT_TRUE (notAState.copyFileTo (folder.getChildFile ("Notes.karvopreset")));
    const auto before = plain (processor, ParamId::volume);

    // A 201-character name is refused as too long.
    bar->saveAs (juce::String::repeatedString ("x", 201));
    // A name with escaped bytes is refused with a reason naming U+202E.
    bar->saveAs (juce::String (juce::CharPointer_UTF8 ("Evil\xE2\x80\xAEgnp")));
    bar->importFrom (notAState);
    bar->getGenreBox().setText (PresetBar::customGenreName, juce::sendNotificationSync); // loads "Notes", the only entry

    // The four refusals come in order: the long name, the U+202E name, the import of a file that
    // is not a state, and loading the library's only entry, which holds the same text.
    ASSERT_EQ (shown.size(), 4) << shown.joinIntoString ("\n");
    EXPECT_TRUE (shown[0].startsWith ("Save Preset As: The name is too long"));
    EXPECT_TRUE (shown[1].contains ("U+202E"));
    EXPECT_TRUE (shown[2].startsWith ("Load preset: ") && shown[2].contains ("not a state"));
    EXPECT_TRUE (shown[3].startsWith ("Load Preset: \"Notes\" cannot be loaded: not a state"));
    // A refused load leaves that file in the library and the volume as before.
    EXPECT_EQ (processor.listCustomPresets().joinIntoString ("|"), "Notes");
    EXPECT_EQ (plain (processor, ParamId::volume), before);
}

TEST_F (PresetBarTest, SaveAsAndRenameAskBeforeReplacingAnotherPreset)
{
    struct Case
    {
        const char* name;
        bool rename;              // else Save As
        const char* typed;
        bool answer;              // what the user answers, if asked
        bool readOnly;            // the preset "Dup" cannot be written
        const char* question;     // empty: no question
        const char* presets;      // the library afterwards
        float dupVolume;          // the volume "Dup" holds afterwards (0.2 before)
        const char* refusal;
    };

    // Matching is case-insensitive and a replace keeps the existing name, so typing dUP asks about
    // Dup and writes over it. A Yes on a read-only target is refused. A rename answered Yes leaves
    // only Dup, holding Trim Me's 0.5, while a rename that only changes case asks nothing.
    const Case cases[] = {
        { "Save As over a preset, No", false, "Dup", false, false, "A preset named \"Dup\" exists. Replace it?", "Dup|Trim Me", 0.2f, "" },
        { "Save As over a preset, Yes", false, "Dup", true, false, "A preset named \"Dup\" exists. Replace it?", "Dup|Trim Me", 0.7f, "" },
        { "Save As in another case is the same name", false, "dUP", true, false, "A preset named \"Dup\" exists. Replace it?", "Dup|Trim Me", 0.7f, "" },
        { "Save As over a read-only preset", false, "Dup", true, true, "A preset named \"Dup\" exists. Replace it?", "Dup|Trim Me", 0.2f,
          "Save Preset As: \"Dup\" is read-only, so it was not replaced." },
        { "Save As under a new name asks nothing", false, "New One", true, false, "", "Dup|New One|Trim Me", 0.2f, "" },
        { "Rename onto a preset, No", true, "Dup", false, false, "A preset named \"Dup\" exists. Replace it?", "Dup|Trim Me", 0.2f, "" },
        { "Rename onto a preset, Yes", true, "DUP", true, false, "A preset named \"Dup\" exists. Replace it?", "Dup", 0.5f, "" },
        { "Rename onto a read-only preset", true, "Dup", true, true, "A preset named \"Dup\" exists. Replace it?", "Dup|Trim Me", 0.2f,
          "Rename Preset: \"Dup\" is read-only, so it was not replaced." },
        { "Rename to another case of its own name asks nothing", true, "trim me", true, false, "", "Dup|trim me", 0.2f, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from a library of Dup at 0.2 and Trim Me at 0.5, with Dup read-only
        // when the case asks.
        AppFolders::getCustomPresetsFolder().deleteRecursively();
        saveCustomPreset ("Dup", 0.2f);
        saveCustomPreset ("Trim Me", 0.5f);
        const auto dupFile = AppFolders::getCustomPresetFile ("Dup");
        dupFile.setReadOnly (c.readOnly);
        // Save As writes the live 0.7, so a replaced Dup reads 0.7.
        setPlain (processor, ParamId::volume, 0.7f);

        changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = (int) processor.getGenreTable().size(); });
        auto bar = openBar();
        juce::StringArray asked, refused;
        // Records each question and calls replace only when the case answers Yes, inside the same
        // call.
        bar->askToReplace = [&] (const juce::String& question, std::function<void()> replace)
        {
            asked.add (question);
            if (c.answer)
                replace();
        };
        bar->showRefusal = [&] (const juce::String& title, const juce::String& reason) { refused.add (title + ": " + reason); };

        if (c.rename)
            bar->rename ("Trim Me", c.typed);
        else
            bar->saveAs (c.typed);

        EXPECT_EQ (asked.joinIntoString ("\n"), juce::String (c.question));
        EXPECT_EQ (refused.joinIntoString ("\n"), juce::String (c.refusal));
        EXPECT_EQ (processor.listCustomPresets().joinIntoString ("|"), juce::String (c.presets));

        KarvoAudioProcessor reader;
        // A separate processor reads Dup back, so the file's content is checked rather than the
        // live patch.
        ASSERT_TRUE (reader.loadStateFromFile (dupFile));
        EXPECT_NEAR (plain (reader, ParamId::volume), c.dupVolume, 1.0e-6f);
        // Cleared so that each case begins with a writable Dup.
        dupFile.setReadOnly (false);
    }
}

TEST_F (PresetBarTest, TheBarNamesOnlyThePresetLastApplied)
{
    saveCustomPreset ("Mine", 0.3f);
    const auto& genres = processor.getGenreTable();
    const auto& peakTime = factoryPreset (genres[1].name, 2);

    struct Case
    {
        const char* name;
        std::function<void (KarvoAudioProcessor&)> before;   // on a fresh processor, before the bar opens
        const char* genre;
        const char* preset;        // empty: nothing selected
        bool libraryButtons;       // Rename and Delete enabled
    };

    // Rename and Delete are enabled only for a loaded custom preset. After New the library is
    // shown with nothing named. A file loaded after a factory preset keeps that preset's genre but
    // names no preset.
    const Case cases[] = {
        { "a fresh instance: the blank patch", [] (KarvoAudioProcessor&) {}, genres[0].name.toRawUTF8(), "", false },
        { "a factory preset applied", [&] (KarvoAudioProcessor& p) { p.applyPatch (peakTime); },
          genres[1].name.toRawUTF8(), peakTime.name.toRawUTF8(), false },
        { "reopened from a state that had one applied",
          [&] (KarvoAudioProcessor& p)
          {
              KarvoAudioProcessor saved;
              saved.applyPatch (peakTime);
              juce::MemoryBlock state;
              saved.getStateInformation (state);
              // The restored state carries the applied preset's name and genre.
              p.setStateInformation (state.getData(), (int) state.getSize());
          },
          genres[1].name.toRawUTF8(), peakTime.name.toRawUTF8(), false },
        { "a custom preset loaded", [] (KarvoAudioProcessor& p) { ASSERT_TRUE (p.loadCustomPreset ("Mine")); },
          PresetBar::customGenreName, "Mine", true },
        { "New after a preset", [&] (KarvoAudioProcessor& p) { p.applyPatch (peakTime); p.resetToBlankPatch(); },
          PresetBar::customGenreName, "", false },
        { "a file loaded after a preset",
          [&] (KarvoAudioProcessor& p)
          {
              p.applyPatch (peakTime);
              ASSERT_TRUE (p.loadStateFromFile (AppFolders::getCustomPresetFile ("Mine")));
          },
          genres[1].name.toRawUTF8(), "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KarvoAudioProcessor fresh;
        // The setup runs before the bar is built, so the bar's starting display is what is
        // checked.
        c.before (fresh);
        PresetBar bar (fresh);
        EXPECT_EQ (bar.getGenreBox().getText(), juce::String (c.genre));
        EXPECT_EQ (bar.getPresetBox().getText(), juce::String (c.preset));
        EXPECT_EQ (bar.getRenameButton().isEnabled(), c.libraryButtons);
        EXPECT_EQ (bar.getDeleteButton().isEnabled(), c.libraryButtons);
    }
}

TEST_F (PresetBarTest, ChoosingThePresetShownAppliesItAgain)
{
    saveCustomPreset ("Mine", 0.3f);
    for (const bool custom : { false, true })
    {
        SCOPED_TRACE (custom ? "custom" : "factory");
        changeSelections (processor, [&] (EditorSelections& s) { s.presetGenreIndex = custom ? (int) processor.getGenreTable().size() : 0; });
        auto bar = openBar();
        bar->choosePreset (0);
        const auto applied = plain (processor, ParamId::volume);
        setPlain (processor, ParamId::volume, 0.99f);   // an edit to throw away

        // Choosing the index already selected applies the preset again, discarding the 0.99 edit.
        bar->choosePreset (bar->getPresetBox().getSelectedItemIndex());
        EXPECT_EQ (plain (processor, ParamId::volume), applied);
    }
}

TEST_F (PresetBarTest, AnOpenBarFollowsARestore)
{
    auto bar = openBar();
    KarvoAudioProcessor saved;
    saved.applyPatch (factoryPreset (processor.getGenreTable()[2].name, 1));
    juce::MemoryBlock state;
    saved.getStateInformation (state);

    processor.setStateInformation (state.getData(), (int) state.getSize());
    // The bar follows a restore asynchronously, so messages are pumped in 25 ms steps, at most 40
    // times, until a preset name appears.
    for (int i = 0; i < 40 && bar->getPresetBox().getText().isEmpty(); ++i)
        MessagePump::runFor (25);

    EXPECT_EQ (bar->getGenreBox().getText(), processor.getGenreTable()[2].name);
    EXPECT_EQ (bar->getPresetBox().getText(), factoryPreset (processor.getGenreTable()[2].name, 1).name);
}
