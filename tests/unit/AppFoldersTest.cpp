/*
 * Tests AppFolders and PresetName inside a temporary home from StateTestSupport. Each test begins
 * with no app folder, and everything() is empty until something is created. The tests check which
 * calls create folders, how the prefs file is written, read and kept, and which preset names give
 * a file.
 */
#include "StateTestSupport.h"

#include "state/AppFolders.h"
#include "state/PresetName.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

// Per-user folders and the preferences file, inside a temporary home.

using StateTestSupport::TemporaryHome;

namespace
{
    using AppFoldersTest = TemporaryHome;
}

// Asking for the app folder or the prefs file creates nothing, but the presets folder is created
// on every request, even after the whole app folder is deleted.
TEST_F (AppFoldersTest, FoldersLieInTheUsersConfigFolderAndAreCreatedOnlyWhereSaid)
{
    EXPECT_EQ (AppFolders::getAppDataFolder(), appFolder());
    EXPECT_EQ (AppFolders::getPrefsFile(), appFolder().getChildFile ("prefs.xml"));
    EXPECT_TRUE (everything().isEmpty()) << "asking for the folder must not create it";

    const auto presets = appFolder().getChildFile ("CustomPresets");
    EXPECT_EQ (AppFolders::getCustomPresetsFolder(), presets);
    EXPECT_TRUE (presets.isDirectory());

    ASSERT_TRUE (appFolder().deleteRecursively());
    AppFolders::getCustomPresetsFolder();
    EXPECT_TRUE (presets.isDirectory()) << "created again each time it is asked for";
}

// A directory at the prefs path does not end the first run; only saving a scale, which writes the
// file, does.
TEST_F (AppFoldersTest, FirstRunLastsUntilThePrefsFileExistsAsAFile)
{
    EXPECT_TRUE (AppFolders::isFirstRun());

    ASSERT_TRUE (AppFolders::getPrefsFile().createDirectory());
    EXPECT_TRUE (AppFolders::isFirstRun()) << "a folder named prefs.xml is no prefs file";
    ASSERT_TRUE (AppFolders::getPrefsFile().deleteRecursively());

    AppFolders::saveUiScalePercent (75);
    EXPECT_FALSE (AppFolders::isFirstRun());
}

TEST_F (AppFoldersTest, SavedScaleIsWrittenInTheFrameworksTextFormatAndReadBack)
{
    AppFolders::saveUiScalePercent (75);

    // The exact text: an XML declaration, a blank line, then a Prefs root with one attribute, with
    // CRLF line ends.
    EXPECT_EQ (AppFolders::getPrefsFile().loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Prefs uiScalePercent=\"75\"/>\r\n");
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 75);
}

// The loader returns 0 for a missing, empty or unparsable file, for a missing attribute and for a
// non-numeric value. Leading digits still parse, and the root's tag name is not checked.
TEST_F (AppFoldersTest, ReadingTheScaleNeverFails)
{
    struct Case
    {
        const char* name;
        const char* content; // nullptr: no file
        int expected;
    };

    const Case cases[] = {
        { "no file", nullptr, 0 },
        { "empty file", "", 0 },
        { "not XML", "75", 0 },
        { "no attribute", "<Prefs/>", 0 },
        { "leading digits", "<Prefs uiScalePercent=\"12abc\"/>", 12 },
        { "no digits", "<Prefs uiScalePercent=\"abc\"/>", 0 },
        { "another root tag", "<Settings uiScalePercent=\"150\"/>", 150 },
        { "nested too deep to parse safely",
          "<Prefs uiScalePercent=\"50\">" "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = AppFolders::getPrefsFile();
        // Removed before each case so that one case's file cannot affect the next; the "no file"
        // case relies on it.
        file.deleteFile();
        if (c.content != nullptr)
        {
            // replaceWithText needs the parent folder, which does not exist in a fresh home.
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithText (c.content));
        }

        EXPECT_EQ (AppFolders::loadUiScalePercent(), c.expected);
    }
}

#if ! JUCE_WINDOWS
// The editor reads the preferences as it opens: a FIFO under the name once
// blocked the host's UI thread in open() for ever.
TEST_F (AppFoldersTest, PrefsThatAreNoRegularFileAreNeitherReadNorReplaced)
{
    const auto file = AppFolders::getPrefsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);

    // Reading must return 0 straight away instead of opening the FIFO, and saving must leave it in
    // place; the stat below proves it is still a FIFO.
    EXPECT_EQ (AppFolders::loadUiScalePercent(), 0);
    AppFolders::saveUiScalePercent (150);

    struct stat status {};
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_TRUE (S_ISFIFO (status.st_mode));
}
#endif

// Saving rewrites only the scale attribute: the foreign root tag, its other attributes and its
// children stay.
TEST_F (AppFoldersTest, SavingKeepsAForeignRootAndItsOtherAttributes)
{
    const auto file = AppFolders::getPrefsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<Settings theme=\"dark\" uiScalePercent=\"50\"><Recent/></Settings>"));

    AppFolders::saveUiScalePercent (120);

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Settings");
    EXPECT_EQ (xml->getStringAttribute ("theme"), "dark");
    EXPECT_EQ (xml->getIntAttribute ("uiScalePercent"), 120);
    EXPECT_NE (xml->getChildByName ("Recent"), nullptr);
}

// Unparsable content is replaced by the same fresh document a first save writes.
TEST_F (AppFoldersTest, SavingOverUnparsablePrefsStartsANewDocument)
{
    const auto file = AppFolders::getPrefsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("not xml at all"));

    AppFolders::saveUiScalePercent (90);

    EXPECT_EQ (file.loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Prefs uiScalePercent=\"90\"/>\r\n");
}

// The name is used exactly as given, with its spaces, dots, tilde or non-ASCII characters, and
// only the extension is added.
TEST_F (AppFoldersTest, PresetFileIsTheNameAsGivenPlusTheExtensionInThePresetFolder)
{
    const auto folder = appFolder().getChildFile ("CustomPresets");

    for (const char* name : { "My Bass", " spaced ", "a.b", "~home", "..x", "Ünïcode ✓" })
    {
        SCOPED_TRACE (name);
        // The literal's bytes are decoded as UTF-8, so the non-ASCII name arrives as the intended
        // characters.
        const juce::String text { juce::CharPointer_UTF8 (name) };
        const auto file = AppFolders::getCustomPresetFile (text);
        EXPECT_EQ (file.getParentDirectory(), folder);
        EXPECT_EQ (file.getFileName(), text + ".karvopreset");
    }
}

// Rejected: empty or blank names, dot names, path separators and drive colons, reserved
// punctuation, control characters, and Windows device names in any case, with an extension or a
// trailing space. Each of them gives a default juce::File.
TEST_F (AppFoldersTest, UnsafePresetNamesGiveNoFileAndTouchNothing)
{
    const char* names[] = {
        "", "   ", ".", "..", " .. ", "../escape", "a/b", "a\\b", "c:drive", "star*", "what?", "say\"",
        "less<", "more>", "pipe|", "tab\there", "line\nbreak", "del\x7f", "CON", "con", "nul.txt", "Aux ",
        "COM1", "lpt9", "PRN.backup",
    };

    for (const char* name : names)
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (PresetName::check (name).wasOk());
        EXPECT_EQ (AppFolders::getCustomPresetFile (name), juce::File());
    }

    // Checking names and asking for their files creates no folder.
    EXPECT_TRUE (everything().isEmpty());

    // Names that only resemble device names, or contain dots inside, are accepted.
    for (const char* name : { "CONSOLE", "COM10", "nullify", "a.CON", "LPT", "#1 bass", "-", "x..y" })
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (PresetName::check (name).wasOk());
    }
}
