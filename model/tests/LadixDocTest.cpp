// The project document: new projects, turning a project image into a model
// (with the controller-type retry), saving and reopening the three project
// files byte for byte, the failure paths of saving, the command forwarders,
// the modeless dialogs, the functional-ladder plug-in name and the simulation.

#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "model/ProgramCheck.h"
#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "platform/ProgramFolder.h"
#include "testsupport/FileNameSpellings.h"
#include "testsupport/SaveTargets.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace model {

using testsupport::TempFolder;

namespace {

// Reads the whole file in binary, so line ends and zero bytes come through unchanged. A file that
// cannot be opened gives an empty string, not an error; comparisons with "" therefore cannot tell
// a missing file from an empty one.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test its own temporary folder, used for projects and the operation log, and a rig
// holding the document with its fake surroundings. Tests that need a second document, or a fresh
// one per case, build further rigs of their own; those share the program folder set here because
// it is global.
class LadixDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rig is a member and so is constructed before SetUp runs. Rebuild comes last so that
        // the document used by the test is made with the program folder and the log path already
        // in place.
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.app.logPath = folder.File("Ladix.LOG");
        rig.Rebuild();
    }
    // The program folder is global state. Clearing it here also covers the tests that point it at
    // a temporary folder of their own, which is gone by the time TearDown runs.
    void TearDown() override { platform::SetProgramFolder({}); }

    // Looked up through the rig on every call, because Rebuild and reset change which document the
    // rig holds. A reference kept across either of them would dangle.
    CLadixDoc& Doc() { return *rig.doc; }

    // Types instruction lines in front of END.
    void Type(const std::vector<std::string>& texts)
    {
        ASSERT_TRUE(Doc().GetProgram().InsertLines(0, ParseLines(Doc().GetInsSys(), texts), true));
    }

    // What the main frame's open does before the document takes over: the
    // file into the image, the path into the document.
    static CLadixDoc::LoadResult Open(DocumentRig& r, const std::string& path)
    {
        // The bytes stay in this local string while PutImage reads them through the span. The path
        // has to be set before LoadProjectImage, because the comment and recipe files are looked
        // for under the project's name; without a path no side files are read.
        const std::string bytes = ReadBytes(path);
        r.PutImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        r.doc->InitNewDocument();
        r.doc->SetProjectPath(path);
        return r.doc->LoadProjectImage();
    }

    // Lists the program as the instruction set writes it, which differs from what was typed: each
    // text ends in a space and X and Y numbers are padded to three digits. "LD X0" comes back as
    // "LD X000 ", while "MOV K1 D0" becomes "MOV K1 D0 ".
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        const CUserPro& program = rig.doc->GetProgram();
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            out.push_back(rig.doc->GetInsSys().BuildLineText(*program.GetLine(i)));
        return out;
    }

    // Declared before the rig and therefore destroyed after it, so the folder still exists while
    // the document and its fakes are taken down.
    TempFolder folder;
    DocumentRig rig;
};

TEST_F(LadixDocTest, NewProjectIsAnEndOnlyProgramThatCountsAsModified)
{
    // The log file is created empty beforehand because the document does not create it: the
    // cancelled-save test makes a new project without this step and finds its folder still empty.
    std::ofstream(folder.File("Ladix.LOG")).flush();
    Doc().InitNewDocument();
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);

    EXPECT_TRUE(Doc().IsModelReady());
    EXPECT_EQ(Texts(), std::vector<std::string>{"END "});
    // The same 8000 turns up in the saved project head as the bytes 1F 40.
    EXPECT_EQ(Doc().GetProgram().GetCapacity(), 8000);
    EXPECT_EQ(Doc().GetProjectPath(), "");
    EXPECT_EQ(rig.ui.titles.back(), std::string("Ladix - [") + texts::kNoProject + "]");
    EXPECT_EQ(rig.ui.trees.back(), std::string("shown ") + texts::kNoProject);
    // A new project has no files yet, so it counts as modified from the start, until the first
    // successful save clears the state.
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    EXPECT_EQ(Doc().GetRecipe().name, texts::kProjectRecipeName);
    EXPECT_EQ(Doc().GetRecipe().fieldCount, 0);
    // The link library is bound and told where its address ranges are.
    EXPECT_TRUE(rig.Logged("LoadLink"));
    EXPECT_TRUE(rig.Logged("SetPath " + std::string(LADIX_PROGRAM_DIR) + "/relate/"));
    EXPECT_TRUE(rig.Logged("InsSysSelect 1"));
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_TRUE(rig.Logged("PrintEngine Reset"));
    EXPECT_NE(ReadBytes(folder.File("Ladix.LOG")).find(texts::kLogNewProject), std::string::npos);
}

// Series 7 with type 99 has no database to load. The failure has to come before anything visible
// changes: one message, no model, no lines, no title, and the link library is not even asked for.
TEST_F(LadixDocTest, NewProjectWithoutItsDatabaseCreatesNothing)
{
    EXPECT_EQ(Doc().NewProject(7, 99), CLadixDoc::NewResult::kDatabaseFailed);
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{texts::kLoadInsSysFailed});
    EXPECT_FALSE(Doc().IsModelReady());
    EXPECT_EQ(Doc().GetProgram().GetLineCount(), 0);
    EXPECT_TRUE(rig.ui.titles.empty());
    EXPECT_FALSE(rig.Logged("LoadLink"));
}

// Neither failure is fatal. NewProject still returns kCreated with a ready model, and the user
// gets exactly one message naming what is missing.
TEST_F(LadixDocTest, MissingLinkLibraryOrTopologyIsReportedAndEditingGoesOn)
{
    struct Case {
        bool binds;
        InsSysSelectResult select;
        const char* message;
    };
    for (const Case c : {Case{false, InsSysSelectResult::kSelected, texts::kNoLinkLibrary},
                         Case{true, InsSysSelectResult::kNoTopology, texts::kNoTopology}}) {
        // A fresh rig per case keeps the first case's message out of the second one's list, which
        // is compared as a whole.
        DocumentRig r;
        r.monitor->bindSucceeds = c.binds;
        r.monitor->link.insSysSelectResult = c.select;
        ASSERT_EQ(r.doc->NewProject(1, 10), CLadixDoc::NewResult::kCreated);
        EXPECT_EQ(r.ui.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(r.doc->IsModelReady());
    }
}

TEST_F(LadixDocTest, SavingANewProjectWritesThreeFilesUnderTheChosenName)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    std::ofstream(folder.File("Ladix.LOG")).flush();
    // Answers for the save dialog are queued in advance. With the queue empty the dialog counts as
    // cancelled, which is what the cancelled-save test relies on.
    rig.ui.saveAnswers.push_back(folder.File("plc1"));
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);

    EXPECT_EQ(rig.ui.saveTitles, std::vector<std::string>{texts::kSaveTitle});
    const std::string path = folder.File("plc1.ldx");
    EXPECT_EQ(Doc().GetProjectPath(), path);
    EXPECT_EQ(Doc().GetProjectName(), "plc1");
    EXPECT_EQ(rig.ui.titles.back(), "Ladix - [" + path + "]");
    EXPECT_EQ(rig.ui.trees.back(), "shown plc1");
    EXPECT_EQ(rig.app.recentFiles, std::vector<std::string>{path});
    EXPECT_FALSE(Doc().GetCommandStates().IsModified());

    // END only: the head and one record; a recipe without fields: 74 bytes.
    const std::string project = ReadBytes(path);
    // The head takes 32 bytes and a record another 32, so a program holding just END comes to 64.
    ASSERT_EQ(project.size(), 64u);
    // After the first five bytes the head holds three big-endian words: series 00 01, controller
    // type 00 0A (10) and capacity 1F 40, that is 31 * 256 + 64 = 8000. The explicit length 11 is
    // needed because the literal contains zero bytes, at the first of which the string would
    // otherwise end.
    EXPECT_EQ(project.substr(0, 11), std::string("\x11\x22\x33\x44\x55\x00\x01\x00\x0A\x1F\x40", 11));
    // The rest of the 32-byte head, 32 - 11 = 21 bytes, is filled with FF.
    EXPECT_EQ(project.substr(11, 21), std::string(21, '\xFF'));
    EXPECT_EQ(ReadBytes(folder.File("plc1.rcp")).size(), 74u);
    EXPECT_TRUE(std::filesystem::exists(folder.File("plc1.cmt")));
    EXPECT_NE(
        ReadBytes(folder.File("Ladix.LOG")).find(std::string(texts::kLogSaveProject) + "\"" + path + "\""),
        std::string::npos);

    // Saving again goes to the same files without asking.
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);
    // No second answer was queued, so if the dialog had been opened again the save would have come
    // back as cancelled.
    EXPECT_EQ(rig.ui.saveTitles.size(), 1u);
}

// The extension is added unless the name already ends in it, in upper or lower case. "abc.txt"
// keeps its own ending and becomes "abc.txt.ldx"; "ABC.LDX" stays as typed; ".ldx" has nothing in
// front of the extension, so it is taken as a name and becomes ".ldx.ldx".
TEST_F(LadixDocTest, ChosenNamesGetTheProjectExtension)
{
    struct Case {
        std::string chosen;
        std::string path;
        std::string name;
    };
    // These bytes are not valid UTF-8. They have to reach the file name unchanged, so nothing on
    // the way may convert or reject them.
    const std::string gbkName = "\xB2\xE2\xCA\xD4\xB9\xA4\xB3\xCC"; // four double-byte characters
    const std::vector<Case> cases = {
        {"abc", "abc.ldx", "abc"},     {"abc.txt", "abc.txt.ldx", "abc.txt"},
        {"ABC.LDX", "ABC.LDX", "ABC"}, {"a.ldx", "a.ldx", "a"},
        {".ldx", ".ldx.ldx", ".ldx"},  {gbkName, gbkName + ".ldx", gbkName},
    };
    for (const Case& c : cases) {
        DocumentRig r;
        ASSERT_EQ(r.doc->NewProject(1, 10), CLadixDoc::NewResult::kCreated);
        r.ui.saveAnswers.push_back(folder.File(c.chosen));
        // Passing true means "save as": the dialog is opened under its own title. With false the
        // dialog comes up just for a project that has no path yet, under the plain save title.
        ASSERT_EQ(r.doc->SaveProject(true), CLadixDoc::SaveResult::kSaved) << c.chosen;
        EXPECT_EQ(r.doc->GetProjectPath(), folder.File(c.path)) << c.chosen;
        EXPECT_EQ(r.doc->GetProjectName(), c.name) << c.chosen;
        // The side files take the project name without its extension, so "ABC.LDX" is accompanied
        // by "ABC.cmt".
        EXPECT_TRUE(std::filesystem::exists(folder.File(c.name + ".cmt"))) << c.chosen;
        EXPECT_EQ(r.ui.saveTitles, std::vector<std::string>{texts::kSaveAsTitle});
    }
}

// The project's file name as the file system spells it (UTF-8) is shown in
// GBK in the tree, the title and the operation log, when the project is
// saved under it and when it is opened from it. A character GBK lacks is
// shown as '?'; the files keep the name the user gave.
TEST_F(LadixDocTest, ProjectFileNameIsShownInGbkAndTheFilesKeepIt)
{
    // Returns the position of a complete log entry: its text, the quoted path and the line end.
    // Including the closing quote and the line end keeps an entry with a longer path from
    // matching.
    const auto logLine = [this](const char* entry, const std::string& shownPath) {
        return ReadBytes(folder.File("Ladix.LOG")).find(std::string(entry) + "\"" + shownPath + "\"\r\n");
    };
    for (const testsupport::FileNameSpelling& c : testsupport::FileNameSpellings()) {
        SCOPED_TRACE(c.name);
        // Two spellings of one path: path is what the file system holds, shownPath what the user
        // reads. Whatever opens or stores a file must use the first, and display and log the
        // second.
        const std::string path = folder.File(c.file + ".ldx");
        const std::string shownPath = folder.File(c.shown + ".ldx");
        DocumentRig saved;
        saved.app.logPath = folder.File("Ladix.LOG");
        saved.Rebuild();
        // Emptied for each spelling, so that an entry found below was written in this round and
        // not in an earlier one.
        std::ofstream(folder.File("Ladix.LOG"), std::ios::trunc).flush();
        ASSERT_EQ(saved.doc->NewProject(1, 10), CLadixDoc::NewResult::kCreated);
        saved.ui.saveAnswers.push_back(folder.File(c.file));
        ASSERT_EQ(saved.doc->SaveProject(true), CLadixDoc::SaveResult::kSaved);
        EXPECT_EQ(saved.ui.trees.back(), "shown " + c.shown);
        EXPECT_EQ(saved.ui.titles.back(), "Ladix - [" + shownPath + "]");
        EXPECT_NE(logLine(texts::kLogSaveProject, shownPath), std::string::npos);
        for (const char* extension : {".ldx", ".cmt", ".rcp"})
            EXPECT_TRUE(std::filesystem::exists(folder.File(c.file + extension))) << extension;
        // The recent-files list keeps the file system's spelling, since its entries are used to
        // open the file again; the shown spelling may contain '?' and would then lead nowhere.
        EXPECT_EQ(saved.app.recentFiles, std::vector<std::string>{path});

        DocumentRig opened;
        opened.app.logPath = folder.File("Ladix.LOG");
        opened.Rebuild();
        ASSERT_EQ(Open(opened, path), CLadixDoc::LoadResult::kReady);
        // The entry for opening is requested separately and is given the file system's path. The
        // conversion to the shown spelling happens inside the document.
        opened.doc->LogOpenProject(path);
        EXPECT_EQ(opened.ui.trees.back(), "shown " + c.shown);
        EXPECT_EQ(opened.ui.titles.back(), "Ladix - [" + shownPath + "]");
        EXPECT_NE(logLine(texts::kLogOpenProject, shownPath), std::string::npos);
        EXPECT_EQ(opened.doc->GetProjectPath(), path);
    }
}

// Fills every part of a project with something other than its default, saves it, reopens it in a
// second document and saves that under another name. Comparing the two sets of files catches
// whatever loading drops or saving writes differently, including parts that no single check names.
TEST_F(LadixDocTest, SavedProjectReopensAndSavesByteForByte)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    Type({"LD X0", "OR Y0", "ANI X1", "OUT Y0", "LD M10", "OUT T0 K50", "LD SM0", "MOV K100 D0"});
    CCommentTable& comments = Doc().GetCommentTable();
    ASSERT_EQ(comments.SetComment({"X", 0, 1}, "\xC6\xF4\xB6\xAF"), CCommentTable::kChanged); // 启动
    ASSERT_EQ(comments.SetMachineName("Y", 0, "lamp"), CCommentTable::kChanged);
    comments.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);
    // The block comment hangs on the program line itself, not on the comment table, so it needs
    // its own check after reopening.
    Doc().GetProgram().GetLine(0)->SetBlockComment("first rung");
    RecipeRecord& recipe = Doc().GetRecipe();
    recipe.name = "mix";
    recipe.recipeIndex = 3;
    recipe.registerAddress = 200;
    recipe.fieldCount = 2;
    recipe.fields[0] = {"speed", RecipeRecord::kWord, 1, 1500, 0};
    // A float preset is held as its bit pattern in an integer: 0x3FC00000 has exponent 127, which
    // means 2^0, and fraction 0.5, so the value is 1.5. It must survive as bits; converting it as
    // a number would change it.
    recipe.fields[1] = {"ratio", RecipeRecord::kFloat, 0, 0x3FC00000, 0};
    rig.ui.saveAnswers.push_back(folder.File("first"));
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);

    DocumentRig reopened;
    reopened.app.logPath = folder.File("Ladix.LOG");
    reopened.Rebuild();
    ASSERT_EQ(Open(reopened, folder.File("first.ldx")), CLadixDoc::LoadResult::kReady);
    EXPECT_EQ(reopened.doc->GetProgram().GetLineCount(), Doc().GetProgram().GetLineCount());
    EXPECT_EQ(reopened.doc->GetCommentTable().GetComment("X", 0), "\xC6\xF4\xB6\xAF");
    EXPECT_EQ(reopened.doc->GetCommentTable().GetMachineName("Y", 0), "lamp");
    EXPECT_EQ(reopened.doc->GetProgram().GetLine(0)->BlockComment(), "first rung");
    EXPECT_EQ(reopened.doc->GetRecipe().name, "mix");
    EXPECT_EQ(reopened.doc->GetRecipe().fieldCount, 2);
    EXPECT_EQ(reopened.doc->GetRecipe().fields[1].preset, 0x3FC00000);
    EXPECT_EQ(reopened.ui.trees.back(), "shown first");
    EXPECT_EQ(reopened.ui.titles.back(), "Ladix - [" + folder.File("first.ldx") + "]");

    // The reopened project already has a path, so it has to be saved with "save as" to reach a
    // second name and leave the first files in place for the comparison.
    reopened.ui.saveAnswers.push_back(folder.File("second.ldx"));
    ASSERT_EQ(reopened.doc->SaveProject(true), CLadixDoc::SaveResult::kSaved);
    // The two projects have different names and paths, so equality also means that neither gets
    // into the bytes of the files.
    for (const char* ext : {".ldx", ".cmt", ".rcp"}) {
        EXPECT_EQ(ReadBytes(folder.File(std::string("second") + ext)),
                  ReadBytes(folder.File(std::string("first") + ext)))
            << ext;
    }
}

TEST_F(LadixDocTest, DamagedSideFilesLeaveTheProgramOpenWithoutThem)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    Type({"LD X0", "OUT Y0"});
    ASSERT_EQ(Doc().GetCommentTable().SetComment({"X", 0, 1}, "start"), CCommentTable::kChanged);
    // A field count other than the default makes the check for 0 after reopening meaningful: it
    // can hold just when the recipe file was not taken over.
    Doc().GetRecipe().fieldCount = 1;
    rig.ui.saveAnswers.push_back(folder.File("p"));
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);

    struct Case {
        const char* name;
        std::string comments; // bytes of p.cmt; empty: removed
        std::string recipe;   // bytes of p.rcp; empty: removed
    };
    // Read once before the loop, because each round removes both files and writes its own variants
    // in their place.
    const std::string cmt = folder.Read("p.cmt");
    const std::string rcp = folder.Read("p.rcp");
    const std::vector<Case> cases = {
        {"both missing", "", ""},
        {"both cut short", cmt.substr(0, cmt.size() - 3), rcp.substr(0, rcp.size() - 3)},
        {"other files", "not a comment file at all, but long enough to have a head", "Ladix Recipe File"},
    };
    for (const Case& c : cases) {
        // Removing a file that is not there returns false and does not throw, so the round after
        // "both missing" needs no special handling.
        std::filesystem::remove(folder.File("p.cmt"));
        std::filesystem::remove(folder.File("p.rcp"));
        if (!c.comments.empty())
            folder.Write("p.cmt", c.comments);
        if (!c.recipe.empty())
            folder.Write("p.rcp", c.recipe);
        DocumentRig reopened;
        // Trouble in a side file does not count as a repair. The result stays kReady, and the
        // comment table and recipe fall back to their defaults as a whole, with nothing kept from
        // a file that was cut short.
        ASSERT_EQ(Open(reopened, folder.File("p.ldx")), CLadixDoc::LoadResult::kReady) << c.name;
        // LD, OUT and the closing END.
        EXPECT_EQ(reopened.doc->GetProgram().GetLineCount(), 3) << c.name;
        EXPECT_EQ(reopened.doc->GetCommentTable().GetComment("X", 0), "") << c.name;
        EXPECT_EQ(reopened.doc->GetRecipe().name, texts::kProjectRecipeName) << c.name;
        EXPECT_EQ(reopened.doc->GetRecipe().fieldCount, 0) << c.name;
    }
}

// Makes the commit of each of the three files fail in turn. Whatever order the files are committed
// in, some round fails after others have already been replaced, and those have to be put back.
TEST_F(LadixDocTest, TheThreeFilesAreSavedTogetherOrNotAtAll)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    const std::string base = folder.File("p");
    rig.ui.saveAnswers.push_back(base);
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);
    const std::vector<std::string> paths = {base + ".ldx", base + ".cmt", base + ".rcp"};
    const auto contents = [&] {
        std::vector<std::string> bytes;
        for (const std::string& path : paths)
            bytes.push_back(ReadBytes(path));
        return bytes;
    };
    const std::vector<std::string> before = contents();
    // The order in which a directory is listed is unspecified, so the names are sorted to make two
    // listings comparable. The log file was not created here and cannot disturb the comparison.
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> namesBefore = entries();

    // Every file changes: a line, a comment and the recipe's name.
    Type({"LD X0", "OUT Y0"});
    ASSERT_EQ(Doc().GetCommentTable().SetComment({"X", 0, 1}, "start"), CCommentTable::kChanged);
    Doc().GetRecipe().name = "changed";
    for (std::size_t failing = 0; failing < paths.size(); ++failing) {
        SCOPED_TRACE(paths[failing]);
        // The fault hook is global and captures the loop variable by reference. It is cleared
        // right after the save, before the index moves on, or it would also hit the saves that are
        // meant to succeed.
        platform::AtomicFileWriter::InjectCommitFault(
            [&](const std::string& target) { return target == paths[failing]; });
        EXPECT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kFailed);
        platform::AtomicFileWriter::InjectCommitFault({});
        // The document still holds the unsaved changes in each round, so the next attempt again
        // tries to replace all three files.
        EXPECT_EQ(contents(), before);
        // No second name of an old file is left behind.
        EXPECT_EQ(entries(), namesBefore);
    }
    // With the fault gone the same document saves normally, so the failed attempts have left
    // nothing behind that blocks a later one.
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);
    const std::vector<std::string> after = contents();
    // All three files have to differ now. Otherwise an unchanged file would have passed the
    // comparisons in the loop without proving anything.
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_NE(after[i], before[i]) << paths[i];
    EXPECT_EQ(entries(), namesBefore);
}

// The project and its side files are written where their names lead, or
// the save is refused with its message and none of them changes: a
// read-only file, comments another user left unreadable (the project opened
// with an empty table then), a link, a second name, a device.
TEST_F(LadixDocTest, SaveWritesWhereTheNamesLeadOrRefusesAllThreeFiles)
{
    // Describes one save to the shared checker: the file names it produces and a function that
    // performs it in a given folder. The checker prepares the targets and calls the function; the
    // function builds a new document each time, so no path or message carries over.
    const testsupport::SaveUnderTest save{
        {"x.ldx", "x.cmt", "x.rcp"}, [](const std::string& into) {
            DocumentRig r;
            if (r.doc->NewProject(1, 10) != CLadixDoc::NewResult::kCreated ||
                r.doc->GetCommentTable().SetComment({"X", 0, 1}, "start") != CCommentTable::kChanged)
                return testsupport::SaveOutcome::kWrong;
            // The name is given without an extension, so the save has to arrive at exactly the
            // three file names listed above.
            r.ui.saveAnswers.push_back(into + "/x");
            const CLadixDoc::SaveResult result = r.doc->SaveProject(false);
            if (result == CLadixDoc::SaveResult::kSaved && r.ui.messages.empty())
                return testsupport::SaveOutcome::kSaved;
            // A refusal counts just when it is complete: the result says so, the user got the one
            // failure message, and the project, which had no path before, still has none. A save
            // reporting success together with a message, or a failure without one, is classed as
            // wrong.
            if (result == CLadixDoc::SaveResult::kFailed &&
                r.ui.messages == std::vector<std::string>{texts::kSaveFailed} &&
                r.doc->GetProjectPath().empty())
                return testsupport::SaveOutcome::kFailureTold;
            return testsupport::SaveOutcome::kWrong;
        }};
    // Some kinds of target cannot be set up in every environment. Those come back by name and the
    // test is reported as skipped with the list; a failure recorded for another kind still makes
    // it fail.
    const std::vector<std::string> notRun = testsupport::CheckSaveOntoEveryKindOfTarget(save);
    if (!notRun.empty())
        GTEST_SKIP() << testsupport::CasesNotRun(notRun);
}

TEST_F(LadixDocTest, FailedSaveKeepsTheOldFilesAndTheModifiedState)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    const std::string sub = folder.File("project");
    std::filesystem::create_directory(sub);
    rig.ui.saveAnswers.push_back(sub + "/p");
    ASSERT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kSaved);
    // Created after the first successful save, so the file is empty at this point and any entry
    // written by a failing save would show.
    std::ofstream(folder.File("Ladix.LOG")).flush();
    const std::string oldProject = ReadBytes(sub + "/p.ldx");
    const std::string oldComments = ReadBytes(sub + "/p.cmt");

    Type({"LD X0", "OUT Y0"});
    // Set by hand because the successful save cleared it. The checks below are then about the
    // failing save leaving the state alone, whatever the typing did to it.
    Doc().GetCommandStates().SetModified(true);
    // The comment side file's place is taken by a folder: the comment file
    // cannot be written, so nothing may be.
    std::filesystem::remove(sub + "/p.cmt");
    // A directory cannot be replaced by a regular file, which makes this one target fail while the
    // other two could be written.
    std::filesystem::create_directory(sub + "/p.cmt");
    // The number of titles is compared and not just the last one, because setting the same title
    // again would otherwise go unnoticed.
    const std::size_t titles = rig.ui.titles.size();
    EXPECT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kFailed);
    EXPECT_EQ(rig.ui.messages.back(), texts::kSaveFailed);
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    EXPECT_EQ(ReadBytes(folder.File("Ladix.LOG")), "");
    EXPECT_EQ(rig.ui.titles.size(), titles);
    // The old comment file is put back so that the comparison at the end speaks about the next
    // failure.
    std::filesystem::remove(sub + "/p.cmt");
    std::ofstream(sub + "/p.cmt", std::ios::binary) << oldComments;

    // Permission bits do not hold root back, so as root the save would succeed and the check would
    // be wrong.
    if (::geteuid() != 0) {
        // A read-only folder: no file can be replaced.
        ::chmod(sub.c_str(), 0555);
        // Replacing a file needs write permission on its folder, not on the file. The permission
        // is given back straight after, since the temporary folder could not be emptied without
        // it.
        EXPECT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kFailed);
        ::chmod(sub.c_str(), 0755);
        EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    }
    EXPECT_EQ(ReadBytes(sub + "/p.ldx"), oldProject);
    EXPECT_EQ(ReadBytes(sub + "/p.cmt"), oldComments);

    // A failed save under a new name keeps the old path, name, title and tree.
    const auto trees = rig.ui.trees;
    // The folder "missing" does not exist, so nothing can be created there. The new path, name,
    // title and tree may be taken over just after the files are written; here the old ones have to
    // stay.
    rig.ui.saveAnswers.push_back(folder.File("missing/other"));
    EXPECT_EQ(Doc().SaveProject(true), CLadixDoc::SaveResult::kFailed);
    EXPECT_EQ(Doc().GetProjectPath(), sub + "/p.ldx");
    EXPECT_EQ(Doc().GetProjectName(), "p");
    EXPECT_EQ(rig.ui.trees, trees);
    EXPECT_EQ(rig.ui.titles.back(), "Ladix - [" + sub + "/p.ldx]");
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
}

// No answer is queued, so the dialog ends as cancelled. That is a result of its own, apart from
// failure: no message, no path, and the project stays modified.
TEST_F(LadixDocTest, CancelledSaveChangesNothing)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    EXPECT_EQ(Doc().SaveProject(false), CLadixDoc::SaveResult::kCancelled);
    EXPECT_EQ(Doc().GetProjectPath(), "");
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    EXPECT_TRUE(rig.ui.messages.empty());
    // The folder is where the log would go as well, so this also shows that the log is not created
    // when it is missing.
    EXPECT_TRUE(folder.Entries().empty());
}

// An image of a typed program under series 1, controller type 10, with the
// given line's instruction code replaced.
std::vector<std::uint8_t> ImageWithCode(const std::vector<std::string>& texts, std::size_t line,
                                        std::uint16_t code, std::uint16_t plcType = 10)
{
    // A separate instruction set and program encode the image, so that the document under test
    // meets it as foreign bytes. EXPECT is used throughout because ASSERT cannot be used in a
    // function that returns a value.
    InsSys sys;
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    EXPECT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    CUserPro program(sys);
    // A fresh program has no END of its own, so callers have to pass it among the texts, unlike
    // with the fixture's Type helper.
    EXPECT_TRUE(program.InsertLines(0, ParseLines(sys, texts), false));
    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0);
    // The capacity goes into the image head and has to be set before encoding; an image with
    // capacity 0 is refused on loading.
    EXPECT_TRUE(program.SetCapacity(2000));
    EXPECT_TRUE(program.EncodeProgram(image));
    // Changes just the type in the head. The records stay encoded for type 10, which lets a test
    // pair a program with a type that does not know it, or does not exist.
    platform::StoreU16BE(image, image::head::kPlcType, plcType);
    if (code != 0xFFFF)
        platform::StoreU16BE(image, CUserPro::kHeaderSize + line * CUserPro::kRecordSize, code);
    return image;
}

TEST_F(LadixDocTest, UnknownControllerTypeOpensWithTheFirstTypeOfItsSeries)
{
    rig.PutImage(ImageWithCode({"LD X0", "OUT Y0", "END"}, 0, 0xFFFF, 99));
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kReady);
    EXPECT_EQ(Doc().GetInsSys().GetPlcType(), 10);
    // The type found is written back into the image, bytes 7 and 8 big-endian, so 99 has become 00
    // 0A. Without this the image and the loaded instruction set would disagree about the type.
    EXPECT_EQ(Doc().GetProjectImage()[7], 0);
    EXPECT_EQ(Doc().GetProjectImage()[8], 10);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "OUT Y000 ", "END "}));
    EXPECT_TRUE(Doc().IsModelReady());
}

TEST_F(LadixDocTest, UnknownCodesAreRetriedWithTheOtherTypesOfTheSeries)
{
    // 0x0F80 is how type 11 stores MOV; types 10 and 12 do not know it.
    rig.PutImage(ImageWithCode({"LD X0", "MOV K1 D0", "END"}, 1, 0x0F80));
    // The head says type 10, which fails on the code, so the other types of the series are tried
    // and 11 reads every record. Since nothing was lost the result is kReady without a message,
    // and the image now carries type 11.
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kReady);
    EXPECT_EQ(Doc().GetInsSys().GetPlcType(), 11);
    EXPECT_EQ(Doc().GetProjectImage()[8], 11);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "MOV K1 D0 ", "END "}));
    EXPECT_TRUE(rig.ui.messages.empty());
}

// When no type reads the whole image, the project stays with its own type and the unreadable
// records become NOP. Lines are replaced and not removed, so the program keeps its line count.
TEST_F(LadixDocTest, CodesNoTypeKnowsBecomeNopsWithOneMessageAndTheProjectModified)
{
    auto image = ImageWithCode({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "END"}, 1, 0x7777);
    image[CUserPro::kHeaderSize + 3 * CUserPro::kRecordSize] = 0x77;
    rig.PutImage(image);
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kRepaired);
    EXPECT_EQ(Doc().GetInsSys().GetPlcType(), 10); // the project keeps its own type
    EXPECT_EQ(Doc().GetProjectImage()[8], 10);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "NOP ", "LD X001 ", "NOP ", "END "}));
    char expected[256];
    std::snprintf(expected, sizeof expected, texts::kRecordsReplaced, 2);
    EXPECT_EQ(rig.ui.messages.front(), expected);
    // Several types are tried on the way, each meeting unknown codes. The user must still get a
    // single message, with the count 2 for the type finally used.
    EXPECT_EQ(std::count(rig.ui.messages.begin(), rig.ui.messages.end(), std::string(expected)), 1);
    // The program now differs from the file it came from, so the user has to be asked to save it
    // like any other change.
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
}

TEST_F(LadixDocTest, ATypeWithItsOwnStoredCodesKeepsThemWhenRepaired)
{
    // Type 11 stores MOV as 0x0F80; the other record no type knows.
    auto image = ImageWithCode({"LD X0", "MOV K1 D0", "OUT Y0", "END"}, 1, 0x0F80, 11);
    image[CUserPro::kHeaderSize + 2 * CUserPro::kRecordSize] = 0x77;
    rig.PutImage(image);
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kRepaired);
    EXPECT_EQ(Doc().GetInsSys().GetPlcType(), 11);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "MOV K1 D0 ", "NOP ", "END "}));
    char expected[256];
    std::snprintf(expected, sizeof expected, texts::kRecordsReplaced, 1);
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{expected});
}

// The other types are tried on the image as it came, not as the loaded
// type's remap table rewrote it: type 10 knows PIDC and MOV's own code, but
// not the code type 11's older firmware stored MOV under.
TEST_F(LadixDocTest, RetriesReadTheCodesAsStoredNotAsRemapped)
{
    // Type 11 reads the MOV but not the PIDC. If its remapped MOV were left in the image, type 10
    // would then know every record and the project would silently change type. With the codes as
    // stored, type 10 fails on 0x0F80, so type 11 stays and the PIDC becomes NOP.
    auto image = ImageWithCode({"LD X0", "MOV K1 D0", "PIDC D0 D1 D2 D3 D4", "END"}, 1, 0x0F80, 11);
    rig.PutImage(image);
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kRepaired);
    EXPECT_EQ(Doc().GetInsSys().GetPlcType(), 11);
    EXPECT_EQ(Doc().GetProjectImage()[8], 11);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "MOV K1 D0 ", "NOP ", "END "}));
    char expected[256];
    std::snprintf(expected, sizeof expected, texts::kRecordsReplaced, 1);
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{expected});
}

TEST_F(LadixDocTest, DamagedImagesAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each case damages one thing in an otherwise good image: the records from byte 32 on are
    // wiped so that no END is found, the low byte of the series is set to 9, or both capacity
    // bytes are cleared. Unlike an unknown controller type, none of these has a fallback.
    const std::vector<Case> cases = {
        {"no END", [](auto& image) { std::fill(image.begin() + 32, image.end(), std::uint8_t{0xFF}); }},
        {"unknown series", [](auto& image) { image[6] = 9; }},
        {"capacity 0", [](auto& image) { image[9] = image[10] = 0; }},
    };
    for (const Case& c : cases) {
        DocumentRig r;
        std::vector<std::uint8_t> image = ImageWithCode({"LD X0", "OUT Y0", "END"}, 0, 0xFFFF);
        c.damage(image);
        r.PutImage(image);
        EXPECT_EQ(r.doc->LoadProjectImage(), CLadixDoc::LoadResult::kFailed) << c.name;
        EXPECT_FALSE(r.doc->IsModelReady()) << c.name;
    }
}

TEST_F(LadixDocTest, ProgramReadWithoutAPathReadsNoSideFiles)
{
    // A stray ".cmt" in the working folder must not become the comments of
    // a program read from the controller.
    rig.PutImage(ImageWithCode({"LD X0", "OUT Y0", "END"}, 0, 0xFFFF));
    // The rig's document was never given a path, so there is no name from which a side file could
    // be derived.
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kReady);
    EXPECT_EQ(Doc().GetCommentTable().GetCommentCount(), 0u);
    EXPECT_EQ(Doc().GetRecipe().name, texts::kProjectRecipeName);
    EXPECT_EQ(rig.ui.trees.back(), std::string("shown ") + texts::kNoProject);
}

// Each row names a forwarder, the entry its view writes to the log, and how to take that view
// away. Forwarders that do more than pass the call on, or that depend on a result, have further
// tests of their own below.
TEST_F(LadixDocTest, ForwardersCallTheirViewsOperation)
{
    struct Case {
        const char* name;
        std::function<void(CLadixDoc&)> call;
        std::string expected;
        std::function<void(FakeDocUi&)> removeView;
    };
    const auto noLadder = [](FakeDocUi& ui) { ui.hasLadderView = false; };
    const auto noInsList = [](FakeDocUi& ui) { ui.hasInsListView = false; };
    const auto noComments = [](FakeDocUi& ui) { ui.hasCommentListView = false; };
    const auto noMonitor = [](FakeDocUi& ui) { ui.hasDeviceMonitorView = false; };
    const auto noBatch = [](FakeDocUi& ui) { ui.hasBatchMonitorView = false; };
    const std::vector<Case> cases = {
        {"RemarkListCopy", &CLadixDoc::RemarkListCopy, "GridCopy", noComments},
        {"RemarkListCut", &CLadixDoc::RemarkListCut, "GridCut", noComments},
        {"RemarkListPaste", &CLadixDoc::RemarkListPaste, "GridPaste", noComments},
        {"RemarkListSelectAll", &CLadixDoc::RemarkListSelectAll, "GridSelectAll", noComments},
        {"ResMonitorSelectAll", &CLadixDoc::ResMonitorSelectAll, "GridSelectAll", noMonitor},
        {"LadderCut", &CLadixDoc::LadderCut, "CutSelection", noLadder},
        {"LadderPaste", &CLadixDoc::LadderPaste, "PasteSelection", noLadder},
        {"LadderSelectAll", &CLadixDoc::LadderSelectAll, "SelectAll", noLadder},
        {"LadderInsertRow", &CLadixDoc::LadderInsertRow, "InsertRow", noLadder},
        {"LadderDeleteRow", &CLadixDoc::LadderDeleteRow, "DeleteRow", noLadder},
        {"LadderInsertColumn", &CLadixDoc::LadderInsertColumn, "InsertColumn", noLadder},
        {"LadderDeleteColumn", &CLadixDoc::LadderDeleteColumn, "DeleteColumn", noLadder},
        {"LadderConvert", &CLadixDoc::LadderConvert, "ConvertLadder", noLadder},
        {"LadderGoTop", &CLadixDoc::LadderGoTop, "GoTop", noLadder},
        {"LadderGoBottom", &CLadixDoc::LadderGoBottom, "GoBottom", noLadder},
        {"LadderFindStep", &CLadixDoc::LadderFindStep, "FindStep", noLadder},
        {"LadderEditDeviceComment", &CLadixDoc::LadderEditDeviceComment, "EditDeviceComment", noLadder},
        {"LadderEditOutputComment", &CLadixDoc::LadderEditOutputComment, "EditOutputComment", noLadder},
        {"LadderEditBlockComment", &CLadixDoc::LadderEditBlockComment, "EditBlockComment", noLadder},
        {"LadderPlaceSymbol", [](CLadixDoc& d) { d.LadderPlaceSymbol(5); }, "PlaceElement 5", noLadder},
        {"LadderFindDevice", &CLadixDoc::LadderFindDevice, "FindDevice", noLadder},
        {"LadderFindInstruction", &CLadixDoc::LadderFindInstruction, "FindIns", noLadder},
        {"LadderReplaceDevice", &CLadixDoc::LadderReplaceDevice, "ReplaceDevice", noLadder},
        {"LadderReplaceInstruction", &CLadixDoc::LadderReplaceInstruction, "ReplaceIns", noLadder},
        {"LadderStartMonitor", &CLadixDoc::LadderStartMonitor, "StartMonitor", noLadder},
        {"LadderStopMonitor", &CLadixDoc::LadderStopMonitor, "StopMonitor", noLadder},
        {"LadderSetDevice", &CLadixDoc::LadderSetDevice, "SetDeviceValue", noLadder},
        {"LadderRelayout", &CLadixDoc::LadderRelayout, "UpdateLayout", noLadder},
        {"LadderConfigInsParam", &CLadixDoc::LadderConfigInsParam, "OpenParamDialog", noLadder},
        {"InsListCopy", &CLadixDoc::InsListCopy, "CopyLines", noInsList},
        {"InsListCut", &CLadixDoc::InsListCut, "CutLines", noInsList},
        {"InsListPaste", &CLadixDoc::InsListPaste, "PasteLines", noInsList},
        {"InsListSelectAll", &CLadixDoc::InsListSelectAll, "SelectAll", noInsList},
        {"InsListInsertRow", &CLadixDoc::InsListInsertRow, "InsertLine", noInsList},
        {"InsListDeleteRow", &CLadixDoc::InsListDeleteRow, "DeleteLine", noInsList},
        {"InsListGoTop", &CLadixDoc::InsListGoTop, "GoTop", noInsList},
        {"InsListGoBottom", &CLadixDoc::InsListGoBottom, "GoBottom", noInsList},
        {"InsListFindStep", &CLadixDoc::InsListFindStep, "FindStep", noInsList},
        {"InsListEditDeviceComment", &CLadixDoc::InsListEditDeviceComment, "EditDeviceComment", noInsList},
        {"InsListEditOutputComment", &CLadixDoc::InsListEditOutputComment, "EditOutputComment", noInsList},
        {"InsListEditBlockComment", &CLadixDoc::InsListEditBlockComment, "EditBlockComment", noInsList},
        {"InsListFindDevice", &CLadixDoc::InsListFindDevice, "FindDevice", noInsList},
        {"InsListFindInstruction", &CLadixDoc::InsListFindInstruction, "FindIns", noInsList},
        {"InsListReplaceDevice", &CLadixDoc::InsListReplaceDevice, "ReplaceDevice", noInsList},
        {"InsListReplaceInstruction", &CLadixDoc::InsListReplaceInstruction, "ReplaceIns", noInsList},
        {"InsListSetDevice", &CLadixDoc::InsListSetDevice, "SetDeviceValue", noInsList},
        {"InsListRelayout", [](CLadixDoc& d) { d.InsListRelayout(); }, "UpdateLayout", noInsList},
        {"InsListConfigInsParam", &CLadixDoc::InsListConfigInsParam, "OpenParamDialog", noInsList},
        {"ResMonitorSetDevice", &CLadixDoc::ResMonitorSetDevice, "OpenDeviceSetting", noMonitor},
        {"BatchMonitorSetDevice", &CLadixDoc::BatchMonitorSetDevice, "OpenDeviceSetting", noBatch},
    };
    for (const Case& c : cases) {
        DocumentRig r;
        c.call(*r.doc);
        // The whole log is compared, so the forwarder must call its view once and touch nothing
        // else.
        EXPECT_EQ(*r.log, std::vector<std::string>{c.expected}) << c.name;

        DocumentRig without;
        // Several views log the same text, such as "SelectAll" for the ladder and the instruction
        // list. Taking away just the expected view and finding the log empty shows which view the
        // call went to, and that a missing view is passed over quietly.
        c.removeView(without.ui);
        c.call(*without.doc);
        EXPECT_TRUE(without.log->empty()) << c.name;
    }
}

// The view is looked up on each call and the result remembered, not looked up once and kept.
TEST_F(LadixDocTest, ForwardersCacheTheViewTheyFound)
{
    EXPECT_EQ(Doc().InsListRelayout(), 7);
    Doc().LadderGoTop();
    Doc().InsListGoTop();
    Doc().RemarkListPaste();
    Doc().ResMonitorSetDevice();
    Doc().BatchMonitorSetDevice();
    EXPECT_EQ(Doc().CachedLadderView(), &rig.ui.ladder);
    EXPECT_EQ(Doc().CachedInsListView(), &rig.ui.insList);
    EXPECT_EQ(Doc().CachedCommentListView(), &rig.ui.comments);
    EXPECT_EQ(Doc().CachedDeviceMonitorView(), &rig.ui.deviceMonitor);
    EXPECT_EQ(Doc().CachedBatchMonitorView(), &rig.ui.batchMonitor);
    rig.ui.hasLadderView = false;
    Doc().LadderGoTop();
    // A failed lookup has to clear the remembered pointer. Otherwise it would go on pointing at a
    // view that is no longer there.
    EXPECT_EQ(Doc().CachedLadderView(), nullptr);
}

// The cursor cell is selected after the copy, since selecting it first would change what is being
// copied. When nothing was copied, the selection is left alone and no repaint is requested.
TEST_F(LadixDocTest, LadderCopySelectsTheCursorCellOnlyWhenSomethingWasCopied)
{
    Doc().LadderCopy();
    EXPECT_EQ(*rig.log, (std::vector<std::string>{"CopySelection", "SelectCursorCell"}));
    EXPECT_TRUE(Doc().TakeLadderRepaintPending());
    // Taking the flag also clears it, so one copy leads to one repaint.
    EXPECT_FALSE(Doc().TakeLadderRepaintPending());

    rig.log->clear();
    rig.ui.ladder.copyResult = false;
    Doc().LadderCopy();
    EXPECT_EQ(*rig.log, std::vector<std::string>{"CopySelection"});
    EXPECT_FALSE(Doc().TakeLadderRepaintPending());
}

TEST_F(LadixDocTest, CommentListCopyAndCutSetPasteFromTheTextFormat)
{
    for (const bool text : {true, false}) {
        rig.ui.textFormat = text;
        Doc().RemarkListCopy();
        EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kPaste), text ? 1 : 0);
        // Paste is set to the opposite value first. Otherwise the value left by the copy would
        // satisfy the check after the cut, even if the cut did nothing.
        Doc().GetCommandStates().Set(Cmd::kPaste, !text);
        Doc().RemarkListCut();
        EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kPaste), text ? 1 : 0);
    }
}

TEST_F(LadixDocTest, RefreshingAViewResetsItsCursorOnlyWhenAsked)
{
    Doc().RefreshLadderView(false);
    EXPECT_EQ(Doc().RefreshInsListView(true), 7);
    // The first entry belongs to the ladder call with false, the other two to the list call with
    // true: the cursor is reset before the layout.
    EXPECT_EQ(*rig.log, (std::vector<std::string>{"UpdateLayout", "ResetCursor", "UpdateLayout"}));
    rig.ui.hasInsListView = false;
    // With no instruction list the refresh has nothing to lay out and returns 0.
    EXPECT_EQ(Doc().RefreshInsListView(true), 0);
}

// Showing a dialog that is still visible keeps the existing window. A hidden one is not shown
// again but destroyed and created anew.
TEST_F(LadixDocTest, AModelessDialogIsKeptWhileVisibleAndReplacedOnceHidden)
{
    struct Case {
        const char* name;
        std::function<void(CLadixDoc&)> show;
        std::function<ModelessWindow*(CLadixDoc&)> held;
    };
    const std::vector<Case> cases = {
        {"ProCheck", &CLadixDoc::ShowProCheckDlg, &CLadixDoc::GetProCheckDlg},
        {"ResUsedList", &CLadixDoc::ShowResUsedListDlg, &CLadixDoc::GetResUsedListDlg},
        {"FuncLadder", &CLadixDoc::ShowFuncLadderDlg, &CLadixDoc::GetFuncLadderDlg},
    };
    for (const Case& c : cases) {
        DocumentRig r;
        c.show(*r.doc);
        ModelessWindow* first = c.held(*r.doc);
        ASSERT_NE(first, nullptr) << c.name;
        c.show(*r.doc);
        EXPECT_EQ(c.held(*r.doc), first) << c.name;
        EXPECT_EQ(std::count(r.log->begin(), r.log->end(), std::string("create ") + c.name), 1) << c.name;

        // Stands in for the user closing the dialog: the window object stays alive and is just no
        // longer visible. The cast holds because the rig creates its dialogs as FakeWindow.
        static_cast<FakeWindow*>(first)->visible = false;
        c.show(*r.doc);
        // The old window goes before the new one comes, so there are never two of the same kind at
        // once.
        EXPECT_EQ(*r.log,
                  (std::vector<std::string>{std::string("create ") + c.name, std::string("destroy ") + c.name,
                                            std::string("create ") + c.name}))
            << c.name;
    }
}

TEST_F(LadixDocTest, FunctionalLadderPluginMustBeABareNameInsideThePluginFolder)
{
    TempFolder program;
    std::filesystem::create_directories(program.File("dll/LadderBlock"));
    std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", program.File("InsSys.tql"));
    program.Write("dll/LadderBlock/Timer.so", "plug-in");
    // This file really exists one folder up, so "../Outside.dll" is turned down for leading out of
    // the plug-in folder and not because nothing is found there.
    program.Write("dll/Outside.so", "not a plug-in");
    platform::SetProgramFolder(program.Path());

    // Both kinds of slash are separators here, because the names come in the form "Timer.dll" and
    // may be written with either. Each refusal gives the same single message and leaves no sheet.
    for (const std::string name :
         {"../Outside.dll", "..", "", "sub/Timer.dll", "sub\\Timer.dll", "Missing.dll", "..Timer.dll"}) {
        DocumentRig r;
        r.doc->OpenFuncLadderSet("block", name);
        EXPECT_EQ(r.ui.messages, std::vector<std::string>{texts::kNoFuncLadderLibrary}) << name;
        EXPECT_EQ(r.doc->GetFuncLadderSheet(), nullptr) << name;
    }

    DocumentRig r;
    r.doc->OpenFuncLadderSet("block", "Timer.dll");
    ASSERT_NE(r.doc->GetFuncLadderSheet(), nullptr);
    // The catalogue's ".dll" is exchanged for ".so" and the file is taken from dll/LadderBlock
    // under the program folder. The sheet itself still gets the name as the catalogue has it.
    EXPECT_EQ(r.tools.lastLibraryPath, program.File("dll/LadderBlock/Timer.so"));
    EXPECT_TRUE(r.Logged("create sheet block Timer.dll"));
    // While the sheet is open, neither a second sheet nor the list opens.
    r.doc->OpenFuncLadderSet("other", "Timer.dll");
    // The sheet and the list exclude each other: as long as the sheet is there, this call returns
    // without creating the list.
    r.doc->ShowFuncLadderDlg();
    EXPECT_FALSE(r.Logged("create sheet other Timer.dll"));
    EXPECT_EQ(r.doc->GetFuncLadderDlg(), nullptr);

    // The file exists but the sheet fails to load it. The sheet must not stay open without its
    // library, so it is hidden and closed again.
    DocumentRig unbound;
    unbound.tools.sheetLoadsLibrary = false;
    unbound.doc->OpenFuncLadderSet("block", "Timer.dll");
    EXPECT_TRUE(unbound.Logged("hide sheet"));
    EXPECT_TRUE(unbound.Logged("close sheet"));
}

// The catalogue names a plug-in in GBK; its file carries the file system's
// spelling of that name. A GBK trail byte that looks like a backslash (乗 is
// 81 5C) is part of the name, no separator.
TEST_F(LadixDocTest, FunctionalLadderPluginNamedInGbkIsFoundUnderItsFileName)
{
    TempFolder program;
    std::filesystem::create_directories(program.File("dll/LadderBlock"));
    std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", program.File("InsSys.tql"));
    platform::SetProgramFolder(program.Path());
    struct Case {
        const char* name;
        std::string gbk;  // in the catalogue
        std::string file; // on disk, without ".so"
    };
    // In the second row the last byte of the name, 5C, equals a backslash. A search for separators
    // byte by byte would refuse the name; it has to step over double-byte characters as pairs.
    const Case cases[] = {
        {"Chinese", "\xB6\xA8\xCA\xB1\xC6\xF7", "\xE5\xAE\x9A\xE6\x97\xB6\xE5\x99\xA8"}, // 定时器
        {"BackslashTrail", "A\x81\x5C", "A\xE4\xB9\x97"},                                // A乗
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.Write("dll/LadderBlock/" + c.file + ".so", "plug-in");
        DocumentRig r;
        r.doc->OpenFuncLadderSet("block", c.gbk + ".dll");
        EXPECT_EQ(r.ui.messages, std::vector<std::string>{});
        EXPECT_NE(r.doc->GetFuncLadderSheet(), nullptr);
        // The path given to the sheet is in the file system's spelling, converted from GBK. With
        // the GBK bytes in it, the file would not be found.
        EXPECT_EQ(r.tools.lastLibraryPath, program.File("dll/LadderBlock/" + c.file + ".so"));
    }
}

TEST_F(LadixDocTest, SimulationStartsAndStops)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    rig.log->clear();
    // Makes the panel start minimised, which the log entries of its creation and destruction show.
    rig.app.simRunHide = 1;
    Doc().ToggleSimulation();
    EXPECT_TRUE(Doc().IsSimulationRunning());
    // The order matters: the simulator has to be loaded before monitoring starts, the ladder is
    // shown with the cursor on instruction 0, and the main window takes the focus back last, after
    // the panel was created.
    EXPECT_EQ(*rig.log,
              (std::vector<std::string>{"LoadSimulator", "ShowLadderView", "SetCursorToIns 0", "ShowCursor",
                                        "StartMonitor", "create Sim minimised", "FocusMainWindow"}));
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kSimulation), 1);
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kSimUnsupported), 1);
    // Both monitor commands are off during a simulation, because monitoring is started and stopped
    // along with it.
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kStartMonitor), 0);
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kStopMonitor), 0);

    rig.log->clear();
    Doc().ToggleSimulation();
    EXPECT_FALSE(Doc().IsSimulationRunning());
    // Communication is stopped and the link disconnected before the panel is destroyed, and the
    // panel goes exactly once although both steps report the end of the simulation.
    EXPECT_EQ(*rig.log, (std::vector<std::string>{"StopAll", "Disconnect", "destroy Sim minimised"}));
    EXPECT_EQ(Doc().GetSimDlg(), nullptr);
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kSimulation), 0);
}

// However the simulation ends, its panel goes with it before anything else
// happens: the engine ending it after a communication error shows its
// message only afterwards, and a new project starts without one.
TEST_F(LadixDocTest, TheEndOfTheSimulationTakesThePanel)
{
    // The first two ways go straight to the engine, without any call to the document. It must
    // learn of the end from the engine and remove the panel on its own.
    const std::vector<std::pair<const char*, std::function<void(DocumentRig&)>>> ends = {
        {"the engine disconnects", [](DocumentRig& r) { r.monitor->Disconnect(); }},
        {"the engine stops everything", [](DocumentRig& r) { r.monitor->StopAll(); }},
        {"the toggle", [](DocumentRig& r) { r.doc->ToggleSimulation(); }},
        {"a new document", [](DocumentRig& r) { r.doc->InitNewDocument(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        DocumentRig r;
        r.app.logPath = folder.File("Ladix.LOG");
        r.Rebuild();
        ASSERT_EQ(r.doc->NewProject(1, 10), CLadixDoc::NewResult::kCreated);
        r.doc->ToggleSimulation();
        ASSERT_NE(r.doc->GetSimDlg(), nullptr);
        // Cleared so that the entry for the panel's destruction can come just from the ending
        // under test.
        r.log->clear();
        end(r);
        EXPECT_FALSE(r.doc->IsSimulationRunning());
        EXPECT_EQ(r.doc->GetSimDlg(), nullptr);
        EXPECT_TRUE(r.Logged("destroy Sim"));
    }
}

TEST_F(LadixDocTest, SimulationIsRefusedWhileTalkingToTheControllerOrWithoutSimulator)
{
    struct Case {
        const char* name;
        std::function<void(FakeMonitorEngine&)> arrange;
        const char* message;
    };
    // Any exchange with the controller blocks the start: a value being changed, or an active list
    // of the ladder (0), the device monitor (1) or the batch monitor (2). The last two cases get
    // past that check and fail on loading the simulator, sharing one message.
    const std::vector<Case> cases = {
        {"value change", [](FakeMonitorEngine& m) { m.valueChangeInProgress = true; }, texts::kSimBusy},
        {"ladder list", [](FakeMonitorEngine& m) { m.listActive[0] = true; }, texts::kSimBusy},
        {"device monitor list", [](FakeMonitorEngine& m) { m.listActive[1] = true; }, texts::kSimBusy},
        {"batch list", [](FakeMonitorEngine& m) { m.listActive[2] = true; }, texts::kSimBusy},
        {"no simulator", [](FakeMonitorEngine& m) { m.loadSimulatorResult = SimulatorResult::kMissing; },
         texts::kSimLoadFailed},
        {"program not encoded",
         [](FakeMonitorEngine& m) { m.loadSimulatorResult = SimulatorResult::kNotEncoded; },
         texts::kSimLoadFailed},
    };
    for (const Case& c : cases) {
        DocumentRig r;
        ASSERT_EQ(r.doc->NewProject(1, 10), CLadixDoc::NewResult::kCreated);
        // Arranged after the project was created, so that the toggle is the first step to meet the
        // obstacle.
        c.arrange(*r.monitor);
        r.doc->ToggleSimulation();
        EXPECT_EQ(r.ui.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(r.doc->IsSimulationRunning()) << c.name;
        EXPECT_EQ(r.doc->GetSimDlg(), nullptr) << c.name;
    }
}

TEST_F(LadixDocTest, SimulationOfAProgramWithAnErrorBlockShowsTheBlock)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    Type({"LD X0", "LD X1", "OUT Y0"}); // two loads without a block connection
    std::uint16_t errorLine = 0;
    // The expected line is taken from the ladder model, so the test does not depend on where in
    // the rung the error is reported.
    ASSERT_TRUE(Doc().GetLadderModel().FindErrorBlock(&errorLine));
    rig.log->clear();
    Doc().ToggleSimulation();
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{texts::kSimErrorBlock});
    // There is no "LoadSimulator" entry: the program is checked before the simulator is loaded.
    // The user is taken to the faulty block instead.
    EXPECT_EQ(*rig.log, (std::vector<std::string>{
                            "ShowLadderView", "SetCursorToIns " + std::to_string(errorLine), "ShowCursor"}));
    EXPECT_FALSE(Doc().IsSimulationRunning());
}

// The engine's tick reaches the document: it ends before the link, the
// dialogs or anything else of the document goes.
TEST_F(LadixDocTest, DestroyingTheDocumentStopsTheTicksThenUnbindsTheLinkAndClosesItsDialogs)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    Doc().ShowProCheckDlg();
    Doc().ShowResUsedListDlg();
    Doc().ShowFuncLadderDlg();
    rig.log->clear();
    // Destroys just the document. The rig keeps the log and the fakes, so the order of the
    // destruction can still be read afterwards.
    rig.doc.reset();
    // The order is part of the contract: a tick arriving after the link or a dialog has gone would
    // reach parts that no longer exist.
    EXPECT_EQ(*rig.log, (std::vector<std::string>{"StopTicks", "UnloadLink", "destroy ProCheck",
                                                  "destroy ResUsedList", "destroy FuncLadder"}));
}

TEST_F(LadixDocTest, RevertDropsPendingEditsAndTheConvertCommand)
{
    ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    Doc().SetConverted(false);
    Doc().GetCommandStates().Set(Cmd::kConvert, 1);
    // One pending block with a single line cell stands for an edit in the ladder that was not
    // converted. Together with the cleared converted state and the enabled convert command, it is
    // all that reverting has to undo.
    Doc().GetLadderModel().SetPendingCount(1);
    Doc().GetLadderModel().GetPendingBlock(0).Cell(0, 0) = LadderCell(ladder::CellKind::kLine, nullptr, 0);
    Doc().RevertUnconvertedLadder();
    EXPECT_TRUE(Doc().IsConverted());
    EXPECT_EQ(Doc().GetLadderModel().GetPendingCount(), 0);
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kConvert), 0);
    EXPECT_TRUE(rig.Logged("UpdateLayout"));
}

// --- undo through the document ------------------------------------------------

class LadixDocUndoTest : public LadixDocTest {
protected:
    void SetUp() override
    {
        // Every undo test starts from three rungs, seven typed lines plus END, eight in all. The
        // modified state and the log are cleared last, because creating the project and typing
        // touch both.
        LadixDocTest::SetUp();
        ASSERT_EQ(Doc().NewProject(1, 10), CLadixDoc::NewResult::kCreated);
        Type({"LD X0", "OUT Y0", "LD X1", "AND X2", "OUT Y1", "LD X3", "OUT T0 K10"});
        Doc().GetCommandStates().SetModified(false);
        rig.log->clear();
    }

    // Each line's start step and text.
    std::vector<std::string> StepsAndTexts() const
    {
        // The start step is included because a line restored with the right text may still have
        // the wrong step, and so may the lines behind it.
        std::vector<std::string> out;
        const CUserPro& program = rig.doc->GetProgram();
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            out.push_back(std::to_string(program.GetLineStep(i)) + " " +
                          rig.doc->GetInsSys().BuildLineText(*program.GetLine(i)));
        return out;
    }

    // What the instruction-list view does to delete lines: record, then
    // delete.
    void DeleteFromList(std::uint16_t first, std::uint16_t count)
    {
        CUserPro& program = Doc().GetProgram();
        std::vector<const InsLine*> lines;
        for (std::uint16_t i = first; i < first + count; ++i)
            lines.push_back(program.GetLine(i));
        ASSERT_NE(Doc().GetUndoBuffer(), nullptr);
        Doc().GetUndoBuffer()->SaveLines(UndoView::kList, UndoKind::kDeleted, first, lines);
        ASSERT_TRUE(program.DeleteLines(first, count, true));
    }

    // 1 while there is something to undo and 0 otherwise; this is the state the undo command
    // shows.
    int UndoState() const { return rig.doc->GetCommandStates().Get(Cmd::kUndo); }
};

TEST_F(LadixDocUndoTest, ListChangeIsUndoneWithItsLinesStepsAndViewPosition)
{
    const std::vector<std::string> before = StepsAndTexts();
    const std::size_t ladderBlocks = Doc().GetLadderModel().GetBlockCount();
    // The position is stored along with the record. It is set before the deletion and moved away
    // afterwards, so finding {2, 3} again means that the undo brought it back.
    rig.ui.insList.position = {2, 3};
    DeleteFromList(2, 4);
    EXPECT_EQ(UndoState(), 1);
    ASSERT_NE(StepsAndTexts(), before);
    rig.ui.insList.position = {0, 0};

    // The record belongs to the instruction-list view.
    Doc().LadderUndo();
    // Eight lines less four. The ladder's undo finds a record made by the other view and leaves it
    // where it is, so the list can still use it.
    EXPECT_EQ(Doc().GetProgram().GetLineCount(), before.size() - 4);
    EXPECT_EQ(UndoState(), 1);
    EXPECT_FALSE(Doc().GetCommandStates().IsModified());

    rig.log->clear();
    Doc().InsListUndo();
    EXPECT_EQ(StepsAndTexts(), before);
    // The ladder's blocks are built from the lines, so restoring the lines has to bring them back
    // too.
    EXPECT_EQ(Doc().GetLadderModel().GetBlockCount(), ladderBlocks);
    EXPECT_EQ(rig.ui.insList.position, (ListViewPosition{2, 3}));
    EXPECT_EQ(rig.ui.ladder.position, LadderViewPosition{});
    // Both views laid out again, neither cursor reset.
    EXPECT_EQ(std::count(rig.log->begin(), rig.log->end(), "UpdateLayout"), 2);
    EXPECT_FALSE(rig.Logged("ResetCursor"));
    EXPECT_EQ(UndoState(), 0);
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());

    // One step only: a second undo changes nothing.
    Doc().GetCommandStates().SetModified(false);
    Doc().InsListUndo();
    EXPECT_EQ(StepsAndTexts(), before);
    EXPECT_FALSE(Doc().GetCommandStates().IsModified());
}

TEST_F(LadixDocUndoTest, LadderEditIsUndoneWithTheLadderViewPosition)
{
    ASSERT_TRUE(Doc().GetLadderModel().OpenEditBlock(0, 0));
    RungBlock& pending = Doc().GetLadderModel().GetPendingBlock(0);
    ASSERT_EQ(pending.Cell(0, 0).kind, ladder::CellKind::kElement);
    // Kept as text and not as a pointer, since the cell may refer to another line object after the
    // undo.
    const std::string opened = Doc().GetInsSys().BuildLineText(*pending.Cell(0, 0).line);
    // Five different numbers, so that two fields exchanged while saving or restoring would be
    // noticed.
    const LadderViewPosition atEdit{4, 5, 3, 2, 1};
    rig.ui.ladder.position = atEdit;

    // Saved before the cell is changed and while the view still has the position to return to.
    // Recording a ladder edit also enables the revert command.
    Doc().GetUndoBuffer()->SaveBlock(0, pending);
    EXPECT_EQ(UndoState(), 1);
    EXPECT_EQ(Doc().GetCommandStates().Get(Cmd::kRevertLadder), 1);
    pending.Cell(0, 0) = LadderCell(ladder::CellKind::kLine, nullptr, 0);
    rig.ui.ladder.position = {};

    Doc().InsListUndo(); // made in the ladder view: nothing
    EXPECT_EQ(pending.Cell(0, 0).kind, ladder::CellKind::kLine);

    Doc().LadderUndo();
    // The undo writes into the same pending block, so the reference taken above shows the restored
    // cell.
    EXPECT_EQ(pending.Cell(0, 0).kind, ladder::CellKind::kElement);
    ASSERT_NE(pending.Cell(0, 0).line, nullptr);
    EXPECT_EQ(Doc().GetInsSys().BuildLineText(*pending.Cell(0, 0).line), opened);
    EXPECT_EQ(rig.ui.ladder.position, atEdit);
    EXPECT_EQ(UndoState(), 0);
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
}

// Whatever empties the record or makes it unusable, a later undo must do nothing at all: no lines,
// no view position, no modified state.
TEST_F(LadixDocUndoTest, DroppedRecordDoesNothing)
{
    struct Case {
        const char* name;
        std::function<void(CLadixDoc&)> drop;
    };
    const std::vector<Case> cases = {
        {"ClearedByACommand", [](CLadixDoc& doc) { doc.ClearUndoBuffer(); }},
        {"ProgramCheckDroppingEdits",
         [](CLadixDoc& doc) {
             // Unconverted edits have to exist before the check can drop them. The callback stands
             // for the user agreeing.
             doc.SetConverted(false);
             ProgramCheck check(doc.GetProgram(), doc.GetLadderModel());
             ASSERT_TRUE(check.DropUnconvertedEdits([] { return true; }));
         }},
        {"ProgramReset", [](CLadixDoc& doc) { doc.GetProgram().Reset(&doc); }},
        {"ProgramChangedPastTheRecord",
         [](CLadixDoc& doc) {
             const auto lines = doc.GetProgram().GetLineCount();
             ASSERT_TRUE(doc.GetProgram().DeleteLines(0, static_cast<std::uint16_t>(lines - 1), true));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again by hand to give every case its own project; the framework runs it just once
        // for the whole test.
        SetUp();
        rig.ui.insList.position = {1, 2};
        DeleteFromList(2, 3);
        c.drop(Doc());
        // Taken after the record was dropped, because some of the cases change the program
        // themselves. The undo is measured against this state.
        const std::vector<std::string> now = StepsAndTexts();
        rig.ui.insList.position = {0, 0};
        Doc().GetCommandStates().SetModified(false);
        rig.log->clear();

        Doc().InsListUndo();
        EXPECT_EQ(StepsAndTexts(), now);
        EXPECT_EQ(rig.ui.insList.position, ListViewPosition{});
        EXPECT_FALSE(rig.Logged("SetViewPosition"));
        EXPECT_EQ(UndoState(), 0);
        EXPECT_FALSE(Doc().GetCommandStates().IsModified());
    }
}

TEST_F(LadixDocUndoTest, OpeningAProjectEmptiesTheRecord)
{
    DeleteFromList(0, 2);
    ASSERT_EQ(UndoState(), 1);
    // Loading replaces the whole program, so lines recorded from the old one must not be put into
    // the new one.
    rig.PutImage(ImageWithCode({"LD X0", "OUT Y0", "END"}, 0, 0xFFFF));
    ASSERT_EQ(Doc().LoadProjectImage(), CLadixDoc::LoadResult::kReady);
    const std::vector<std::string> opened = StepsAndTexts();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(UndoState(), 0);
    EXPECT_EQ(Doc().GetUndo().GetKind(), UndoKind::kEmpty);
    Doc().InsListUndo();
    EXPECT_EQ(StepsAndTexts(), opened);
}

TEST_F(LadixDocUndoTest, AfterAConversionTheListStartsAgainAndTheLadderKeepsItsPlace)
{
    Doc().RefreshAfterConvert();
    // One reset for two layouts: the instruction list goes back to its beginning, while the ladder
    // is laid out with its cursor where it was.
    EXPECT_EQ(*rig.log, (std::vector<std::string>{"ResetCursor", "UpdateLayout", "UpdateLayout"}));
    // The conversion's hooks reach this document's own parts.
    EXPECT_EQ(Doc().GetEditableUserPro(), &Doc().GetProgram());
    // The cast brings both pointers to the same type, so the comparison is about the object and
    // not about the way it was reached.
    EXPECT_EQ(static_cast<const CUndoBuffer*>(Doc().GetUndoBuffer()), &Doc().GetUndo());
}

TEST_F(LadixDocTest, TheActiveDocumentComesFromTheWorkbench)
{
    // Before a provider is set there is no active document, and the lookup gives null.
    EXPECT_EQ(GetActiveLadixDoc(), nullptr);
    // The provider is asked on each lookup, so exchanging it takes effect at once. A provider may
    // itself answer null when no document is open.
    SetActiveDocumentProvider([this] { return rig.doc.get(); });
    EXPECT_EQ(GetActiveLadixDoc(), rig.doc.get());
    SetActiveDocumentProvider([] { return static_cast<CLadixDoc*>(nullptr); });
    EXPECT_EQ(GetActiveLadixDoc(), nullptr);
    // The provider is global and the first one captured this fixture. It is removed before the
    // test ends so that no later lookup can reach a destroyed rig.
    SetActiveDocumentProvider({});
}

} // namespace

} // namespace model
