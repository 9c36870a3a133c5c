// The frames' command logic without windows: every command of the table
// reaches its handler (a view operation, a dialog, a flow of questions) or
// its documented disabled state, the edit gate, and the new, open, close and
// exit flows with their questions and refusals.

#include "workbench/ProjectCommands.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "platform/ProgramFolder.h"
#include "testsupport/NotRegularFiles.h"
#include "testsupport/TempFolder.h"
#include "workbench/WorkbenchTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>

namespace workbench {
using testsupport::TempFolder;

namespace {

namespace ViewKind = model::ViewKind;

// Stands in for the frames: each question takes the next scripted answer or a default, and the
// actions leave a text in calls that tests compare. The document itself belongs to the rig, while
// documentOpen decides whether the application has one.
class FakeHost : public WorkbenchHost {
public:
    explicit FakeHost(model::DocumentRig& rig) : rig_(rig) {}

    std::set<Window> missing;       // windows this build lacks
    std::deque<bool> yesNo;         // scripted answers (default: yes)
    std::deque<Answer> yesNoCancel; // scripted answers (default: no)
    // Series code first, then type code: the pair {1, 11} is later found as series 1 and type 11
    // in the settings.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> newProjectChoice{{1, 10}};
    std::optional<std::string> openPath;
    bool modalResult = true;
    std::uint8_t viewKind = ViewKind::kLadder;
    bool documentOpen = false;
    std::function<void(Window)> onModal; // what a dialog does while it runs

    std::vector<std::string> calls;
    std::vector<std::string> questions;
    std::vector<std::string> infos;
    LadixSettings settings;

    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    // The question is recorded before an answer is taken, so it can be checked whichever answer
    // follows. One scripted refusal covers one question; the next one gets yes again.
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (yesNo.empty())
            return true;
        const bool a = yesNo.front();
        yesNo.pop_front();
        return a;
    }
    // With nothing scripted a save question is answered with no, so a modified project is given up
    // without a save dialog. Tests that need yes or cancel must script it for each question.
    Answer AskYesNoCancel(const std::string& text) override
    {
        questions.push_back(text);
        if (yesNoCancel.empty())
            return Answer::kNo;
        const Answer a = yesNoCancel.front();
        yesNoCancel.pop_front();
        return a;
    }
    bool Has(Window window) const override { return missing.count(window) == 0; }
    // The hook runs after the call is noted and before the result is returned, so a test can look
    // at the state of the monitor while the dialog is supposedly open. The result is the same for
    // each window.
    bool RunModal(Window window) override
    {
        calls.push_back("modal " + std::to_string(static_cast<int>(window)));
        if (onModal)
            onModal(window);
        return modalResult;
    }
    void SwitchView(Window view) override
    {
        calls.push_back("switch " + std::to_string(static_cast<int>(view)));
    }
    std::uint8_t GetActiveViewKind() const override { return viewKind; }
    // The two arguments are ignored: the answer is what the test put into newProjectChoice,
    // whatever was preselected.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> RunNewProjectDialog(std::uint16_t,
                                                                               std::uint16_t) override
    {
        calls.push_back("new dialog");
        return newProjectChoice;
    }
    std::optional<std::string> AskOpenPath() override { return openPath; }
    // The rig is rebuilt for each new document, so take references to the document again
    // afterwards, as OpenNewProject does by returning a new one. The caller gets a plain pointer;
    // the rig stays the owner.
    model::CLadixDoc* CreateDocument() override
    {
        calls.push_back("create document");
        rig_.Rebuild();
        rig_.doc->InitNewDocument();
        documentOpen = true;
        return rig_.doc.get();
    }
    // Clears the flag and leaves the rig's document in place. The provider set in SetUp returns
    // null from then on, which is how the commands come to see no project.
    void CloseAllDocuments() override
    {
        calls.push_back("close documents");
        documentOpen = false;
    }
    void AddRecentFile(const std::string& path) override { calls.push_back("recent " + path); }
    // Notes the wait and returns at once, so the tests check the length of a pause without
    // spending it.
    void WaitMs(int ms) override { calls.push_back("wait " + std::to_string(ms)); }
    // No timer runs here. A test has to call OnRunStopTimer itself to get to the second half of a
    // run or stop.
    void ArmRunStopTimer() override { calls.push_back("arm timer"); }
    // Which dialog was asked for is visible in calls only. The outcome does not depend on it, so a
    // test can answer a run with the outcome of a stop.
    runstop::Outcome RunStopDialog(bool run) override
    {
        calls.push_back(run ? "run dialog" : "stop dialog");
        return runStopOutcome;
    }
    void LaunchTool(int id) override { calls.push_back("tool " + std::to_string(id)); }
    void QuitApplication() override { calls.push_back("quit"); }
    LadixSettings& Settings() override { return settings; }
    runstop::Outcome runStopOutcome{runstop::kRunDone, false};

    // Compares whole entries and ignores their order and number: "wait 15" does not match "wait
    // 150".
    bool Called(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

private:
    model::DocumentRig& rig_;
};

// Gives the number under which the host notes a window, to be put after "modal " or "switch ".
std::string W(Window w)
{
    return std::to_string(static_cast<int>(w));
}

// Runs the real command logic over the fake host, the rig's document and the catalog read from the
// program folder. Log and settings go to a temporary folder, so a test can read them back and
// leaves nothing behind for the next.
class ProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder and the document provider are global to the process, which is why
        // TearDown has to reset both.
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.app.logPath = folder.File("Ladix.LOG");
        // The commands need real series and types to create a project. A fatal failure in SetUp
        // keeps the test body from running on an empty catalog.
        catalog.ScanFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql");
        ASSERT_FALSE(catalog.IsEmpty());
        // The rig keeps a document even when none is open, so the provider has to ask the host's
        // flag. It captures the fixture and must not outlive it.
        model::SetActiveDocumentProvider(
            [this]() -> model::CLadixDoc* { return host.documentOpen ? rig.doc.get() : nullptr; });
        // Settings are tied to the temporary folder, where the table test below reads Ladix.INI
        // back to notice a changed setting.
        host.settings.LoadIni(folder.Path() + "/");
    }
    void TearDown() override
    {
        model::SetActiveDocumentProvider({});
        platform::SetProgramFolder({});
    }
    // A new END-only project, not modified, the ladder view active.
    model::CLadixDoc& OpenNewProject()
    {
        // Goes through the real new-project flow, so an open modified project is first asked about
        // and uses up a scripted answer. Loops that do not want this clear documentOpen before
        // calling.
        commands.NewProject();
        EXPECT_TRUE(host.documentOpen);
        // A new project starts out modified, so the flag is cleared to get a neutral state. Calls
        // and the view log are cleared too, but questions and infos are not: tests that loop clear
        // those themselves where they compare them.
        rig.doc->GetCommandStates().SetModified(false);
        host.calls.clear();
        rig.log->clear();
        return *rig.doc;
    }

    TempFolder folder;
    model::DocumentRig rig;
    InsSysCatalog catalog;
    // The declaration order matters: the host is built from the rig, and the commands from the
    // host and the catalog, so each must exist before the next and is destroyed after it.
    FakeHost host{rig};
    ProjectCommands commands{host, catalog};
};

// The same command must end in a different view operation depending on the active kind: 57635
// becomes CutSelection, CutLines or GridCut.
TEST_F(ProjectCommandsTest, EveryRoutedCommandReachesTheViewOfTheActiveKind)
{
    auto& doc = OpenNewProject();
    struct Case {
        int id;
        std::uint8_t kind;
        const char* call; // what the view records
    };
    // The element number does not follow from the command id by a fixed offset: 32826 places
    // element 1, while 32838, twelve ids later, places element 15.
    const Case cases[] = {
        {57635, ViewKind::kLadder, "CutSelection"},
        {57635, ViewKind::kInsList, "CutLines"},
        {57635, ViewKind::kCommentList, "GridCut"},
        {57634, ViewKind::kInsList, "CopyLines"},
        {57637, ViewKind::kLadder, "PasteSelection"},
        {57637, ViewKind::kCommentList, "GridPaste"},
        {57642, ViewKind::kDeviceMonitor, "GridSelectAll"},
        {32816, ViewKind::kLadder, "InsertRow"},
        {32816, ViewKind::kInsList, "InsertLine"},
        {32817, ViewKind::kInsList, "DeleteLine"},
        {32818, ViewKind::kLadder, "InsertColumn"},
        {32819, ViewKind::kLadder, "DeleteColumn"},
        {32885, ViewKind::kLadder, "EditDeviceComment"},
        {32877, ViewKind::kInsList, "EditOutputComment"},
        {32903, ViewKind::kLadder, "EditBlockComment"},
        {33042, ViewKind::kLadder, "OpenParamDialog"},
        {32985, ViewKind::kInsList, "GoTop"},
        {32987, ViewKind::kLadder, "GoBottom"},
        {32848, ViewKind::kLadder, "FindDevice"},
        {32849, ViewKind::kInsList, "FindIns"},
        {32982, ViewKind::kLadder, "FindStep"},
        {32852, ViewKind::kLadder, "ReplaceDevice"},
        {32853, ViewKind::kInsList, "ReplaceIns"},
        {32888, ViewKind::kLadder, "ConvertLadder"},
        {32826, ViewKind::kLadder, "PlaceElement 1"},
        {32838, ViewKind::kLadder, "PlaceElement 15"},
        {32971, ViewKind::kLadder, "SetDeviceValue"},
        {32971, ViewKind::kDeviceMonitor, "OpenDeviceSetting"},
    };
    for (const Case& c : cases) {
        // The active kind is held in two places, the host and the rig's ui. Set both, or the
        // commands and the document would work with different views.
        host.viewKind = c.kind;
        rig.ui.activeViewKind = c.kind;
        doc.SetCommandStates(c.kind);
        // Enable the entry so that the command is not refused by its state.
        const CommandInfo* info = FindCommand(c.id);
        // Comes after SetCommandStates, which works out the entries for the view and could undo
        // this one.
        if (info->state == StateUse::kEnable)
            doc.GetCommandStates().Set(info->stateIndex, 1);
        // Cleared after the setup, so a logged call must come from the update or the execution of
        // this command.
        rig.log->clear();
        EXPECT_TRUE(commands.Update(c.id).enabled) << c.id;
        EXPECT_TRUE(commands.Execute(c.id));
        EXPECT_TRUE(rig.Logged(c.call)) << c.id << " in view kind " << int(c.kind);
    }
}

// Walks the whole table and compares a snapshot taken before each command with one taken after it.
// A command that changes nothing has reached no handler, unless it is listed below as silent.
TEST_F(ProjectCommandsTest, EveryCommandOfTheTableReachesItsHandlerOrStaysSilentAsDocumented)
{
    // What a command may touch: the frames, the questions and notes shown,
    // the views and the monitor, the command states, the settings file and
    // the open project.
    struct Trace {
        // Counts are enough here, because the host's lists only grow while a command runs.
        std::size_t calls, questions, infos, log;
        std::vector<int> states;
        std::string ini;
        bool open;
        std::string path;
        // Compares all members, so a change in a single one of them shows that the command did
        // something.
        bool operator==(const Trace&) const = default;
    };
    const auto trace = [this] {
        std::vector<int> states;
        // With no project open the states and the path stay empty, so closing the project shows in
        // several members and the document is not touched.
        if (host.documentOpen) {
            for (int i = 0; i < model::Cmd::kCount; ++i)
                states.push_back(rig.doc->GetCommandStates().Get(i));
        }
        return Trace{host.calls.size(),
                     host.questions.size(),
                     host.infos.size(),
                     rig.log->size(),
                     states,
                     folder.Read("Ladix.INI"),
                     host.documentOpen,
                     host.documentOpen ? rig.doc->GetProjectPath() : std::string()};
    };
    // Commands registered as silent, which a window of their own answers
    // (the main frame's status bar toggle and recent-file entries, the
    // print preview's print button), and those that do nothing in this
    // state by design: undo with an empty record, and the edit gate
    // without pending edits.
    const std::set<int> documentedSilent = {cmd::kStatusBar, cmd::kRecentFirst, cmd::kPrintPreviewPrint};
    const std::set<int> silentHere = {cmd::kUndo, cmd::kRevertLadder};

    std::set<int> seen;
    for (const CommandInfo& c : AllCommands()) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(seen.insert(c.id).second); // one entry, so one route
        const CommandRegistry::Entry* entry = commands.Registry().Find(c.id);
        ASSERT_NE(entry, nullptr);
        // Checks both directions: a silent command must have no handler, and any other command
        // must have one.
        EXPECT_EQ(!entry->handler, documentedSilent.count(c.id) != 0);
        // Drops the project the previous command worked on, and with it any unsaved state.
        // Otherwise creating the next one could ask a question and mix into this case.
        host.documentOpen = false;
        host.yesNo.clear();
        host.yesNoCancel.clear();
        auto& doc = OpenNewProject();
        // The first view kind the command has a branch for is active, every
        // state entry enables its item and the general link is bound.
        std::uint8_t kind = ViewKind::kLadder;
        const std::pair<std::uint8_t, std::uint8_t> branches[] = {{kLadderBranch, ViewKind::kLadder},
                                                                  {kInsListBranch, ViewKind::kInsList},
                                                                  {kCommentBranch, ViewKind::kCommentList},
                                                                  {kMonitorBranch, ViewKind::kDeviceMonitor},
                                                                  {kBatchBranch, ViewKind::kBatchMonitor}};
        // The order of the pairs decides: a command with a ladder and a list branch is tried in
        // the ladder. One without any of these branches keeps the ladder as well.
        for (auto [branch, k] : branches) {
            if ((c.branches & branch) != 0) {
                kind = k;
                break;
            }
        }
        host.viewKind = kind;
        rig.ui.activeViewKind = kind;
        doc.SetCommandStates(kind);
        for (int i = 0; i < model::Cmd::kCount; ++i)
            doc.GetCommandStates().Set(i, 1);
        rig.monitor->linkLoaded = true;
        // The chosen file is not a project, so the open command ends with a message. That is trace
        // enough to show it reached its handler.
        host.openPath = folder.File("notes.txt");       // the open dialog's choice
        rig.ui.saveAnswers = {folder.File("walk.ldx")}; // the save dialog's
        // A disabled command would be refused before its handler and fail below for the wrong
        // reason.
        ASSERT_TRUE(commands.Update(c.id).enabled);

        const Trace before = trace();
        const bool handled = commands.Execute(c.id);
        // Checked before the return value, because these commands do have a handler and merely
        // find nothing to do.
        if (silentHere.count(c.id) != 0) {
            EXPECT_EQ(trace(), before);
            continue;
        }
        // Execute returns false for exactly the commands registered without a handler, which tells
        // the caller that nobody here has dealt with them.
        EXPECT_EQ(handled, documentedSilent.count(c.id) == 0);
        if (documentedSilent.count(c.id) != 0)
            EXPECT_EQ(trace(), before);
        else
            EXPECT_NE(trace(), before) << "no handler reached";
    }
    EXPECT_EQ(FindCommand(cmd::kRecentFirst + 1), nullptr); // the other recent entries are the frame's
}

// The order of the checks is the point: a running simulation refuses the command outright, so the
// user is not asked to give up edits for a verify that cannot start.
TEST_F(ProjectCommandsTest, VerifyRefusesARunningSimulationBeforeTheEditGateAsks)
{
    auto& doc = OpenNewProject();
    doc.SetSimulationRunning(true);
    doc.SetConverted(false);
    commands.Execute(cmd::kPlcVerify);
    EXPECT_EQ(host.infos, std::vector<std::string>{texts::kStopSimBeforePlc});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_FALSE(host.Called("modal " + W(Window::kPlcVerify)));
    // The edits are still pending, since the question about them was never reached.
    EXPECT_FALSE(doc.IsConverted());

    // Without the simulation the gate asks first, then the verify runs.
    doc.SetSimulationRunning(false);
    host.infos.clear();
    // No answer is scripted, so the host agrees to drop the edits and the command goes on to the
    // pause and the dialog.
    commands.Execute(cmd::kPlcVerify);
    EXPECT_EQ(host.questions, std::vector<std::string>{texts::kDropEdits});
    EXPECT_TRUE(host.infos.empty());
    EXPECT_TRUE(host.Called("wait 150"));
    EXPECT_TRUE(host.Called("modal " + W(Window::kPlcVerify)));
}

// In the comment list this command opens a dialog of its own instead of calling the view, so it
// depends on the window being there.
TEST_F(ProjectCommandsTest, SetDeviceInTheCommentListOpensTheDeviceValueDialogWhenTheBuildHasIt)
{
    OpenNewProject();
    host.viewKind = ViewKind::kCommentList;
    rig.ui.activeViewKind = ViewKind::kCommentList;
    commands.Execute(cmd::kSetDevice);
    EXPECT_TRUE(host.Called("modal " + W(Window::kDeviceValue)));

    host.missing = {Window::kDeviceValue};
    host.calls.clear();
    // The command stays enabled without the window, and executing it then does nothing. This
    // differs from the commands further down that are disabled when their window is missing.
    EXPECT_TRUE(commands.Update(cmd::kSetDevice).enabled);
    commands.Execute(cmd::kSetDevice);
    EXPECT_TRUE(host.calls.empty());
}

// Makes an undo record by deleting two lines, runs one command, and checks whether the record
// survived it. Changes to the program or its comments drop the record; moving the cursor and a
// cancelled dialog keep it.
TEST_F(ProjectCommandsTest, UndoRestoresTheActiveViewsRecordUntilACommandDropsIt)
{
    struct Case {
        int id;
        std::uint8_t kind; // the active view, which made the record
        bool modalOk;      // the answer of a dialog the command runs
        bool drops;
    };
    const Case cases[] = {
        {32877, ViewKind::kInsList, true, true},                     // output comment edit
        {32903, ViewKind::kInsList, true, true},                     // block comment edit
        {32852, ViewKind::kInsList, true, true},                     // device replace
        {32853, ViewKind::kInsList, true, true},                     // instruction replace
        {cmd::kConvert, ViewKind::kLadder, true, true},              // conversion
        {cmd::kDeleteNops, ViewKind::kInsList, true, true},          //
        {cmd::kProjectParameters, ViewKind::kInsList, true, true},   // parameters changed
        {cmd::kProjectParameters, ViewKind::kInsList, false, false}, // dialog cancelled
        {32985, ViewKind::kInsList, true, false},                    // go to the top
        {32985, ViewKind::kLadder, true, false},                     //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts each case without a project, so that the changed program of the previous case is
        // not asked about.
        host.documentOpen = false;
        auto& doc = OpenNewProject();
        ASSERT_TRUE(doc.GetProgram().InsertLines(
            0, model::ParseLines(doc.GetInsSys(), {"LD X0", "OUT Y0", "LD X1", "OUT Y1"}), true));
        const std::uint16_t lines = doc.GetProgram().GetLineCount();
        host.viewKind = c.kind;
        rig.ui.activeViewKind = c.kind;
        doc.SetCommandStates(c.kind);
        // The undo buffer separates ladder records from list records, and the record has to carry
        // the side of the view that is active.
        const int view = c.kind == ViewKind::kLadder ? model::UndoView::kLadder : model::UndoView::kList;

        // The active view deletes two lines.
        const std::vector<const model::InsLine*> deleted = {doc.GetProgram().GetLine(1),
                                                            doc.GetProgram().GetLine(2)};
        // The record is taken from lines that are still in the program, so it has to be made
        // before DeleteLines.
        doc.GetUndoBuffer()->SaveLines(view, model::UndoKind::kDeleted, 1, deleted);
        ASSERT_TRUE(doc.GetProgram().DeleteLines(1, 2, true));
        EXPECT_TRUE(commands.Update(cmd::kUndo).enabled);

        // The two parameter cases differ in nothing but this answer: accepted parameters drop the
        // record, a cancelled dialog keeps it.
        host.modalResult = c.modalOk;
        doc.GetCommandStates().Set(FindCommand(c.id)->stateIndex, 1);
        commands.Execute(c.id);
        EXPECT_EQ(commands.Update(cmd::kUndo).enabled, !c.drops);
        // Where the command is disabled, the undo is called on the document directly. This shows
        // that the record itself is gone and that not just the menu item is grey.
        if (commands.Update(cmd::kUndo).enabled)
            commands.Execute(cmd::kUndo);
        else
            c.kind == ViewKind::kLadder ? doc.LadderUndo() : doc.InsListUndo(); // a stray undo
        // Three lines remain where the record was dropped, and all five are back where the undo
        // restored them.
        EXPECT_EQ(doc.GetProgram().GetLineCount(), c.drops ? lines - 2 : lines);
        // An undo uses up its record, so a second one is not offered.
        EXPECT_FALSE(commands.Update(cmd::kUndo).enabled);
    }
    host.modalResult = true;
}

// A missing branch is not an error: Execute reports the command as handled, but neither a view nor
// the frame is called.
TEST_F(ProjectCommandsTest, ACommandWithoutABranchForTheActiveKindDoesNothing)
{
    auto& doc = OpenNewProject();
    const std::pair<int, std::uint8_t> cases[] = {{57635, ViewKind::kDeviceMonitor},
                                                  {32816, ViewKind::kCommentList},
                                                  {32818, ViewKind::kInsList},
                                                  {32888, ViewKind::kInsList},
                                                  {32826, ViewKind::kInsList}};
    for (auto [id, kind] : cases) {
        host.viewKind = kind;
        rig.ui.activeViewKind = kind;
        // The state is forced on, so the command cannot be stopped by a disabled entry and the
        // missing branch is what makes it do nothing.
        doc.GetCommandStates().Set(FindCommand(id)->stateIndex, 1);
        rig.log->clear();
        host.calls.clear();
        EXPECT_TRUE(commands.Execute(id));
        EXPECT_TRUE(rig.log->empty()) << id;
        EXPECT_TRUE(host.calls.empty()) << id;
    }
}

TEST_F(ProjectCommandsTest, CommandsWhoseWindowThisBuildLacksStayDisabledAndDoNothing)
{
    auto& doc = OpenNewProject();
    host.missing = {Window::kLadderView, Window::kProjectPrint, Window::kZoom, Window::kRunStop};
    // The first three ids need the ladder view, which is active here and reported missing. Run and
    // stop share one window, so one missing entry disables both.
    for (int id : {57635, 32826, 32888, cmd::kPrint, cmd::kZoom, cmd::kPlcRun, cmd::kPlcStop}) {
        EXPECT_FALSE(commands.Update(id).enabled) << id;
        rig.log->clear();
        host.calls.clear();
        // Executed although it is disabled, since Execute has to refuse by itself and may not rely
        // on the menu having been greyed.
        commands.Execute(id);
        EXPECT_TRUE(rig.log->empty()) << id;
        EXPECT_TRUE(host.calls.empty()) << id;
    }
    // The display options do not need the view to exist.
    EXPECT_TRUE(commands.Update(cmd::kShowDeviceComments).enabled);
    (void)doc;
}

TEST_F(ProjectCommandsTest, TheLadderViewIsShownAgainFromTheOtherViews)
{
    // Ladder editing may be missing from a build; the ladder view itself
    // never is, and the list must be able to go back to it.
    OpenNewProject();
    host.missing = {Window::kLadderView};
    // The kind of the active view makes no difference: the command is enabled and switches even
    // when the ladder is already active.
    for (const std::uint8_t kind : {ViewKind::kInsList, ViewKind::kLadder}) {
        host.viewKind = kind;
        EXPECT_TRUE(commands.Update(cmd::kLadderView).enabled) << int(kind);
        host.calls.clear();
        EXPECT_TRUE(commands.Execute(cmd::kLadderView));
        EXPECT_TRUE(host.Called("switch " + std::to_string(static_cast<int>(Window::kLadderView))))
            << int(kind);
    }
}

// One table feeds both answers: for a command the entry means enabled, for an option such as the
// device comments it means checked.
TEST_F(ProjectCommandsTest, UpdateStatesFollowTheCommandStateTable)
{
    auto& doc = OpenNewProject();
    auto& states = doc.GetCommandStates();
    states.Set(model::Cmd::kConvert, 0);
    EXPECT_FALSE(commands.Update(cmd::kConvert).enabled);
    states.Set(model::Cmd::kConvert, 1);
    EXPECT_TRUE(commands.Update(cmd::kConvert).enabled);
    states.Set(model::Cmd::kShowDeviceComments, 1);
    EXPECT_TRUE(commands.Update(cmd::kShowDeviceComments).checked);
    states.Set(model::Cmd::kShowDeviceComments, 0);
    EXPECT_FALSE(commands.Update(cmd::kShowDeviceComments).checked);
    // Without a project the project commands are disabled, the main frame's not.
    host.documentOpen = false;
    // Saving needs a project and the new and tool commands do not, so the result depends on which
    // frame a command belongs to.
    EXPECT_FALSE(commands.Update(cmd::kSaveProject).enabled);
    EXPECT_TRUE(commands.Update(cmd::kNewProject).enabled);
    EXPECT_TRUE(commands.Update(cmd::kGrafel).enabled);
}

// A gated command asks before it runs when edits are unconverted. No keeps the edits and cancels
// the command; yes drops the edits and the command goes on.
TEST_F(ProjectCommandsTest, TheEditGateKeepsOrDropsPendingEdits)
{
    auto& doc = OpenNewProject();
    doc.SetConverted(false);
    host.yesNo = {false};
    commands.Execute(32848); // gated find
    EXPECT_FALSE(doc.IsConverted());
    EXPECT_FALSE(rig.Logged("FindDevice"));
    EXPECT_EQ(host.questions.back(), texts::kDropEdits);

    host.yesNo = {true};
    commands.Execute(32848);
    EXPECT_TRUE(doc.IsConverted());
    EXPECT_TRUE(rig.Logged("FindDevice"));
}

TEST_F(ProjectCommandsTest, DisplayOptionsMarkTheProjectModifiedSettingsDoNot)
{
    auto& doc = OpenNewProject();
    auto& states = doc.GetCommandStates();
    commands.Execute(cmd::kShowOutputComments);
    EXPECT_TRUE(states.IsModified());
    // The option is held twice, as a command state for the menu and as a flag in the comment
    // table. The two have to agree after each toggle.
    EXPECT_EQ(states.Get(model::Cmd::kShowOutputComments), doc.GetCommentTable().GetDisplayFlag(3));
    EXPECT_TRUE(rig.Logged("UpdateLayout"));

    states.SetModified(false);
    commands.Execute(cmd::kConstHex);
    EXPECT_FALSE(states.IsModified());
    // The number format goes to the settings and not into the project, so the project stays
    // unmodified. The two menu entries exclude each other: one turns 1, the other 0.
    EXPECT_EQ(host.settings.GetConstMode(), 1);
    EXPECT_EQ(states.Get(model::Cmd::kConstDecimal), 0);
    EXPECT_EQ(states.Get(model::Cmd::kConstHex), 1);

    commands.Execute(cmd::kMachineReplace);
    EXPECT_EQ(states.Get(model::Cmd::kMachineNameReplaces), 1);
    EXPECT_EQ(states.Get(model::Cmd::kMachineNameBeside), 0);
    // Unlike the number format, the place of the machine name marks the project as modified.
    EXPECT_TRUE(states.IsModified());

    states.SetModified(false);
    commands.Execute(cmd::kColours);
    EXPECT_TRUE(host.Called("modal " + W(Window::kColours)));
    EXPECT_FALSE(states.IsModified());
}

TEST_F(ProjectCommandsTest, SaveAsksForConfirmationOnlyWhenTheProjectHasAPath)
{
    auto& doc = OpenNewProject();
    // Saving is enabled while the project is modified.
    EXPECT_FALSE(commands.Update(cmd::kSaveProject).enabled);
    // Without this the command would be refused as disabled and the test would see no dialog.
    doc.GetCommandStates().SetModified(true);
    // An empty answer stands for a cancelled save dialog, so the project still has no path and
    // stays modified.
    rig.ui.saveAnswers = {std::nullopt};
    commands.Execute(cmd::kSaveProject);
    EXPECT_TRUE(host.questions.empty()); // no path: straight to the file dialog
    EXPECT_EQ(rig.ui.saveTitles.size(), 1u);

    doc.SetProjectPath(folder.File("p.ldx"));
    host.yesNo = {false};
    commands.Execute(cmd::kSaveProject);
    ASSERT_FALSE(host.questions.empty());
    EXPECT_EQ(host.questions.back(), texts::kConfirmSave);
    EXPECT_FALSE(std::filesystem::exists(folder.File("p.ldx")));
    // The scripted refusal is used up, so this time the host agrees and the file is written. The
    // project is still modified after the refusal, which keeps the command enabled.
    commands.Execute(cmd::kSaveProject);
    EXPECT_TRUE(std::filesystem::exists(folder.File("p.ldx")));
}

// Two questions come one after the other: first whether to save, then whether to close. The
// project closes only if the first does not end the flow and the second is agreed to.
TEST_F(ProjectCommandsTest, ClosingAModifiedProjectAsksToSaveThenToClose)
{
    struct Case {
        const char* name;
        Answer save;
        bool close;
        bool closed;
    };
    // In the cancel and the cancelled-save case the close answer is yes, yet the project stays.
    // This shows that the flow ended before that answer could count.
    const Case cases[] = {
        {"no, yes", Answer::kNo, true, true},
        {"cancel", Answer::kCancel, true, false},
        {"no, no", Answer::kNo, false, false},
        {"yes with a cancelled save dialog", Answer::kYes, true, false},
    };
    for (const Case& c : cases) {
        // A case that kept its project leaves it open and modified. The host's default no to the
        // save question lets the next project replace it.
        auto& doc = OpenNewProject();
        doc.GetCommandStates().SetModified(true);
        host.yesNoCancel = {c.save};
        host.yesNo = {c.close};
        host.questions.clear();
        rig.ui.saveAnswers = {std::nullopt};
        commands.Execute(cmd::kCloseProject);
        EXPECT_EQ(host.documentOpen, !c.closed) << c.name;
        ASSERT_FALSE(host.questions.empty()) << c.name;
        EXPECT_EQ(host.questions.front(), texts::kAskSave) << c.name;
    }
}

// Closing a monitor frame stops its list before the question about the project can be answered, so
// a project that is kept has lost that list all the same.
TEST_F(ProjectCommandsTest, AMonitorViewsListStopsWithItsFrameWhateverBecomesOfTheClose)
{
    using FrameClose = ProjectCommands::FrameClose;
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool deviceView; // which monitor views the project has
        bool batchView;
        int views;
        bool closeProject; // the answer when the last view closes the project
        long stops;
        FrameClose result;
    };
    // The list stops when the closing frame is of a kind the project has a view for: a device
    // frame with just a batch view gives 0 stops. With two views the frame simply closes, with one
    // the answer decides about the project.
    const Case cases[] = {
        {"device monitor, another view left", ViewKind::kDeviceMonitor, true, false, 2, true, 1,
         FrameClose::kCloseFrame},
        {"batch monitor, another view left", ViewKind::kBatchMonitor, false, true, 2, true, 1,
         FrameClose::kCloseFrame},
        {"device monitor frame leaves the batch list", ViewKind::kDeviceMonitor, false, true, 2, true, 0,
         FrameClose::kCloseFrame},
        {"batch monitor frame leaves the device list", ViewKind::kBatchMonitor, true, false, 2, true, 0,
         FrameClose::kCloseFrame},
        {"last view, the project kept", ViewKind::kDeviceMonitor, true, false, 1, false, 1,
         FrameClose::kProjectKept},
        {"last view, the project closed", ViewKind::kBatchMonitor, false, true, 1, true, 1,
         FrameClose::kProjectClosed},
        {"comment list frame", ViewKind::kCommentList, true, true, 2, true, 0, FrameClose::kCloseFrame},
    };
    for (const Case& c : cases) {
        OpenNewProject();
        rig.ui.hasDeviceMonitorView = c.deviceView;
        rig.ui.hasBatchMonitorView = c.batchView;
        rig.ui.views = c.views;
        host.yesNo = {c.closeProject};
        EXPECT_EQ(commands.CloseFrame(c.kind, rig.ui), c.result) << c.name;
        // Counting catches a list that is stopped twice. The log starts empty in each round
        // because OpenNewProject clears it.
        EXPECT_EQ(std::count(rig.log->begin(), rig.log->end(), "StopMonitor"), c.stops) << c.name;
    }
}

TEST_F(ProjectCommandsTest, NewProjectIsModifiedAndStoresTheChosenDefaults)
{
    // The pair must arrive in three places: the series and type in the settings, as defaults for
    // the next project, and the type in the document's instruction system.
    host.newProjectChoice = {{1, 11}};
    commands.Execute(cmd::kNewProject);
    ASSERT_TRUE(host.documentOpen);
    EXPECT_TRUE(rig.doc->GetCommandStates().IsModified());
    EXPECT_EQ(host.settings.GetInsSysCode(), 1);
    EXPECT_EQ(host.settings.GetPlcType(), 11);
    EXPECT_EQ(rig.doc->GetInsSys().GetPlcType(), 11);
}

TEST_F(ProjectCommandsTest, NewProjectWithoutTheDatabaseListsCreatesNothing)
{
    InsSysCatalog empty;
    // A second set of commands on the same host, given a catalog without entries. The refusal
    // comes before the dialog, so the user is not offered empty lists.
    ProjectCommands bare(host, empty);
    bare.Execute(cmd::kNewProject);
    EXPECT_FALSE(host.documentOpen);
    EXPECT_FALSE(host.Called("new dialog"));
    EXPECT_EQ(host.infos, std::vector<std::string>{texts::kLoadInsSysFailed});
}

TEST_F(ProjectCommandsTest, AFailedSaveStopsNewOpenAndExit)
{
    // The save dialog is cancelled: the modified project must stay open.
    for (int id : {cmd::kNewProject, cmd::kExit}) {
        auto& doc = OpenNewProject();
        doc.GetCommandStates().SetModified(true);
        // Yes followed by a cancelled save dialog means nothing was saved, and going on would lose
        // the project. The flow has to stop as if the user had cancelled.
        host.yesNoCancel = {Answer::kYes};
        rig.ui.saveAnswers = {std::nullopt};
        commands.Execute(id);
        EXPECT_TRUE(host.documentOpen) << id;
        // Compares addresses as well, since a replaced document would also leave the project
        // flagged as open.
        EXPECT_EQ(rig.doc.get(), &doc) << id;
        EXPECT_FALSE(host.Called("quit")) << id;
        EXPECT_FALSE(host.Called("create document")) << id;
    }
}

TEST_F(ProjectCommandsTest, OpeningARefusedFileLeavesTheOpenProjectUntouched)
{
    auto& doc = OpenNewProject();
    doc.GetCommandStates().SetModified(true);
    // The length is passed because the literal contains zero bytes that would otherwise end it.
    // Eleven bytes and 21 of filling make 32; the last two of the eleven are 0x0B and 0xB8, high
    // byte first, which is 3000.
    folder.Write("bad.ldx",
                 std::string("\x11\x22\x33\x44\x55\x00\x01\x00\x0a\x0b\xb8", 11) + std::string(21, '\xff'));
    host.openPath = folder.File("bad.ldx"); // capacity 3000
    commands.Execute(cmd::kOpenProject);
    EXPECT_EQ(host.infos, std::vector<std::string>{texts::kReadProjectFailed});
    // The file is read before the open project is touched, so a refusal costs the user neither a
    // question nor the modified state.
    EXPECT_TRUE(host.questions.empty()); // nothing was asked: the project was never closed
    EXPECT_TRUE(host.documentOpen);
    EXPECT_TRUE(doc.GetCommandStates().IsModified());

    host.infos.clear();
    // A name of another kind gets a message of its own, different from the one for a project that
    // cannot be read.
    host.openPath = folder.File("p.txt");
    commands.Execute(cmd::kOpenProject);
    EXPECT_EQ(host.infos, std::vector<std::string>{texts::kInvalidProjectFile});
}

// A pipe, a device or a folder where the project or one of its side files
// should be is never waited on: the open reads it as a file it cannot read.
// The project file is then refused with its message; a side file is as
// absent: the project opens without its comments or without its recipe.
TEST_F(ProjectCommandsTest, WhatIsNoFileIsNeverWaitedOnAndReadAsUnreadable)
{
    // Saves one good project with a comment and a recipe name. Its three files are the source for
    // all the cases below.
    auto& saved = OpenNewProject();
    ASSERT_EQ(saved.GetCommentTable().SetComment({"X", 0, 1}, "start"), model::CCommentTable::kChanged);
    saved.GetRecipe().name = "kept";
    rig.ui.saveAnswers = {folder.File("kept.ldx")};
    ASSERT_EQ(saved.SaveProject(false), model::CLadixDoc::SaveResult::kSaved);
    std::vector<std::string> notRun;
    for (const std::string ext : {".ldx", ".cmt", ".rcp"}) {
        for (const testsupport::NotRegularFile& kind : testsupport::NotRegularFiles()) {
            const std::string row = std::string(kind.what) + " as p" + ext;
            SCOPED_TRACE(row);
            TempFolder dir;
            // Copies the two good files, so the third place is the single thing wrong in each
            // case.
            for (const std::string e : {".ldx", ".cmt", ".rcp"}) {
                if (e != ext)
                    dir.Write("p" + e, folder.Read("kept" + e));
            }
            // What the system cannot create is noted and passed over, and the other cases still
            // run.
            if (!kind.make(dir.File("p" + ext))) {
                notRun.push_back(row);
                continue;
            }
            OpenNewProject();
            host.infos.clear();
            host.openPath = dir.File("p.ldx");
            {
                // The block limits the watch to this one open and reads its verdict before it
                // ends.
                testsupport::PipeWatch watch(dir.Path());
                commands.Execute(cmd::kOpenProject);
                EXPECT_FALSE(watch.TimedOut()) << "the open waited on it";
            }
            // A project file that cannot be read leaves the new project in place, recognisable by
            // its empty path. The checks of the side files need an opened project and are passed
            // over.
            if (ext == ".ldx") {
                EXPECT_EQ(host.infos, std::vector<std::string>{texts::kReadProjectFailed});
                EXPECT_TRUE(host.documentOpen);
                EXPECT_TRUE(rig.doc->GetProjectPath().empty()) << "the new project stays open";
                continue;
            }
            EXPECT_TRUE(host.infos.empty());
            ASSERT_TRUE(host.documentOpen);
            EXPECT_EQ(rig.doc->GetProjectPath(), dir.File("p.ldx"));
            // Losing one side file must not affect the other: with a bad comment file the comment
            // is empty and the recipe name is still "kept", and the other way round the recipe has
            // its default name.
            EXPECT_EQ(rig.doc->GetCommentTable().GetComment("X", 0), ext == ".cmt" ? "" : "start");
            EXPECT_EQ(rig.doc->GetRecipe().name, ext == ".rcp" ? model::texts::kProjectRecipeName : "kept");
        }
    }
    // Skips after the loop, so all possible cases have been checked and the message names those
    // that were not.
    if (!notRun.empty())
        GTEST_SKIP() << "cases this system cannot set up (no device node):\n  "
                     << ::testing::PrintToString(notRun);
}

TEST_F(ProjectCommandsTest, ASavedProjectOpensUnmodifiedAndIsLogged)
{
    auto& doc = OpenNewProject();
    rig.ui.saveAnswers = {folder.File("motor.ldx")};
    ASSERT_EQ(doc.SaveProject(false), model::CLadixDoc::SaveResult::kSaved);
    host.calls.clear();
    // Opens by path without the dialog. The project has just been saved, so no question stands in
    // the way.
    commands.OpenProjectFile(folder.File("motor.ldx"));
    ASSERT_TRUE(host.documentOpen);
    EXPECT_TRUE(host.Called("recent " + folder.File("motor.ldx")));
    EXPECT_FALSE(rig.doc->GetCommandStates().IsModified());
    EXPECT_EQ(rig.doc->GetProjectName(), "motor");
    // The log has the path in quotes directly after the text for an opened project, and the search
    // takes both together.
    EXPECT_NE(folder.Read("Ladix.LOG")
                  .find(std::string(model::texts::kLogOpenProject) + "\"" + folder.File("motor.ldx") + "\""),
              std::string::npos);
}

TEST_F(ProjectCommandsTest, BytesPastTheCapacityAreLeftAndAShortFileIsTheLoadsToJudge)
{
    auto& doc = OpenNewProject();
    rig.ui.saveAnswers = {folder.File("saved.ldx")};
    ASSERT_EQ(doc.SaveProject(false), model::CLadixDoc::SaveResult::kSaved);
    const std::string saved = folder.Read("saved.ldx");
    // The size of a file filled to its capacity, with 32 bytes for each step: a capacity of 3000
    // gives 96000 bytes after the header.
    const std::size_t full = model::CUserPro::kHeaderSize + doc.GetUserPro().GetCapacity() * 32;
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
    };
    std::string padded = saved;
    padded.resize(full, '\xff');
    // The 42 extra bytes are one whole record of 32 and ten more. The other two cases cut into the
    // last record of the saved file, which is END: 16 bytes remove half of it and 32 all of it.
    const Case cases[] = {
        // Past the capacity: one record of NOPs that would not fit, and more.
        {"one record and ten bytes past the capacity", padded + std::string(42, '\0'), true},
        // The file is read as far as it goes; whether that is a program is
        // the load's to say.
        {"the second half of the END record missing", saved.substr(0, saved.size() - 16), true},
        {"the END record missing", saved.substr(0, saved.size() - 32), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewProject();
        host.infos.clear();
        folder.Write("p.ldx", c.bytes);
        commands.OpenProjectFile(folder.File("p.ldx"));
        // Here a refusal leaves no project open: the file could be read, so the old project was
        // already closed when the load failed. A file refused earlier leaves the old project in
        // place.
        EXPECT_EQ(host.documentOpen, c.opens);
        EXPECT_EQ(host.infos,
                  c.opens ? std::vector<std::string>{} : std::vector<std::string>{texts::kLoadProjectFailed});
    }
}

TEST_F(ProjectCommandsTest, RunAndStopGoThroughTheTimerAndMarkTheItemMeanwhile)
{
    OpenNewProject();
    // The command itself does not open the dialog. It pauses, arms the timer and marks its menu
    // item; the timer call then runs the dialog and removes the mark.
    commands.Execute(cmd::kPlcRun);
    EXPECT_TRUE(host.Called("wait 100"));
    EXPECT_TRUE(host.Called("arm timer"));
    EXPECT_TRUE(commands.Update(cmd::kPlcRun).checked);
    commands.OnRunStopTimer();
    EXPECT_TRUE(host.Called("run dialog"));
    EXPECT_FALSE(commands.Update(cmd::kPlcRun).checked);
    // The link is bound again after the dialog, so the monitor can go on.
    EXPECT_TRUE(rig.monitor->Called("ReloadLink"));
}

TEST_F(ProjectCommandsTest, OnlyAConfirmedRunOrStopIsLogged)
{
    OpenNewProject();
    struct Case {
        const char* name;
        int command;
        runstop::Outcome outcome;
        const char* logged; // nullptr: nothing
    };
    // A run is logged for the run-done code. A stop is logged by the second member, which says it
    // was taken: code 241 is logged with true and not with false.
    const Case cases[] = {
        {"run taken", cmd::kPlcRun, {runstop::kRunDone, false}, model::texts::kLogPlcRun},
        {"stop taken", cmd::kPlcStop, {runstop::kStopDone, true}, model::texts::kLogPlcStop},
        {"the library did not bind", cmd::kPlcRun, {240, false}, nullptr},
        {"the line went silent before the stop was taken", cmd::kPlcStop, {241, false}, nullptr},
        {"closed during the servo wait, the stop taken before it",
         cmd::kPlcStop,
         {243, true},
         model::texts::kLogPlcStop},
        {"the line went silent once the stop was taken",
         cmd::kPlcStop,
         {241, true},
         model::texts::kLogPlcStop},
        {"closed before any answer", cmd::kPlcRun, {0, false}, nullptr},
        {"a run answered by a stop", cmd::kPlcRun, {runstop::kStopDone, false}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a line written by the previous one cannot satisfy the search.
        folder.Write("Ladix.LOG", "");
        host.runStopOutcome = c.outcome;
        commands.Execute(c.command);
        commands.OnRunStopTimer();
        const std::string log = folder.Read("Ladix.LOG");
        if (c.logged != nullptr) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << "not logged";
        } else {
            // Looks for the common tag and not for one of the texts, so a run wrongly logged as a
            // stop is noticed too.
            EXPECT_EQ(log.find("[PLC]"), std::string::npos) << "logged";
        }
        EXPECT_TRUE(rig.monitor->Called("ReloadLink")) << "bound again after any outcome";
    }
}

TEST_F(ProjectCommandsTest, RunOnAControllerTypeWithoutRunStopIsRefusedFirst)
{
    host.newProjectChoice = {{1, 12}}; // the simple type has no run/stop
    commands.Execute(cmd::kNewProject);
    // Both reasons to refuse are present, and the one message shows which is checked first: the
    // type, which stopping the simulation would not change.
    rig.doc->SetSimulationRunning(true);
    commands.Execute(cmd::kPlcRun);
    EXPECT_EQ(host.infos, std::vector<std::string>{texts::kRunStopUnsupported});
    EXPECT_FALSE(host.Called("arm timer"));
}

TEST_F(ProjectCommandsTest, ToolsStartFromEitherFrame)
{
    // No project is open yet, so this goes through the main frame. The second tool is started with
    // a project open.
    commands.Execute(cmd::kGrafel);
    EXPECT_TRUE(host.Called("tool 32909"));
    OpenNewProject();
    commands.Execute(cmd::kDatvor);
    EXPECT_TRUE(host.Called("tool 33021"));
}

// Each pasting view accepts one format, and what else lies on the clipboard does not count: text
// enables the comment list but not the ladder.
TEST_F(ProjectCommandsTest, ThePasteStateFollowsTheClipboardFormatOfTheActiveView)
{
    auto& doc = OpenNewProject();
    using model::ClipFormat;
    struct Case {
        std::uint8_t kind;
        std::set<ClipFormat> onClipboard;
        int before;
        int expected; // the paste entry afterwards
    };
    // In the pasting views the entry starts at the opposite of the expected value, so the test
    // fails if nothing is written. The last three start at the expected value and must not be
    // changed.
    const Case cases[] = {
        {ViewKind::kLadder, {ClipFormat::kLadder}, 0, 1},
        {ViewKind::kLadder, {ClipFormat::kInsList, ClipFormat::kText}, 1, 0},
        {ViewKind::kInsList, {ClipFormat::kInsList}, 0, 1},
        {ViewKind::kInsList, {ClipFormat::kLadder}, 1, 0},
        {ViewKind::kCommentList, {ClipFormat::kText}, 0, 1},
        {ViewKind::kCommentList, {ClipFormat::kLadder, ClipFormat::kInsList}, 1, 0},
        // Views that paste nothing keep whatever they had.
        {ViewKind::kDeviceMonitor, {ClipFormat::kText}, 0, 0},
        {ViewKind::kBatchMonitor, {}, 1, 1},
        {ViewKind::kOther, {ClipFormat::kLadder}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        host.viewKind = c.kind;
        doc.GetCommandStates().Set(model::Cmd::kPaste, c.before);
        std::vector<ClipFormat> asked;
        commands.OnClipboardChanged([&](ClipFormat f) {
            asked.push_back(f);
            return c.onClipboard.count(f) != 0;
        });
        EXPECT_EQ(doc.GetCommandStates().Get(model::Cmd::kPaste), c.expected);
        // The format is chosen from the active view first, so the clipboard is not searched for
        // one format after the other.
        EXPECT_LE(asked.size(), 1u); // one question to the clipboard at most
    }
}

TEST_F(ProjectCommandsTest, TheClipboardIsNotAskedWithoutAProject)
{
    bool asked = false;
    // The assignment also serves as the return value: a query would set the flag and report the
    // format as present.
    commands.OnClipboardChanged([&](model::ClipFormat) { return asked = true; });
    EXPECT_FALSE(asked);
}

TEST_F(ProjectCommandsTest, AnAcceptedPrintSetupIsKeptForTheRestOfTheRun)
{
    // Cancelled: printing still has to ask for a printer.
    host.modalResult = false;
    // Runs without a project, since the print setup belongs to the main frame. A cancelled dialog
    // does not count as a chosen printer.
    commands.Execute(cmd::kPrintSetup);
    EXPECT_TRUE(host.Called("modal " + W(Window::kPrintSetup)));
    EXPECT_FALSE(commands.IsPrinterChosen());

    // Also empties the calls, so the setup dialog seen next was opened by the print command and
    // not by the setup command above.
    OpenNewProject();
    commands.Execute(cmd::kPrint); // the print asks for the setup, cancelled again: no print dialog
    EXPECT_TRUE(host.Called("modal " + W(Window::kPrintSetup)));
    EXPECT_FALSE(host.Called("modal " + W(Window::kProjectPrint)));

    // Accepted from the main frame's command, with a project open: the
    // print goes straight to its own dialog from then on.
    host.modalResult = true;
    host.calls.clear();
    commands.Execute(cmd::kPrintSetup);
    EXPECT_TRUE(commands.IsPrinterChosen());
    // Cleared again because the setup command has just left its own entry, which the check for a
    // missing setup dialog would find.
    host.calls.clear();
    commands.Execute(cmd::kPrint);
    EXPECT_FALSE(host.Called("modal " + W(Window::kPrintSetup)));
    EXPECT_TRUE(host.Called("modal " + W(Window::kProjectPrint)));
}

} // namespace
} // namespace workbench

namespace workbench {
namespace {

// Adds a look into the moment of the transfer: the hook in the host copies the monitor's state
// while the read dialog runs, so the tests can tell what happened before it from what came after.
class ReadFromControllerTest : public ProjectCommandsTest {
protected:
    // Notes what the monitor had done when the transfer dialog ran.
    void WatchTransfer()
    {
        // Other windows pass through this hook too and are ignored. It stays in place until the
        // end of the test and notes the most recent transfer.
        host.onModal = [this](Window w) {
            if (w != Window::kPlcRead)
                return;
            transferRan = true;
            linkBoundDuringTransfer = rig.monitor != nullptr && rig.monitor->linkLoaded;
            // A copy and not a reference, since the log goes on growing after the dialog.
            monitorCallsBefore = *rig.log;
        };
    }
    bool LoggedRead() const
    {
        return folder.Read("Ladix.LOG").find(model::texts::kLogPlcRead) != std::string::npos;
    }

    bool transferRan = false;
    // Starts as true, so a transfer that never ran cannot look like one with the link released.
    bool linkBoundDuringTransfer = true;
    model::CallLog monitorCallsBefore;
};

TEST_F(ReadFromControllerTest, TheLinkIsReleasedAroundTheTransferAndTheReadIsLogged)
{
    OpenNewProject();
    rig.monitor->linkLoaded = true;
    // Lets the rebinding after the transfer succeed, which the check of linkLoaded further down
    // depends on.
    rig.monitor->bindSucceeds = true;
    WatchTransfer();
    commands.Execute(cmd::kPlcRead);
    ASSERT_TRUE(transferRan);
    EXPECT_TRUE(host.questions.empty()); // an unmodified project is replaced without a question
    EXPECT_FALSE(linkBoundDuringTransfer);
    const auto before = [&](const char* call) {
        return std::find(monitorCallsBefore.begin(), monitorCallsBefore.end(), call) !=
               monitorCallsBefore.end();
    };
    EXPECT_TRUE(before("StopAll"));
    EXPECT_TRUE(before("UnloadLink"));
    // The link must not be bound again before the dialog has ended. ReloadLink is therefore
    // missing in the copy and present in the full log.
    EXPECT_FALSE(before("ReloadLink"));
    EXPECT_TRUE(rig.monitor->Called("ReloadLink"));
    EXPECT_TRUE(rig.monitor->linkLoaded);
    EXPECT_TRUE(host.Called("wait 150"));
    EXPECT_TRUE(LoggedRead());
}

// The question comes before the monitor is touched: a read that is called off leaves the lists
// running, the log empty and the project modified.
TEST_F(ReadFromControllerTest, AModifiedProjectIsOfferedForSavingFirst)
{
    struct Case {
        const char* name;
        Answer answer;
        bool saveDialogAnswers; // the save dialog gives a path
        bool transfers;
        bool saved;
    };
    const Case cases[] = {
        {"no", Answer::kNo, false, true, false},
        {"cancel", Answer::kCancel, false, false, false},
        {"yes, saved", Answer::kYes, true, true, true},
        {"yes, save dialog cancelled", Answer::kYes, false, false, false},
    };
    for (const Case& c : cases) {
        auto& doc = OpenNewProject();
        doc.GetCommandStates().SetModified(true);
        // The index of the case goes into the name, read0.ldx to read3.ldx, so a file saved by one
        // case is not found by another.
        const std::string path = folder.File(std::string("read") + std::to_string(&c - cases) + ".ldx");
        host.yesNoCancel = {c.answer};
        host.questions.clear();
        rig.ui.saveAnswers = {c.saveDialogAnswers ? std::optional<std::string>(path) : std::nullopt};
        // The hook can only set this flag, so each case has to clear it.
        transferRan = false;
        WatchTransfer();
        commands.Execute(cmd::kPlcRead);
        EXPECT_EQ(host.questions, std::vector<std::string>{texts::kAskSave}) << c.name;
        EXPECT_EQ(transferRan, c.transfers) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.saved) << c.name;
        EXPECT_EQ(rig.monitor->Called("StopAll"), c.transfers) << c.name;
        EXPECT_EQ(LoggedRead(), c.transfers) << c.name;
        if (!c.transfers) {
            EXPECT_TRUE(host.documentOpen) << c.name;
            EXPECT_TRUE(doc.GetCommandStates().IsModified()) << c.name;
        }
        // The search covers the whole log, so the line of a successful read has to go before the
        // next case.
        folder.Write("Ladix.LOG", "");
    }
}

TEST_F(ReadFromControllerTest, ARunningSimulationOrKeptEditsStopTheRead)
{
    auto& doc = OpenNewProject();
    // The simulation is checked first and ends the command with a message. The monitor's lists
    // keep running, because they are stopped only for a transfer that takes place.
    doc.SetSimulationRunning(true);
    WatchTransfer();
    commands.Execute(cmd::kPlcRead);
    EXPECT_EQ(host.infos, std::vector<std::string>{texts::kStopSimBeforePlc});
    EXPECT_FALSE(transferRan);
    EXPECT_FALSE(rig.monitor->Called("StopAll"));

    doc.SetSimulationRunning(false);
    doc.SetConverted(false);
    // With the simulation out of the way the edit gate is reached, and its refusal stops the read
    // as well.
    host.yesNo = {false}; // keep the pending edits
    host.questions.clear();
    commands.Execute(cmd::kPlcRead);
    EXPECT_EQ(host.questions, std::vector<std::string>{texts::kDropEdits});
    EXPECT_FALSE(transferRan);
}

// With no project there is nothing to save or convert, so neither the questions nor the pause
// before the dialog occur.
TEST_F(ReadFromControllerTest, WithoutAProjectTheTransferRunsAlone)
{
    WatchTransfer();
    commands.Execute(cmd::kPlcRead);
    EXPECT_TRUE(transferRan);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_FALSE(host.Called("wait 150"));
    EXPECT_FALSE(LoggedRead()); // no project came of it
}

} // namespace
} // namespace workbench
