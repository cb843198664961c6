/*
 * Exercises the custom preset library inside the temporary home that TemporaryHome provides.
 * Saving writes the processor's host state, loading restores it, listing filters and orders file
 * names, and rename and delete deal with missing targets and folders. Tests build files directly
 * in the preset folder or through PresetLibrary. They then compare file bytes with
 * getStateInformation, and compare parameter snapshots and everything() before and after, so a
 * refused call can be shown to have changed neither the processor nor the disk. Tests that need
 * FIFOs, symbolic links, permission bits or raw byte names run only outside Windows.
 */
#include "StateTestSupport.h"
#include "params/ParamIds.h"

#include "state/AppFolders.h"
#include "state/PresetLibrary.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

// The custom preset library in a temporary home: files, names, listing order,
// and names that must not reach the file system.

using namespace StateTestSupport;

namespace
{
    // Each test gets a fresh processor, and helpers that build the folder and file paths a preset
    // should land on, so the disk can be checked without going through PresetLibrary.
    struct PresetLibraryTest : TemporaryHome
    {
        KarvoAudioProcessor processor;

        juce::File presetFolder() const { return appFolder().getChildFile ("CustomPresets"); }
        // A preset name maps to the stem of its file, spaces kept: "Acid Line" is expected at
        // CustomPresets/Acid Line.karvopreset.
        juce::File presetFile (const juce::String& name) const { return presetFolder().getChildFile (name + ".karvopreset"); }

        // Gives the bytes a host would receive now, so call it after the last change meant to be
        // in the saved preset.
        juce::MemoryBlock currentState()
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            return state;
        }

        // The result of loadFileAsData is ignored, so a missing file yields an empty block that
        // fails any comparison with a real state.
        static juce::MemoryBlock contentOf (const juce::File& file)
        {
            juce::MemoryBlock content;
            file.loadFileAsData (content);
            return content;
        }
    };

    /** A processor whose state is empty, as one without a tree writes it. */
    struct EmptyStateProcessor : KarvoAudioProcessor
    {
        void getStateInformation (juce::MemoryBlock&) override {}
    };
}

// The file must equal the host state exactly, with nothing added around it.
TEST_F (PresetLibraryTest, SavedFileIsTheHostStateByteForByte)
{
    moveAwayFromDefaults (processor);

    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "Acid Line"));
    EXPECT_EQ (contentOf (presetFile ("Acid Line")), currentState());
}

// The count of 1 also rules out a leftover temporary beside the preset, and the content must be
// the state with tune at 4.
TEST_F (PresetLibraryTest, SavingTwiceLeavesOneFileHoldingTheSecondState)
{
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "Twice"));
    setPlainValue (processor, ParamId::tune, 4.0f);
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "Twice"));

    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
    EXPECT_EQ (contentOf (presetFile ("Twice")), currentState());
}

TEST_F (PresetLibraryTest, LoadRestoresTheSavedValuesAndAMissingPresetChangesNothing)
{
    moveAwayFromDefaults (processor);
    const auto saved = snapshot (processor);
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "Keep"));

    setPlainValue (processor, ParamId::volume, 0.5f);
    setPlainValue (processor, ParamId::waveform, 0.0f);
    EXPECT_TRUE (processor.loadCustomPreset ("Keep"));
    EXPECT_EQ (snapshot (processor), saved);

    // Volume moves again so that a failed load which reset or partly applied values would show in
    // the snapshot.
    setPlainValue (processor, ParamId::volume, 0.5f);
    const auto before = snapshot (processor);
    EXPECT_FALSE (processor.loadCustomPreset ("Missing"));
    EXPECT_EQ (snapshot (processor), before);
}

// The file holds only tune, so loading sets tune to -5 while volume keeps the 0.25 set before,
// which shows that absent parameters are not reset.
TEST_F (PresetLibraryTest, PresetWithoutSomeParametersLeavesThemAlone)
{
    ASSERT_TRUE (presetFolder().createDirectory());
    const auto blob = wrap (stateText (param (ParamId::tune, "-5")));
    ASSERT_TRUE (presetFile ("Old").replaceWithData (blob.getData(), blob.getSize()));

    setPlainValue (processor, ParamId::volume, 0.25f);
    ASSERT_TRUE (processor.loadCustomPreset ("Old"));
    EXPECT_FLOAT_EQ (plainValue (processor, ParamId::tune), -5.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, ParamId::volume), 0.25f);
}

TEST_F (PresetLibraryTest, ListHoldsPresetFilesByNameInCodePointOrder)
{
    ASSERT_TRUE (presetFolder().createDirectory());
    for (const char* fileName : { "b.karvopreset", "B.karvopreset", "a.b.karvopreset", "Zed.karvopreset",
                                  "_under.karvopreset", "notes.txt", "UPPER.KARVOPRESET", "a:b.karvopreset",
                                  ".karvopreset" })
        ASSERT_TRUE (presetFolder().getChildFile (fileName).create());
    // A folder carrying the extension and a file one level down are both left out, so only regular
    // files directly in the folder count.
    ASSERT_TRUE (presetFolder().getChildFile ("folder.karvopreset").createDirectory());
    ASSERT_TRUE (presetFolder().getChildFile ("sub/deep.karvopreset").create());

    // Only names that lead back to their file are offered: on a file system
    // that tells case apart "UPPER" would name UPPER.karvopreset, and an
    // unsafe name or a bare extension names nothing that can be loaded.
    const juce::StringArray expected { "B", "Zed", "_under", "a.b", "b" };
    // Code point order puts capitals before the underscore and both before lower case, B (66) < Z
    // (90) < _ (95) < a (97), so B and b end up at opposite ends.
    EXPECT_EQ (PresetLibrary::listCustomPresets().joinIntoString ("|"), expected.joinIntoString ("|"));
}

TEST_F (PresetLibraryTest, ListOfAMissingFolderIsEmptyAndCreatesIt)
{
    EXPECT_TRUE (PresetLibrary::listCustomPresets().isEmpty());
    EXPECT_TRUE (presetFolder().isDirectory());
}

TEST_F (PresetLibraryTest, RenameMovesReplacesAndToleratesItsOwnName)
{
    setPlainValue (processor, ParamId::tune, 1.0f);
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "A"));
    const auto stateOfA = currentState();
    setPlainValue (processor, ParamId::tune, 2.0f);
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "B"));

    // Renaming onto an existing name replaces it: B now holds A's bytes, saved with tune at 1.
    EXPECT_TRUE (PresetLibrary::renameCustomPreset ("A", "B"));
    EXPECT_FALSE (presetFile ("A").exists());
    EXPECT_EQ (contentOf (presetFile ("B")), stateOfA);

    // Renaming a preset to its own name succeeds without emptying or deleting the file.
    EXPECT_TRUE (PresetLibrary::renameCustomPreset ("B", "B"));
    EXPECT_EQ (contentOf (presetFile ("B")), stateOfA);

    EXPECT_FALSE (PresetLibrary::renameCustomPreset ("Missing", "C"));
    EXPECT_FALSE (presetFile ("C").exists());

    // A folder with the preset extension is neither overwritten as a target nor moved as a source,
    // and it never appears in the list.
    ASSERT_TRUE (presetFile ("Dir").createDirectory());
    EXPECT_FALSE (PresetLibrary::renameCustomPreset ("B", "Dir"));
    EXPECT_TRUE (presetFile ("B").existsAsFile());
    EXPECT_FALSE (PresetLibrary::renameCustomPreset ("Dir", "D"));
    EXPECT_TRUE (presetFile ("Dir").isDirectory());

    EXPECT_EQ (PresetLibrary::listCustomPresets().joinIntoString ("|"), "B");
}

TEST_F (PresetLibraryTest, DeleteSucceedsTwiceButSparesAFolder)
{
    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "Gone"));
    EXPECT_TRUE (PresetLibrary::deleteCustomPreset ("Gone"));
    EXPECT_FALSE (presetFile ("Gone").exists());
    // Deleting a name that is already gone still returns true.
    EXPECT_TRUE (PresetLibrary::deleteCustomPreset ("Gone"));

    ASSERT_TRUE (presetFile ("Folder").createDirectory());
    EXPECT_FALSE (PresetLibrary::deleteCustomPreset ("Folder"));
    EXPECT_TRUE (presetFile ("Folder").isDirectory());
}

TEST_F (PresetLibraryTest, UnsafeNamesFailEveryOperationAndTouchNoFile)
{
    // Planted where each name would lead if it were used as a path.
    for (const char* target : { ".config/escape.karvopreset", ".config/KarvoClone/escape.karvopreset" })
    {
        const auto file = home.getChildFile (target);
        ASSERT_TRUE (file.create());
    }
    // Recording the home's contents first lets the last check prove that no name, escaping or not,
    // created, changed or removed a file.
    const auto before = everything();
    moveAwayFromDefaults (processor);
    const auto values = snapshot (processor);

    // Each name must fail as a save, a load, a delete, and as either side of a rename.
    for (const char* name : { "", "  ", ".", "..", "../escape", "../../escape", "/tmp/x", "a\\b", "c:x", "*", "?",
                              "\"", "<", ">", "|", "new\nline", "CON" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (PresetLibrary::saveCustomPreset (processor, name));
        EXPECT_FALSE (processor.loadCustomPreset (name));
        EXPECT_FALSE (PresetLibrary::deleteCustomPreset (name));
        EXPECT_FALSE (PresetLibrary::renameCustomPreset (name, "ok"));
        EXPECT_FALSE (PresetLibrary::renameCustomPreset ("escape", name));
    }

    EXPECT_EQ (everything(), before);
    // Values stay as set, so no refused load applied part of a state.
    EXPECT_EQ (snapshot (processor), values);
}

TEST_F (PresetLibraryTest, StateFilesOutsideTheLibrary)
{
    const auto file = home.getChildFile ("export.karvopreset");
    moveAwayFromDefaults (processor);
    const auto saved = snapshot (processor);

    ASSERT_TRUE (PluginState::saveStateToFile (processor, file));
    EXPECT_EQ (contentOf (file), currentState());

    KarvoAudioProcessor other;
    EXPECT_TRUE (other.loadStateFromFile (file));
    EXPECT_EQ (snapshot (other), saved);

    // Missing files and folders are not read; nothing changes.
    KarvoAudioProcessor untouched;
    const auto fresh = snapshot (untouched);
    EXPECT_FALSE (untouched.loadStateFromFile (home.getChildFile ("missing.karvopreset")));
    EXPECT_FALSE (untouched.loadStateFromFile (home));
    EXPECT_EQ (snapshot (untouched), fresh);

    // An empty state deletes the file rather than leaving an empty one.
    EmptyStateProcessor empty;
    // Success is reported even though the file is removed.
    EXPECT_TRUE (PluginState::saveStateToFile (empty, file));
    EXPECT_FALSE (file.exists());
}

#if ! JUCE_WINDOWS
TEST_F (PresetLibraryTest, HostileEntriesAreLeftOutOrRefusedWithAReasonAndChangeNothing)
{
    ASSERT_TRUE (presetFolder().createDirectory());
    auto pathOf = [this] (const char* name) { return presetFile (name).getFullPathName(); };

    const auto notes = home.getChildFile ("notes.txt");
    ASSERT_TRUE (notes.replaceWithText ("these are notes, not a state"));
    ASSERT_TRUE (notes.createSymbolicLink (presetFile ("Link to text"), true));
    ASSERT_TRUE (home.getChildFile ("gone").createSymbolicLink (presetFile ("Dangling"), true));
    // A named pipe can block whoever opens it for reading, so the load must be refused with "FIFO"
    // instead of hanging.
    ASSERT_EQ (::mkfifo (pathOf ("Fifo").toRawUTF8(), 0600), 0);
    ASSERT_TRUE (presetFile ("Folder").createDirectory());

    // One attribute so large that the whole is past the size limit, yet valid.
    const auto huge = wrap (stateText (param (ParamId::tune, "1" + juce::String::repeatedString (" ", 4 * 1024 * 1024))));
    ASSERT_TRUE (presetFile ("Huge").replaceWithData (huge.getData(), huge.getSize()));

    const auto good = wrap (stateText (param (ParamId::tune, "-5")));
    ASSERT_TRUE (presetFile ("Good").replaceWithData (good.getData(), good.getSize()));
    ASSERT_TRUE (presetFile ("Locked").replaceWithData (good.getData(), good.getSize()));
    // Mode 0 stops only the read; the file is still listed.
    ASSERT_EQ (::chmod (pathOf ("Locked").toRawUTF8(), 0), 0);

    // Temporaries of saves: one in progress, one left by a crash hours ago.
    const auto fresh = presetFolder().getChildFile (".Good_temp1a2b3c4d.karvopreset");
    const auto stale = presetFolder().getChildFile ("Old_tempdeadbeef.karvopreset");
    ASSERT_TRUE (fresh.replaceWithData (good.getData(), good.getSize()));
    ASSERT_TRUE (stale.replaceWithData (good.getData(), good.getSize()));
    // Backdating by two hours lets the listing delete this temporary, while the fresh one is kept
    // and neither is listed.
    ASSERT_TRUE (stale.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2)));

    // A name in Latin-1, as another system may leave it: not UTF-8.
    const auto latin1 = (presetFolder().getFullPathName() + "/Caf").toStdString() + "\xE9.karvopreset";
    const int descriptor = ::open (latin1.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE (descriptor, 0);
    ::close (descriptor);

    juce::StringArray skipped;
    // Links, Huge and Locked are listed even though loading them fails; the FIFO, the folder and
    // the byte name are skipped with a reason.
    EXPECT_EQ (PresetLibrary::listCustomPresets (&skipped).joinIntoString ("|"), "Dangling|Good|Huge|Link to text|Locked");
    EXPECT_TRUE (skipped.joinIntoString ("\n").contains ("Fifo.karvopreset: it is a FIFO")) << skipped.joinIntoString ("\n");
    EXPECT_TRUE (skipped.joinIntoString ("\n").contains ("Folder.karvopreset: it is a folder"));
    EXPECT_TRUE (skipped.joinIntoString ("\n").contains ("not UTF-8"));
    // Exactly three reasons, so the temporaries add none.
    EXPECT_EQ (skipped.size(), 3);
    EXPECT_TRUE (fresh.existsAsFile());
    EXPECT_FALSE (stale.exists());

    moveAwayFromDefaults (processor);
    const auto values = snapshot (processor);
    // Taken after the listing has already removed the stale temporary, so only the loads below are
    // measured.
    const auto files = everything();

    struct Case { const char* name; const char* reason; };
    const Case cases[] = {
        { "Fifo", "FIFO" },
        { "Folder", "folder" },
        { "Dangling", "symbolic link to nothing" },
        { "Link to text", "not a state" },
        { "Huge", "too large" },
        { "Locked", "permission denied" },
        { "Missing", "no such file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (juce::String (c.name) == "Locked" && ::geteuid() == 0)
            continue; // a mode of 000 does not stop root

        const auto result = processor.loadCustomPreset (c.name);
        EXPECT_TRUE (result.failed());
        // The reason is matched as a substring, so the message may also carry the path.
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
    }

    EXPECT_EQ (snapshot (processor), values);
    EXPECT_EQ (everything(), files);

    // The good preset in the same folder still loads after all the refusals.
    EXPECT_TRUE (processor.loadCustomPreset ("Good"));
    EXPECT_FLOAT_EQ (plainValue (processor, ParamId::tune), -5.0f);
}
#endif
