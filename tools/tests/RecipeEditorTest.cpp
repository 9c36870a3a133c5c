// The recipe dialog without its window: the table of recipes and fields and
// its edits, the transfer of the project-linked recipe over a fake link, and
// the library file's life from opening to closing.

#include "tools/RecipeEditor.h"

#include "seriallink/LinkConstants.h"
#include "testsupport/TempFolder.h"
#include "tools/RecipeTexts.h"
#include "tools/tests/RecipeFakes.h"
#include "tools/tests/RecipeTestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tools {
namespace {

using namespace tools::testing;
namespace status = seriallink::status;

// Drives RecipeEditor without a window: recipes and fields, transfers and the library file. Row 1
// is the recipe of the host's project and the rows below come from the library; Open loads both,
// Close writes the library and returns row 1 to the host. Messages, questions and settings go to a
// recording window, transfers to a fake link whose status the test sets before it calls
// PollTransfer. The editor is constructed before SetUp fills in the host, so a test prepares the
// project and file first and then calls Open.
class RecipeEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the path is set, so a test that writes no library opens on a missing file.
        host.libraryPath = folder.File("PLC3.rcp");
        auto project = MakeRecipe("proj", 1, 100, MixedFields());
        host.project = *project;
    }
    // A library of two recipes beside the project's.
    void WriteLibrary()
    {
        std::vector<RecipePtr> library;
        library.push_back(MakeRecipe("lib1", 5, 200, {MakeField("a", RecipeRecord::kWord, 1)}));
        library.push_back(
            MakeRecipe("lib2", 6, 300,
                       {MakeField("b", RecipeRecord::kWord, 2), MakeField("c", RecipeRecord::kFloat, 3, 1)}));
        ASSERT_TRUE(RecipeLibraryFile::Write(host.libraryPath, library));
    }
    // Rows count from 1 and the project's recipe comes first, so the first library recipe is in
    // row 2.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int r = 1; r <= editor.RecipeCount(); ++r)
            names.push_back(editor.Recipe(r).name);
        return names;
    }
    std::vector<std::string> FieldNames(int row) const
    {
        std::vector<std::string> names;
        const RecipeRecord& recipe = editor.Recipe(row);
        for (std::size_t i = 0; i < recipe.fieldCount; ++i)
            names.push_back(recipe.fields[i].name);
        return names;
    }
    // A read that fills row 1's current values.
    void ReadCurrentValues()
    {
        // Little-endian values in field order: word 1, double word 2, float 0x40200000 = 2.5 and
        // word 4, together 12 bytes or six registers.
        link.readData = {0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40, 0x04, 0x00};
        editor.StartTransfer(RecipeOperation::kRead);
        // The status is set after the start, and the values reach the recipe in PollTransfer,
        // which returns true once the transfer is over.
        link.status = status::kDone;
        ASSERT_TRUE(editor.PollTransfer());
    }

    // Members are built in this order and destroyed in reverse, so the editor, which is given the
    // host, window and link, must stay last.
    testsupport::TempFolder folder;
    FakeRecipeHost host;
    RecordingRecipeWindow window;
    FakeRecipeLink link;
    RecipeEditor editor{host, window, &link};
};

TEST_F(RecipeEditorTest, AMissingLibraryIsCreatedEmptyAndRowOneIsTheProjects)
{
    editor.Open();
    EXPECT_EQ(Names(), std::vector<std::string>{"proj"});
    // Open itself writes the new file, before any Close: the signature and a count of 0, since the
    // project's recipe is not part of the library.
    EXPECT_EQ(folder.Read("PLC3.rcp"), Sig() + U16(0));
    EXPECT_EQ(editor.SelectedRecipe(), 1);
    EXPECT_EQ(editor.SelectedField(), 1);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(editor.IndexLabel(), "\xc5\xe4\xb7\xbd\xd0\xf2\xba\xc5: 1");
    EXPECT_EQ(editor.RegisterLabel(), std::string(texts::kRegisterLabel) + "D100");
}

TEST_F(RecipeEditorTest, ClosingWithoutChangesRewritesTheSameLibraryAndReturnsRowOne)
{
    WriteLibrary();
    const std::string before = folder.Read("PLC3.rcp");
    // A current value in the project does not count as read from the controller: the recipe comes
    // back with currentValuesValid at 0.
    host.project.fields[0].current = 77;
    editor.Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"proj", "lib1", "lib2"}));
    // Close writes even when nothing was edited, so reading and writing must reproduce the file
    // byte for byte.
    editor.Close();
    EXPECT_EQ(folder.Read("PLC3.rcp"), before);
    EXPECT_EQ(host.project.name, "proj");
    EXPECT_EQ(host.project.fieldCount, 4);
    EXPECT_EQ(host.project.currentValuesValid, 0);
}

TEST_F(RecipeEditorTest, AnUnrecognisedLibraryIsAnnouncedAndKeptUnderABackupName)
{
    // The first content lacks the signature. The second has it and announces two recipes, but
    // after one whole recipe without fields it breaks off.
    for (const std::string& content : {std::string("not a recipe library"),
                                       Sig() + U16(2) + RecipeHeadBytes("whole", 1, 1, 0) + "short"}) {
        SCOPED_TRACE(content.size());
        folder.Write("PLC3.rcp", content);
        // Each round has its own window and editor, so exactly one message is expected in both.
        RecordingRecipeWindow w;
        RecipeEditor e(host, w, &link);
        // The path is asked for while the name is still free: the first round gets .bak, and the
        // second gets .bak1 because .bak is taken by then.
        const std::string backup = RecipeLibraryFile::BackupPathFor(host.libraryPath);
        e.Open();
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(w.messages[0], texts::kLibraryUnrecognised + backup);
        e.Close();
        std::ifstream kept(backup, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content) << "the original is kept";
        std::vector<RecipePtr> now;
        // Close leaves a readable library in the old place, holding the recipes the editor showed
        // without row 1.
        EXPECT_EQ(RecipeLibraryFile::Read(host.libraryPath, now), RecipeLibraryFile::ReadResult::kOk);
        EXPECT_EQ(now.size(), static_cast<std::size_t>(e.RecipeCount() - 1));
    }
    EXPECT_TRUE(std::filesystem::exists(host.libraryPath + ".bak"));
    EXPECT_TRUE(std::filesystem::exists(host.libraryPath + ".bak1"));
}

// The backup is named in the message's GBK, whatever the file system calls
// the library's folder.
TEST_F(RecipeEditorTest, TheBackupOfAnUnrecognisedLibraryIsNamedInGbk)
{
    const std::string folderName = "\xE9\x85\x8D\xE6\x96\xB9"; // 配方, as the file system spells it
    const std::string shownName = "\xC5\xE4\xB7\xBD";          // in GBK
    std::filesystem::create_directory(folder.File(folderName));
    folder.Write(folderName + "/PLC3.rcp", "not a recipe library");
    host.libraryPath = folder.File(folderName + "/PLC3.rcp");
    RecordingRecipeWindow w;
    RecipeEditor e(host, w, &link);
    e.Open();
    const std::string backup = RecipeLibraryFile::BackupPathFor(host.libraryPath);
    // Cuts out the last slash and the file name. Close has not run yet, so the backup name is
    // still free and BackupPathFor gives the one that Open announced.
    const std::string backupName = backup.substr(backup.rfind('/'));
    ASSERT_EQ(w.messages.size(), 1u);
    // No folder of the name shownName exists; it is joined to the path as text only, to build the
    // message with the folder's GBK bytes.
    EXPECT_EQ(w.messages[0], texts::kLibraryUnrecognised + folder.File(shownName) + backupName);
    e.Close();
}

TEST_F(RecipeEditorTest, ADamagedLibraryShowsTheWholeRecipesBeforeTheDamage)
{
    // The count says 3, but the second recipe's field carries a 9 where the good one has 0.
    // Reading stops there and keeps what came before, so "ok" stays and "bad" is dropped.
    folder.Write("PLC3.rcp", Sig() + U16(3) + RecipeHeadBytes("ok", 1, 1, 1) + FieldBytes("f", 0, 0, 1) +
                                 RecipeHeadBytes("bad", 1, 1, 1) + FieldBytes("g", 0, 9, 1));
    editor.Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"proj", "ok"}));
}

TEST_F(RecipeEditorTest, ALibraryThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    WriteLibrary();
    const std::string before = folder.Read("PLC3.rcp");
    editor.Open();
    editor.SelectRecipe(3);
    // The copy makes the library longer than the file on disk. Without it the write would fit
    // within the limit below and succeed.
    editor.CopyRecipe(RecipeEditor::kCopyToEnd);
    {
        // The limit is the old file's size, and the inner scope ends it right after Close, before
        // the file is read again.
        const FileSizeLimit limit(before.size());
        editor.Close();
    }
    EXPECT_EQ(window.fileErrors, std::vector<std::string>{host.libraryPath});
    EXPECT_EQ(folder.Read("PLC3.rcp"), before);
}

TEST_F(RecipeEditorTest, RecipesAreCopiedToTheEndBelowThemselvesAndIntoRowOne)
{
    WriteLibrary();
    editor.Open();
    editor.SelectRecipe(2);
    // The selection follows the copy: row 2 of three goes to row 4. Copying to the next row puts
    // it in row 3 and moves the later rows down.
    editor.CopyRecipe(RecipeEditor::kCopyToEnd);
    EXPECT_EQ(Names(), (std::vector<std::string>{"proj", "lib1", "lib2", "lib1"}));
    EXPECT_EQ(editor.SelectedRecipe(), 4);

    editor.SelectRecipe(2);
    editor.CopyRecipe(RecipeEditor::kCopyToNext);
    EXPECT_EQ(Names(), (std::vector<std::string>{"proj", "lib1", "lib1", "lib2", "lib1"}));
    EXPECT_EQ(editor.SelectedRecipe(), 3);

    // On the last row "next" is the end.
    editor.SelectRecipe(5);
    editor.CopyRecipe(RecipeEditor::kCopyToNext);
    EXPECT_EQ(editor.RecipeCount(), 6);
    EXPECT_EQ(editor.SelectedRecipe(), 6);

    editor.SelectRecipe(4);
    // One queued answer serves one question. With the queue used up the window answers yes, so the
    // second copy goes through.
    window.answers = {false};
    editor.CopyRecipe(RecipeEditor::kCopyToProject);
    EXPECT_EQ(editor.Recipe(1).name, "proj") << "answered no";
    editor.CopyRecipe(RecipeEditor::kCopyToProject);
    EXPECT_EQ(editor.Recipe(1).name, "lib2") << "row 1 takes the name too";
    EXPECT_EQ(FieldNames(1), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(editor.SelectedRecipe(), 1);
    EXPECT_EQ(window.questions.size(), 2u);
    EXPECT_EQ(window.questions[0], texts::kAskCopyToProject);
}

TEST_F(RecipeEditorTest, RowOneCannotBeDeletedOthersAreAfterAYes)
{
    WriteLibrary();
    editor.Open();
    // Open has selected row 1. The refusal is a message and comes without a question.
    editor.DeleteRecipe();
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kProjectRecipeUndeletable});
    EXPECT_EQ(editor.RecipeCount(), 3);

    // A no keeps all three rows. The first yes removes lib1 and lib2 moves up into row 2; the next
    // yes empties row 2, and then nothing is selected.
    editor.SelectRecipe(2);
    window.answers = {false};
    editor.DeleteRecipe();
    EXPECT_EQ(editor.RecipeCount(), 3);
    editor.DeleteRecipe();
    EXPECT_EQ(Names(), (std::vector<std::string>{"proj", "lib2"}));
    EXPECT_EQ(editor.SelectedRecipe(), 2) << "the same row, now the next recipe";
    editor.DeleteRecipe();
    EXPECT_EQ(editor.SelectedRecipe(), RecipeEditor::kNoRow) << "the row is empty now";
}

TEST_F(RecipeEditorTest, NewRecipesComeAfterTheLastRowUntilTheTableIsFull)
{
    editor.Open();
    window.onRecipeSettings = [](bool newMode, RecipeRecord& r) {
        EXPECT_TRUE(newMode);
        r.name = "new";
        r.fieldCount = 9; // the editor gives a new recipe no fields
        return true;
    };
    // With no row selected, EditRecipe makes a new recipe; with a row selected it edits that one.
    editor.SelectRecipe(RecipeEditor::kNoRow);
    editor.EditRecipe();
    EXPECT_EQ(Names(), (std::vector<std::string>{"proj", "new"}));
    EXPECT_EQ(editor.Recipe(2).fieldCount, 0);
    EXPECT_EQ(editor.SelectedRecipe(), 2);

    // Each copy becomes the selected row and is the source of the next one, so the loop needs no
    // SelectRecipe.
    for (int i = editor.RecipeCount(); i < RecipeEditor::kMaxRecipes; ++i)
        editor.CopyRecipe(RecipeEditor::kCopyToEnd);
    EXPECT_EQ(editor.RecipeCount(), RecipeEditor::kMaxRecipes);
    EXPECT_FALSE(editor.CanCopyRecipe());
    // Copying and creating are separate ways to add a row, and both must leave a full table as it
    // is.
    editor.CopyRecipe(RecipeEditor::kCopyToEnd);
    editor.SelectRecipe(RecipeEditor::kNoRow);
    editor.EditRecipe();
    EXPECT_EQ(editor.RecipeCount(), RecipeEditor::kMaxRecipes) << "nothing beyond 512";
    editor.Close();
    std::vector<RecipePtr> saved;
    EXPECT_EQ(RecipeLibraryFile::Read(host.libraryPath, saved), RecipeLibraryFile::ReadResult::kOk);
    // 512 rows include the project's recipe, which is not saved here, so the file holds 511.
    EXPECT_EQ(saved.size(), 511u);
}

TEST_F(RecipeEditorTest, FieldsAreAddedCopiedAndDeletedUpToTheirLimit)
{
    editor.Open();
    window.onFieldSettings = [](bool newMode, RecipeRecord::Field& f) {
        EXPECT_TRUE(newMode);
        f.name = "n";
        return true;
    };
    // No selected field means a new one, as with recipes; it goes behind the four existing fields
    // and becomes field 5.
    editor.SelectField(RecipeEditor::kNoRow);
    editor.EditField();
    EXPECT_EQ(FieldNames(1), (std::vector<std::string>{"w1", "dw", "f", "w2", "n"}));
    EXPECT_EQ(editor.SelectedField(), 5);

    editor.SelectField(2);
    editor.CopyField(RecipeEditor::kCopyToNext);
    EXPECT_EQ(FieldNames(1), (std::vector<std::string>{"w1", "dw", "dw", "f", "w2", "n"}));
    EXPECT_EQ(editor.SelectedField(), 3);
    editor.SelectField(1);
    editor.CopyField(RecipeEditor::kCopyToEnd);
    EXPECT_EQ(FieldNames(1).back(), "w1");
    EXPECT_EQ(editor.SelectedField(), 7);
    // The copy just made is selected as field 7 of 7, so "next" appends field 8.
    editor.CopyField(RecipeEditor::kCopyToNext);
    EXPECT_EQ(editor.Recipe(1).fieldCount, 8) << "next on the last field is the end";

    editor.SelectField(2);
    // Field 2 is the first of the two "dw" entries. The selection keeps its number and now stands
    // on the second.
    editor.DeleteField();
    EXPECT_EQ(window.questions.back(), texts::kAskDeleteField);
    EXPECT_EQ(FieldNames(1), (std::vector<std::string>{"w1", "dw", "f", "w2", "n", "w1", "w1"}));
    EXPECT_EQ(editor.SelectedField(), 2);

    // Starts at 7 fields and relies on each copy adding one until 1024 is reached.
    while (editor.Recipe(1).fieldCount < RecipeEditor::kMaxFields)
        editor.CopyField(RecipeEditor::kCopyToEnd);
    EXPECT_FALSE(editor.CanCopyField());
    editor.SelectField(RecipeEditor::kNoRow);
    editor.EditField();
    EXPECT_EQ(editor.Recipe(1).fieldCount, RecipeEditor::kMaxFields) << "nothing beyond 1024";
}

TEST_F(RecipeEditorTest, EditsClearTheCurrentValuesAndLockedPresetsSurviveAnUpdate)
{
    editor.Open();
    ReadCurrentValues();
    EXPECT_EQ(editor.Recipe(1).currentValuesValid, 1);
    EXPECT_TRUE(editor.CanUpdatePresets());

    // The first update is answered no and leaves the preset as it was; the second finds no queued
    // answer and counts as a yes.
    window.answers = {false};
    editor.UpdatePresetsFromCurrent();
    EXPECT_EQ(editor.Recipe(1).fields[0].preset, 0x0000FFFE);
    editor.UpdatePresetsFromCurrent();
    // The literal is split before the 1 because a hex escape takes in the digits that follow:
    // \xbd1 would be read as one escape.
    EXPECT_EQ(window.questions.back(), "\xc8\xb7\xb6\xa8\xbd\xab\xc5\xe4\xb7\xbd"
                                       "1\xc4\xda\xd3\xf2\xc3\xfb\xd4\xa4"
                                       "\xc9\xe8\xd6\xb5\xb8\xfc\xd0\xc2\xce\xaa\xb5\xb1\xc7\xb0\xd6\xb5?");
    const RecipeRecord& recipe = editor.Recipe(1);
    EXPECT_EQ(recipe.fields[0].preset, 1);
    EXPECT_EQ(recipe.fields[1].preset, 2);
    // The controller's value for this field was 2.5, but a locked field keeps its preset of 1.5.
    EXPECT_EQ(recipe.fields[2].preset, FloatSlot(1.5f)) << "locked";
    EXPECT_EQ(recipe.fields[3].preset, 4);
    EXPECT_EQ(host.log.back(), RecipeLogEntry::kPresetUpdate);
    // Taking over the values leaves them valid, since the fields they belong to have not changed.
    EXPECT_EQ(recipe.currentValuesValid, 1);

    using Edit = std::function<void()>;
    // These edits touch the recipe in row 1, whose current values must then count as outdated. The
    // two settings callbacks accept without altering anything, so accepting the dialog is enough
    // to clear the flag.
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"field edited",
         [&] {
             window.onFieldSettings = [](bool, RecipeRecord::Field&) { return true; };
             editor.SelectField(1);
             editor.EditField();
         }},
        {"field copied",
         [&] {
             editor.SelectField(1);
             editor.CopyField(RecipeEditor::kCopyToEnd);
         }},
        {"field deleted",
         [&] {
             editor.SelectField(1);
             editor.DeleteField();
         }},
        {"settings edited",
         [&] {
             window.onRecipeSettings = [](bool, RecipeRecord&) { return true; };
             editor.EditRecipe();
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // The previous edit cleared the values, so each case reads them again; otherwise the check
        // after the edit would pass by itself.
        ReadCurrentValues();
        ASSERT_TRUE(editor.CanUpdatePresets());
        edit();
        EXPECT_EQ(editor.Recipe(1).currentValuesValid, 0);
        EXPECT_FALSE(editor.CanUpdatePresets());
    }
}

TEST_F(RecipeEditorTest, TransfersNeedRowOneWithFieldsThatFit)
{
    WriteLibrary();
    editor.Open();
    editor.SelectRecipe(2);
    // Row 2 is a library recipe, and import is refused there just like write.
    editor.StartTransfer(RecipeOperation::kWrite);
    editor.StartTransfer(RecipeOperation::kImport);
    EXPECT_EQ(window.messages, std::vector<std::string>(2, texts::kOnlyProjectRecipe));

    window.messages.clear();
    host.project.fieldCount = 0;
    // Row 1 is loaded by Open, so a changed host.project needs a new editor to be seen.
    RecipeEditor bare(host, window, &link);
    bare.Open();
    bare.StartTransfer(RecipeOperation::kRead);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kNoFields});

    window.messages.clear();
    // A double word takes two registers: starting at 7999 it also needs 8000, which is past the
    // end.
    host.project = *MakeRecipe("p", 1, 7999, {MakeField("d", RecipeRecord::kDoubleWord, 1)});
    RecipeEditor high(host, window, &link);
    high.Open();
    high.StartTransfer(RecipeOperation::kWrite);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kRegistersExceeded});
    EXPECT_TRUE(link.calls.empty());
    EXPECT_FALSE(high.IsBusy());

    // Import and export make no register check.
    high.StartTransfer(RecipeOperation::kExport);
    EXPECT_EQ(link.calls, std::vector<std::string>{"export 1"});
}

TEST_F(RecipeEditorTest, AWriteSendsThePresetsAndIsLoggedOnlyOnSuccess)
{
    editor.Open();
    editor.StartTransfer(RecipeOperation::kWrite);
    EXPECT_TRUE(editor.IsBusy());
    EXPECT_EQ(link.calls, std::vector<std::string>{"write 100 12"});
    // Low byte first, in field order: word 0xFFFE, double word 0xFFFE7960 = -100000, float
    // 0x3FC00000 = 1.5 and word 7. That makes the 12 bytes sent from register 100 on.
    EXPECT_EQ(link.written, (Bytes{0xFE, 0xFF, 0x60, 0x79, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x07, 0x00}));
    EXPECT_FALSE(editor.CanEditField());
    // Neither call may have an effect during a transfer: no message for row 1, which cannot be
    // deleted, and no second call on the link.
    editor.DeleteRecipe();
    editor.StartTransfer(RecipeOperation::kRead);
    EXPECT_EQ(link.calls.size(), 1u) << "ignored while busy";

    // Until the link reports an end, PollTransfer returns false and just passes the progress on.
    // The log entry and the message come with kDone.
    link.percent = 40;
    EXPECT_FALSE(editor.PollTransfer());
    EXPECT_EQ(editor.TransferPercent(), 40);
    link.status = status::kDone;
    link.percent = 100;
    EXPECT_TRUE(editor.PollTransfer());
    EXPECT_FALSE(editor.IsBusy());
    EXPECT_EQ(host.log, std::vector<RecipeLogEntry>{RecipeLogEntry::kDownload});
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kDownloadDone});
}

TEST_F(RecipeEditorTest, NoFloatThatIsNoNumberBecomesAPresetOrIsSent)
{
    host.project = *MakeRecipe("p", 1, 100,
                               {MakeField("inf", RecipeRecord::kFloat, FloatSlot(1.5f)),
                                MakeField("ok", RecipeRecord::kFloat, FloatSlot(2.0f))});
    editor.Open();
    // The controller holds +infinity in the first field's registers.
    link.readData = {0x00, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x20, 0x40};
    editor.StartTransfer(RecipeOperation::kRead);
    link.status = status::kDone;
    ASSERT_TRUE(editor.PollTransfer());
    editor.UpdatePresetsFromCurrent();
    EXPECT_EQ(editor.Recipe(1).fields[0].preset, FloatSlot(1.5f)) << "keeps its preset";
    EXPECT_EQ(editor.Recipe(1).fields[1].preset, FloatSlot(2.5f));

    // A project saved before float presets were checked.
    window.messages.clear();
    link.calls.clear();
    // 0xFF800000 is -infinity. It is put straight into the project, past the editor's own checks,
    // so the write has to find it before anything goes out on the link.
    host.project.fields[1].preset = static_cast<std::int32_t>(0xFF800000u);
    RecipeEditor older(host, window, &link);
    older.Open();
    older.StartTransfer(RecipeOperation::kWrite);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kPresetFloatRange});
    EXPECT_TRUE(link.calls.empty());
    EXPECT_FALSE(older.IsBusy());
    // A read sends no presets, so the bad one does not stop it. Two floats are four registers, or
    // 8 bytes.
    older.StartTransfer(RecipeOperation::kRead);
    EXPECT_EQ(link.calls, std::vector<std::string>{"read 100 8"}) << "a read still goes";
}

// One failing status and the message expected for it; name becomes the ending of the test's name,
// as in AFailedReadShowsItsTextAndChangesNothing/Timeout.
struct StatusCase {
    const char* name;
    std::uint8_t status;
    const char* text;
};

// Joins the fixture with its editor, host and link to the parameter, so the test body is shared by
// all the statuses.
class RecipeTransferStatusTest : public RecipeEditorTest, public ::testing::WithParamInterface<StatusCase> {};

// Three different link errors share one text, while the others have their own. The names must
// consist of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeTransferStatusTest,
    ::testing::Values(StatusCase{"NoAcknowledge", status::kNoAcknowledge, texts::kCommBlocked},
                      StatusCase{"Checksum", status::kChecksumError, texts::kCommBlocked},
                      StatusCase{"LineError", status::kCommError, texts::kCommBlocked},
                      StatusCase{"Timeout", status::kTimeout, texts::kNoConnection},
                      StatusCase{"WrongModel", status::kControllerRun, texts::kWrongModel},
                      StatusCase{"Running", status::kRecipeRun, texts::kMustBeStopped},
                      StatusCase{"BadIndex", status::kRecipeIndex, texts::kBadRecipeIndex}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(RecipeTransferStatusTest, AFailedReadShowsItsTextAndChangesNothing)
{
    editor.Open();
    // Removes whatever opening may have logged, so the check for an empty log concerns the failed
    // read alone.
    host.log.clear();
    // Filled with nonzero bytes, so a value wrongly stored from the failed read could not look
    // like the untouched 0.
    link.readData = Bytes(12, 0x55);
    editor.StartTransfer(RecipeOperation::kRead);
    // None of these four ends a transfer, so one and the same read has to survive them all before
    // the final status arrives.
    for (const std::uint8_t busy :
         {status::kBusy, status::kIdle, status::kAcknowledged, status::kDataReady}) {
        link.status = busy;
        EXPECT_FALSE(editor.PollTransfer()) << int(busy);
    }
    link.status = GetParam().status;
    EXPECT_TRUE(editor.PollTransfer());
    EXPECT_EQ(window.messages, std::vector<std::string>{GetParam().text});
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(editor.Recipe(1).currentValuesValid, 0);
    EXPECT_EQ(editor.Recipe(1).fields[0].current, 0);
    EXPECT_FALSE(editor.IsBusy());
}

TEST_F(RecipeEditorTest, EachSuccessfulOperationHasItsLogEntryAndMessage)
{
    editor.Open();
    ReadCurrentValues();
    const RecipeRecord& recipe = editor.Recipe(1);
    EXPECT_EQ(recipe.fields[0].current, 1);
    EXPECT_EQ(recipe.fields[2].current, FloatSlot(2.5f));
    EXPECT_EQ(window.messages.back(), texts::kReadDone);
    editor.StartTransfer(RecipeOperation::kImport);
    // Set anew for each operation, after its start, because each transfer is finished by its own
    // poll.
    link.status = status::kDone;
    editor.PollTransfer();
    editor.StartTransfer(RecipeOperation::kExport);
    link.status = status::kDone;
    editor.PollTransfer();
    EXPECT_EQ(host.log, (std::vector<RecipeLogEntry>{RecipeLogEntry::kRead, RecipeLogEntry::kImport,
                                                     RecipeLogEntry::kExport}));
    // Messages come in the order of the calls, read, import, export, so index 1 is the import. Its
    // first seven bytes are three double-byte characters and the recipe's number.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"read 100 12", "import 1", "export 1"}));
    // "序号为1的配方数据已从PLC运行区导入到内存区。"
    EXPECT_EQ(window.messages[1].substr(0, 7), "\xd0\xf2\xba\xc5\xce\xaa"
                                               "1");
}

TEST_F(RecipeEditorTest, WithoutALinkEditingWorksAndTransfersAreOff)
{
    RecipeEditor offline(host, window, nullptr);
    offline.Open();
    // CanTransfer is the question to ask first: without a link StartTransfer throws and shows no
    // message.
    EXPECT_FALSE(offline.CanTransfer());
    EXPECT_THROW(offline.StartTransfer(RecipeOperation::kWrite), std::logic_error);
    offline.CopyRecipe(RecipeEditor::kCopyToEnd);
    EXPECT_EQ(offline.RecipeCount(), 2);
}

TEST_F(RecipeEditorTest, FieldNamesBecomeRegisterCommentsUpToTheHighestRegister)
{
    // Fields follow each other from register 100 and the comment goes to the first register of
    // each. The float takes 103 and 104 and just fits; w2 starts at 105 and is left out without an
    // error.
    host.highest = 104;
    editor.Open();
    editor.AddFieldComments();
    // w1 at 100, dw at 101, f at 103, w2 at 105 is above the highest.
    EXPECT_EQ(host.comments, (std::map<std::uint16_t, std::string>{{100, "w1"}, {101, "dw"}, {103, "f"}}));
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kCommentsAdded});
    // Without a selected recipe there are no fields to name, so a message asks for a selection.
    editor.SelectRecipe(RecipeEditor::kNoRow);
    editor.AddFieldComments();
    EXPECT_EQ(window.messages.back(), texts::kSelectRecipe);
}

} // namespace
} // namespace tools
