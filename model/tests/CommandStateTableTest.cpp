// The command-state table: the entries each view kind enables, monitoring
// and simulation, the reset of a new project, the display options, and the
// document recomputing the table for its active view after the operations
// that change it.

#include "model/CommandStateTable.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ProgramFolder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace model {

using testsupport::TempFolder;

namespace {

// The entries that follow the active view.
std::vector<int> ViewEntries()
{
    std::vector<int> entries;
    // Both ends belong to the run, and the loop relies on the entries between them having
    // consecutive numbers. The ones outside the run are added by name below.
    for (int e = Cmd::kRevertLadder; e <= Cmd::kReplaceIns; ++e)
        entries.push_back(e);
    for (int e : {Cmd::kConvert, Cmd::kStartMonitor, Cmd::kStopMonitor, Cmd::kPlcRun, Cmd::kPlcStop,
                  Cmd::kSimulation, Cmd::kSimUnsupported})
        entries.push_back(e);
    return entries;
}

// Both ends are included and the extra entries are merged in: Range(26, 36, {48, 49}) has 11 + 2 =
// 13 entries.
std::set<int> Range(int first, int last, std::set<int> more = {})
{
    for (int e = first; e <= last; ++e)
        more.insert(e);
    return more;
}

TEST(CommandStateTableTest, EachViewKindEnablesItsCommands)
{
    struct Case {
        const char* name;
        std::uint8_t kind;
        CommandStateTable::Context context;
        std::set<int> enabled;
    };
    using C = CommandStateTable::Context;
    // The four context flags are, in order, converted, monitoring, simulating and something to
    // paste. The entries are plain numbers, so the table is checked against fixed positions and
    // not just against the names. Without anything to paste, entry 5 drops out; unconverted edits
    // add 2 and 45 in the ladder; monitoring there replaces 46 by 47; simulating adds 52 and 54 in
    // any of the views tried.
    const std::vector<Case> cases = {
        {"ladder", ViewKind::kLadder, C{true, false, false, true}, Range(3, 36, {46, 48, 49})},
        {"ladder, nothing to paste", ViewKind::kLadder, C{true, false, false, false},
         Range(6, 36, {3, 4, 46, 48, 49})},
        {"ladder, unconverted", ViewKind::kLadder, C{false, false, false, true},
         Range(2, 36, {45, 46, 48, 49})},
        // Monitoring: nothing that changes the program; comments, find,
        // replace, top and bottom stay.
        {"ladder, monitoring", ViewKind::kLadder, C{false, true, false, true},
         Range(26, 36, {2, 45, 47, 48, 49})},
        {"ladder, simulating", ViewKind::kLadder, C{true, true, true, true}, Range(26, 36, {48, 49, 52, 54})},
        // The revert command stays off here even with edits waiting.
        {"instruction list", ViewKind::kInsList, C{false, false, false, true},
         Range(26, 36, {3, 4, 5, 6, 7, 8, 48, 49})},
        {"instruction list, simulating", ViewKind::kInsList, C{true, false, true, false},
         Range(26, 36, {3, 4, 6, 7, 8, 48, 49, 52, 54})},
        {"comment list", ViewKind::kCommentList, C{false, false, false, true}, {3, 4, 5, 6, 48, 49}},
        {"device monitor", ViewKind::kDeviceMonitor, C{false, true, false, true}, {48, 49}},
        {"batch monitor, simulating", ViewKind::kBatchMonitor, C{true, false, true, true}, {48, 49, 52, 54}},
    };
    for (const Case& c : cases) {
        CommandStateTable table;
        // Start from the opposite of the expectation, so every entry is shown
        // to be written.
        for (int e : ViewEntries())
            table.Set(e, c.enabled.count(e) == 0);
        // A single call has to settle all the view entries, both those to switch on and those to
        // switch off, whatever the table had before.
        table.SetForView(c.kind, c.context);
        for (int e : ViewEntries())
            EXPECT_EQ(table.Get(e), c.enabled.count(e) ? 1 : 0) << c.name << ", entry " << e;
    }
}

TEST(CommandStateTableTest, ViewChangesLeaveModifiedUndoAndDisplayEntriesAlone)
{
    CommandStateTable table;
    // Entries that belong to the project or to the display options. A view change that wrote one
    // of them would lose the modified mark or a user's setting.
    const std::vector<int> untouched = {Cmd::kSave,
                                        Cmd::kUndo,
                                        Cmd::kConstDecimal,
                                        Cmd::kShowDeviceComments,
                                        Cmd::kMachineNameBeside,
                                        Cmd::kValueHex,
                                        Cmd::kSimRunHide,
                                        Cmd::kUnread};
    // Both values are tried because a stray write of 0 would go unseen on an entry that is already
    // 0, and a stray 1 on one that is already 1.
    for (const int value : {0, 1}) {
        for (int e : untouched)
            table.Set(e, value);
        for (std::uint8_t kind : {ViewKind::kLadder, ViewKind::kInsList, ViewKind::kCommentList,
                                  ViewKind::kDeviceMonitor, ViewKind::kBatchMonitor, ViewKind::kOther}) {
            table.SetForView(kind, {false, true, true, true});
            for (int e : untouched)
                EXPECT_EQ(table.Get(e), value) << "kind " << int(kind) << ", entry " << e;
        }
    }
}

TEST(CommandStateTableTest, ResetMakesANewProjectModifiedAndKeepsDisplayOptions)
{
    CommandStateTable table;
    CommandStateTable::DisplayOptions options;
    options.machineNames = true;
    // With machine names shown and not replacing, the "beside" entry is the one expected on.
    // constMode 1 stands for hexadecimal in the same way, so its decimal partner must be off.
    options.machineNameReplaces = false;
    options.outputComments = true;
    options.constMode = 1;
    options.simStopSave = 1;
    // The options are loaded before the reset, so finding them afterwards shows that the reset
    // keeps them.
    table.LoadDisplayOptions(options);
    // The argument decides the paste entry: false leaves it off here, and the second reset with
    // true turns it on.
    table.Reset(false);
    EXPECT_TRUE(table.IsModified());
    // The range 3 to 36 also takes in the paste entry, which the loop below excludes by name since
    // this reset has nothing to paste.
    const std::set<int> on =
        Range(3, 36,
              {Cmd::kSave, Cmd::kConstHex, Cmd::kShowOutputComments, Cmd::kShowMachineNames,
               Cmd::kMachineNameBeside, Cmd::kStartMonitor, Cmd::kPlcRun, Cmd::kPlcStop, Cmd::kValueDecimal,
               Cmd::kUnread, Cmd::kSimStopSave});
    // Walks the whole table, so an entry that the reset turns on without being listed above is
    // caught too.
    for (int e = 0; e < Cmd::kCount; ++e) {
        if (e >= Cmd::kConstDecimal && e <= Cmd::kMachineNameBeside)
            continue; // display options, checked below
        EXPECT_EQ(table.Get(e), (on.count(e) && e != Cmd::kPaste) ? 1 : 0) << "entry " << e;
    }
    EXPECT_EQ(table.Get(Cmd::kConstDecimal), 0);
    EXPECT_EQ(table.Get(Cmd::kConstHex), 1);
    EXPECT_EQ(table.Get(Cmd::kShowDeviceComments), 0);
    EXPECT_EQ(table.Get(Cmd::kShowOutputComments), 1);
    EXPECT_EQ(table.Get(Cmd::kShowBlockComments), 0);
    EXPECT_EQ(table.Get(Cmd::kShowMachineNames), 1);
    EXPECT_EQ(table.Get(Cmd::kMachineNameReplaces), 0);
    EXPECT_EQ(table.Get(Cmd::kMachineNameBeside), 1);
    table.Reset(true);
    EXPECT_EQ(table.Get(Cmd::kPaste), 1);
    EXPECT_EQ(table.Get(Cmd::kShowOutputComments), 1);
}

// Gives each test a new document of series 1, type 10 on fake surroundings. The tests set the
// fakes' fields to play the active view, the clipboard and the monitor, then read the document's
// table through State.
class DocumentCommandStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to be set before the project is made, as creating one depends on the
        // instruction files there. It is shared by the whole process, so TearDown clears it again
        // for the tests that follow.
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        ASSERT_EQ(rig.doc->NewProject(1, 10), CLadixDoc::NewResult::kCreated);
    }
    void TearDown() override { platform::SetProgramFolder({}); }
    int State(int e) const { return rig.doc->GetCommandStates().Get(e); }

    DocumentRig rig;
};

TEST_F(DocumentCommandStatesTest, TheActiveViewDecidesAndPasteFollowsItsFormat)
{
    // The clipboard offers the instruction-list format alone. Paste must therefore be on in the
    // list view and off in the ladder, with nothing changed but the active view.
    rig.ui.insListFormat = true;
    rig.ui.activeViewKind = ViewKind::kInsList;
    rig.doc->UpdateCommandStates();
    EXPECT_EQ(State(Cmd::kPaste), 1);
    EXPECT_EQ(State(Cmd::kInsertColumn), 0);

    rig.ui.activeViewKind = ViewKind::kLadder;
    rig.doc->UpdateCommandStates();
    EXPECT_EQ(State(Cmd::kPaste), 0);
    EXPECT_EQ(State(Cmd::kInsertColumn), 1);

    // One active monitor list is enough for the document to count as monitoring, which takes the
    // ladder's editing commands away.
    rig.monitor->listActive[MonitorEngine::kLadderList] = true;
    rig.doc->UpdateCommandStates();
    EXPECT_EQ(State(Cmd::kInsertColumn), 0);
    EXPECT_EQ(State(Cmd::kStopMonitor), 1);

    // No active frame: nothing changes.
    rig.ui.activeViewKind = ViewKind::kOther;
    rig.monitor->listActive = {};
    rig.doc->UpdateCommandStates();
    // Monitoring has ended by now, so a recomputed table would have this entry off. Still being 1
    // shows that the update left the table alone.
    EXPECT_EQ(State(Cmd::kStopMonitor), 1);
}

TEST_F(DocumentCommandStatesTest, OperationsThatChangeTheProjectKeepTheTableInStep)
{
    EXPECT_TRUE(rig.doc->GetCommandStates().IsModified()); // new
    TempFolder folder;
    // The answer is queued before the save, which takes the new project's path from it.
    rig.ui.saveAnswers.push_back(folder.File("p"));
    ASSERT_EQ(rig.doc->SaveProject(false), CLadixDoc::SaveResult::kSaved);
    EXPECT_FALSE(rig.doc->GetCommandStates().IsModified()); // saved

    rig.doc->SetConverted(false);
    // SetConverted changes the document's state; this call brings the ladder's entries in line
    // with it.
    rig.doc->SetCommandStates(ViewKind::kLadder);
    EXPECT_EQ(State(Cmd::kConvert), 1);
    EXPECT_EQ(State(Cmd::kRevertLadder), 1);
    rig.doc->RevertUnconvertedLadder();
    // Convert is read straight after the revert, with no update between, so the revert itself has
    // to clear it. The revert entry is read after an explicit pass for the ladder view.
    EXPECT_EQ(State(Cmd::kConvert), 0);
    rig.doc->SetCommandStates(ViewKind::kLadder);
    EXPECT_EQ(State(Cmd::kRevertLadder), 0);

    rig.doc->GetCommentTable().SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
    // The display entries are copies: they come from the comment table's flags and the
    // application's settings, and a change to either shows here once they are loaded again.
    rig.doc->LoadDisplayOptionStates();
    EXPECT_EQ(State(Cmd::kShowBlockComments), 1);
    rig.app.constMode = 1;
    rig.doc->LoadDisplayOptionStates();
    EXPECT_EQ(State(Cmd::kConstHex), 1);
    EXPECT_EQ(State(Cmd::kConstDecimal), 0);
}

} // namespace

} // namespace model
