#include "StateTestSupport.h"
#include "params/ParamIds.h"

#include "state/AppFolders.h"
#include "state/PresetLibrary.h"

// The custom preset library in a temporary home: files, names, listing order,
// and names that must not reach the file system.

using namespace StateTestSupport;

namespace
{
    struct PresetLibraryTest : TemporaryHome
    {
        KarvoAudioProcessor processor;

        juce::File presetFolder() const { return appFolder().getChildFile ("CustomPresets"); }
        juce::File presetFile (const juce::String& name) const { return presetFolder().getChildFile (name + ".karvopreset"); }

        juce::MemoryBlock currentState()
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            return state;
        }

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

TEST_F (PresetLibraryTest, SavedFileIsTheHostStateByteForByte)
{
    moveAwayFromDefaults (processor);

    ASSERT_TRUE (PresetLibrary::saveCustomPreset (processor, "Acid Line"));
    EXPECT_EQ (contentOf (presetFile ("Acid Line")), currentState());
}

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
    EXPECT_TRUE (PresetLibrary::loadCustomPreset (processor, "Keep"));
    EXPECT_EQ (snapshot (processor), saved);

    setPlainValue (processor, ParamId::volume, 0.5f);
    const auto before = snapshot (processor);
    EXPECT_FALSE (PresetLibrary::loadCustomPreset (processor, "Missing"));
    EXPECT_EQ (snapshot (processor), before);
}

TEST_F (PresetLibraryTest, PresetWithoutSomeParametersLeavesThemAlone)
{
    ASSERT_TRUE (presetFolder().createDirectory());
    const auto blob = wrap (stateText (param (ParamId::tune, "-5")));
    ASSERT_TRUE (presetFile ("Old").replaceWithData (blob.getData(), blob.getSize()));

    setPlainValue (processor, ParamId::volume, 0.25f);
    ASSERT_TRUE (PresetLibrary::loadCustomPreset (processor, "Old"));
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
    ASSERT_TRUE (presetFolder().getChildFile ("folder.karvopreset").createDirectory());
    ASSERT_TRUE (presetFolder().getChildFile ("sub/deep.karvopreset").create());

    // Only names that lead back to their file are offered: on a file system
    // that tells case apart "UPPER" would name UPPER.karvopreset, and an
    // unsafe name or a bare extension names nothing that can be loaded.
    const juce::StringArray expected { "B", "Zed", "_under", "a.b", "b" };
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

    EXPECT_TRUE (PresetLibrary::renameCustomPreset ("A", "B"));
    EXPECT_FALSE (presetFile ("A").exists());
    EXPECT_EQ (contentOf (presetFile ("B")), stateOfA);

    EXPECT_TRUE (PresetLibrary::renameCustomPreset ("B", "B"));
    EXPECT_EQ (contentOf (presetFile ("B")), stateOfA);

    EXPECT_FALSE (PresetLibrary::renameCustomPreset ("Missing", "C"));
    EXPECT_FALSE (presetFile ("C").exists());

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
    const auto before = everything();
    moveAwayFromDefaults (processor);
    const auto values = snapshot (processor);

    for (const char* name : { "", "  ", ".", "..", "../escape", "../../escape", "/tmp/x", "a\\b", "c:x", "*", "?",
                              "\"", "<", ">", "|", "new\nline", "CON" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (PresetLibrary::saveCustomPreset (processor, name));
        EXPECT_FALSE (PresetLibrary::loadCustomPreset (processor, name));
        EXPECT_FALSE (PresetLibrary::deleteCustomPreset (name));
        EXPECT_FALSE (PresetLibrary::renameCustomPreset (name, "ok"));
        EXPECT_FALSE (PresetLibrary::renameCustomPreset ("escape", name));
    }

    EXPECT_EQ (everything(), before);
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
    EXPECT_TRUE (PluginState::loadStateFromFile (other, file));
    EXPECT_EQ (snapshot (other), saved);

    // Missing files and folders are not read; nothing changes.
    KarvoAudioProcessor untouched;
    const auto fresh = snapshot (untouched);
    EXPECT_FALSE (PluginState::loadStateFromFile (untouched, home.getChildFile ("missing.karvopreset")));
    EXPECT_FALSE (PluginState::loadStateFromFile (untouched, home));
    EXPECT_EQ (snapshot (untouched), fresh);

    // An empty state deletes the file rather than leaving an empty one.
    EmptyStateProcessor empty;
    EXPECT_TRUE (PluginState::saveStateToFile (empty, file));
    EXPECT_FALSE (file.exists());
}
