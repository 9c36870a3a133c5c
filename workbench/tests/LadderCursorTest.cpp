// The ladder view's commands on the element under its cursor: the context
// the find dialogs start from, the reads monitoring queues for the rows on
// screen, the comment edits and the parameter edit's refusals.

#include "workbench/LadderCursorCommands.h"

#include "model/tests/FakeMonitorEngine.h"
#include "workbench/EditTexts.h"
#include "workbench/LadderViewState.h"
#include "workbench/OpFind.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace workbench {
namespace {

using testing::EditorRig;
namespace CellKind = model::ladder::CellKind;

// Takes the place of the ladder view and notes, in order, the three calls the tests look at: the
// layout update, the cursor move with its line, and showing the cursor. All other operations do
// nothing, so comparing the whole list shows that none of these three came unexpectedly.
class RecordingLadderView : public model::LadderViewOps {
public:
    std::vector<std::string> calls;
    void SelectAll() override {}
    void GoTop() override {}
    void GoBottom() override {}
    void FindStep() override {}
    void EditDeviceComment() override {}
    void EditOutputComment() override {}
    void EditBlockComment() override {}
    void FindDevice() override {}
    void FindIns() override {}
    void ReplaceDevice() override {}
    void ReplaceIns() override {}
    void SetDeviceValue() override {}
    void OpenParamDialog() override {}
    void ResetCursor() override {}
    bool CopySelection() override { return false; }
    void SelectCursorCell() override {}
    void CutSelection() override {}
    void PasteSelection() override {}
    void InsertRow() override {}
    void DeleteRow() override {}
    void InsertColumn() override {}
    void DeleteColumn() override {}
    void ConvertLadder() override {}
    void PlaceElement(std::uint8_t) override {}
    void StartMonitor() override {}
    void StopMonitor() override {}
    void UpdateLayout() override { calls.push_back("UpdateLayout"); }
    void SetCursorToIns(std::uint16_t line) override
    {
        calls.push_back("SetCursorToIns " + std::to_string(line));
    }
    void ShowCursor() override { calls.push_back("ShowCursor"); }
};

// An editor rig with a small ladder, whose cursor commands run on the real document and view state
// but report to the recording view. Monitoring goes to a fake engine, so the queued reads can be
// compared as texts.
class LadderCursorTest : public ::testing::Test {
protected:
    explicit LadderCursorTest(const std::vector<std::string>& program = {"LD X1", "AND M2", "OUT Y3", "LD X4",
                                                                         "OUT T5 K10", "LD X5", "MOV D1 D2"})
        : rig(program)
    {
        // The window gets its size before the tick, and the cell lookups below use the row count
        // the view state holds after it.
        rig.ladderWindow.client = {1000, 600};
        rig.ladder->Tick(true);
        // Decides which operands the fake engine treats as devices: 0 means nothing to read, 1
        // means the element and position have been filled in. For OUT T5 K10 the timer is found
        // and K10 is passed over.
        Engine().findOperandDevice = [this](std::uint16_t kind, const model::InsOperand&, std::uint16_t& elem,
                                            std::uint8_t& position) {
            // Constants are not monitored; a device is its kind's first element.
            const auto& sys = rig.doc->GetInsSys();
            const std::uint16_t type = sys.GetOpKindDevType(kind);
            if (type == model::inssys::DevType::kDecConst || type == model::inssys::DevType::kHexConst)
                return 0;
            elem = sys.GetOpKindElem(kind, 0);
            position = 0;
            return 1;
        };
    }
    model::FakeMonitorEngine& Engine()
    {
        // The cast is unchecked and relies on the rig giving its document a FakeMonitorEngine.
        return static_cast<model::FakeMonitorEngine&>(rig.doc->GetMonitor());
    }
    LadderViewState& State() { return rig.ladder->State(); }
    // Makes a new command object on each call. It works on the shared view state, so a cursor
    // moved after the object was made still counts for its next command.
    LadderCursorCommands Commands()
    {
        return LadderCursorCommands(*rig.doc, State(), rig.host, rig.listUi, view);
    }
    // Row and column of the first cell showing the line.
    std::pair<int, int> CellOf(int line)
    {
        // Cells are matched by the address of the line, so two lines with the same text are not
        // confused.
        const model::InsLine* l = rig.doc->GetProgram().GetLine(static_cast<std::uint16_t>(line));
        for (int row = 0; row < State().totalRows; ++row)
            for (int column = 0; column <= model::ladder::kColumns; ++column) {
                std::uint16_t at = 0;
                const auto& cell = rig.Ladder().GetCell(0, model::kNone, static_cast<std::uint16_t>(row),
                                                        static_cast<std::uint16_t>(column), at);
                // GetCell also reports a column for the cell it found; only a cell reported at the
                // very column asked for counts.
                if (cell.line == l && at == column)
                    return {row, column};
            }
        // Marks the test as failed but lets it run on, since a function with a result cannot stop
        // it with ASSERT. The cell returned is then only a filler.
        ADD_FAILURE() << "line " << line << " not shown";
        return {0, 0};
    }
    // Writes the cursor straight into the view state, without any of the view's own cursor
    // movement.
    void CursorAt(int row, int column)
    {
        State().cursorRow = static_cast<std::uint16_t>(row);
        State().cursorColumn = static_cast<std::uint16_t>(column);
    }
    std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (const std::string& call : Engine().Calls())
            if (call.rfind("AddRequest", 0) == 0)
                out.push_back(call);
        return out;
    }
    // Builds the text the fake engine records for one read, so that expected reads can be given by
    // device name and number.
    std::string Read(std::uint8_t type, const char* elemName, int number, int size)
    {
        const auto& sys = rig.doc->GetInsSys();
        std::uint16_t elem = sys.FindElemByName(elemName);
        // A timer's value and its contact share a name: each is the element
        // of its own operand kind.
        if (std::string(elemName) == "TN")
            elem = sys.GetOpKindElem(sys.GetOpKindType11(), 0);
        if (std::string(elemName) == "TS")
            elem = sys.GetOpKindElem(sys.GetOpKindType10(), 0);
        const std::uint16_t address = sys.GetDeviceAddress(elem, static_cast<std::uint16_t>(number));
        // Bit reads are addressed in bits and byte reads in bytes: an address of 20 becomes 160
        // for a contact and stays 20 for a register.
        const int at = type == model::MonitorEngine::kReadBits ? address * 8 : address;
        return "AddRequest 0 " + std::to_string(type) + " " + std::to_string(elem) + " " +
               std::to_string(at) + " " + std::to_string(size) + " 0";
    }

    EditorRig rig;
    RecordingLadderView view;
};

TEST_F(LadderCursorTest, TheContextIsTheElementAtOrBeforeTheCursor)
{
    // With two operands the context holds the first one, so MOV D1 D2 gives D1. The texts are as
    // displayed, X001 for the X1 of the program.
    const std::vector<std::pair<int, std::string>> elements{{0, "X001"}, {1, "M2"}, {2, "Y003"}, {6, "D1"}};
    for (const auto& [line, device] : elements) {
        SCOPED_TRACE(line);
        const auto [row, column] = CellOf(line);
        CursorAt(row, column);
        const auto context = Commands().GetCursorContext();
        EXPECT_EQ(context.line, line);
        EXPECT_EQ(context.deviceText, device);
    }
    // Right of AND M2 on a plain line: the element before it, no device.
    const auto [row, column] = CellOf(1);
    CursorAt(row, column + 1);
    EXPECT_EQ(Commands().GetCursorContext().line, 1);
    EXPECT_EQ(Commands().GetCursorContext().deviceText, "");
    // The label cell of the first row of the program: nothing before it.
    CursorAt(0, 0);
    EXPECT_EQ(Commands().GetCursorContext().line, -1);
    // The label cell of the second block: the last line of the first.
    const auto second = CellOf(3);
    // Column 0 of a block has no element to its left, so the search goes on into the block above
    // and ends at its last line, OUT Y3.
    CursorAt(second.first, 0);
    EXPECT_EQ(Commands().GetCursorContext().line, 2);
}

TEST_F(LadderCursorTest, MonitoringReadsTheDevicesOnScreenWithTheirSizesAndTimerContacts)
{
    LadderCursorCommands commands = Commands();
    commands.StartMonitor();
    EXPECT_EQ(State().mode, LadderViewState::kModeMonitor);
    const std::vector<std::string> requests = Requests();
    // Nine reads for seven lines. Contacts and coils take one bit and registers two bytes; the
    // timer takes two reads, one for its value and one for its contact, and MOV reads both of its
    // registers.
    const std::vector<std::string> expected{
        Read(model::MonitorEngine::kReadBits, "X", 1, 1),   Read(model::MonitorEngine::kReadBits, "M", 2, 1),
        Read(model::MonitorEngine::kReadBits, "Y", 3, 1),   Read(model::MonitorEngine::kReadBits, "X", 4, 1),
        Read(model::MonitorEngine::kReadBytes, "TN", 5, 2), Read(model::MonitorEngine::kReadBits, "TS", 5, 1),
        Read(model::MonitorEngine::kReadBits, "X", 5, 1),   Read(model::MonitorEngine::kReadBytes, "D", 1, 2),
        Read(model::MonitorEngine::kReadBytes, "D", 2, 2),
    };
    for (const std::string& e : expected)
        EXPECT_NE(std::find(requests.begin(), requests.end(), e), requests.end()) << e;
    // The loop finds each expected read in whatever order it was queued. As the expected reads all
    // differ, the equal count then rules out extra or repeated ones.
    EXPECT_EQ(requests.size(), expected.size());
    EXPECT_TRUE(Engine().Called("AddRunStateRequests 0"));
    EXPECT_TRUE(Engine().IsListActive(model::MonitorEngine::kLadderList));

    // With the link marked as loaded, stopping must also end the connection, as the last call to
    // the engine.
    Engine().linkLoaded = true;
    commands.StopMonitor();
    EXPECT_EQ(State().mode, LadderViewState::kModeEdit);
    EXPECT_FALSE(Engine().IsListActive(model::MonitorEngine::kLadderList));
    EXPECT_EQ(Engine().Calls().back(), "Disconnect");
}

// Sixty short blocks, far more than fit in the window, to show that monitoring is limited to the
// visible part.
class LongLadderTest : public LadderCursorTest {
protected:
    LongLadderTest() : LadderCursorTest(Lines()) {}
    // Static because it supplies the argument for the base class, before this object exists.
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 60; ++i) {
            texts.push_back("LD M" + std::to_string(i));
            // Contacts and coils use separate numbers, such as M5 and M1005, so no two elements on
            // screen share a device.
            texts.push_back("OUT M" + std::to_string(1000 + i));
        }
        return texts;
    }
};

TEST_F(LongLadderTest, OnlyTheRowsOnScreenAndOneMoreAreRead)
{
    rig.ladderWindow.client = {1000, 300};
    // The base fixture has already laid the ladder out for a height of 600, so the view is resized
    // and ticked again before its visible lines are read.
    rig.ladder->Resize(1000, 300);
    rig.ladder->Tick(true);
    const int rowsShown =
        rig.Ladder().LineToRow(State().topRow, State().firstDisplayRow, State().firstDisplayBlock,
                               static_cast<std::uint16_t>(State().visibleLines),
                               static_cast<std::uint16_t>(State().geometry.rowLines));
    ASSERT_GT(rowsShown, 0);
    // The program must go on beyond the rows counted, or its end would limit the reads instead of
    // the window.
    ASSERT_LT(rowsShown + 2, 60);
    const int elements = Commands().RegisterMonitorDevices();
    // One rung a row: two elements each.
    EXPECT_EQ(elements, 2 * (rowsShown + 2));
    EXPECT_EQ(Requests().size(), static_cast<std::size_t>(2 * (rowsShown + 2)));
}

TEST_F(LadderCursorTest, CommentsAndParametersFromTheLadder)
{
    // The label cell at the start of the program has no element, so there is nothing to comment.
    CursorAt(0, 0);
    LadderCursorCommands commands = Commands();
    commands.EditDeviceComment();
    EXPECT_EQ(rig.host.calls.back(), std::string("info ") + edittexts::kNoCommentCell);

    const auto contact = CellOf(1);
    CursorAt(contact.first, contact.second);
    // AND M2 is a contact, and output comments belong to output instructions only, so this is
    // refused while the device comment on the same cell is accepted.
    commands.EditOutputComment();
    EXPECT_EQ(rig.host.calls.back(), std::string("info ") + edittexts::kNoOutputCell);
    // The text the comment prompt will return, as if the user had typed it; it has to be set
    // before the command runs.
    rig.listUi.commentTyping = {std::string("motor")};
    commands.EditDeviceComment();
    // A device comment goes into the comment table under name and number, whereas the output
    // comment below is kept on the program line itself.
    EXPECT_EQ(rig.doc->GetCommentTable().GetComment("M", 2), "motor");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"UpdateLayout"})); // device comments switched on

    const auto coil = CellOf(2);
    CursorAt(coil.first, coil.second);
    rig.listUi.commentTyping = {std::string("lamp")};
    commands.EditOutputComment();
    EXPECT_EQ(rig.doc->GetProgram().GetLine(2)->OutputComment(), "lamp");

    // A block comment on a block without one adds its comment line.
    view.calls.clear();
    rig.listUi.commentTyping = {std::string("start")};
    commands.EditBlockComment();
    EXPECT_EQ(rig.doc->GetProgram().GetLine(0)->BlockComment(), "start");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"UpdateLayout"}));

    rig.doc->SetConverted(false);
    commands.OpenParamDialog();
    EXPECT_EQ(rig.host.calls.back(), std::string("info ") + edittexts::kLadderUnconverted);
    rig.doc->SetConverted(true);
    commands.OpenParamDialog(); // OUT Y3 has no parameter library
    EXPECT_EQ(rig.host.calls.back(), std::string("info ") + edittexts::kNoParamLib);
    // OUT Y3 still has no library, yet the answer now is to stop the simulation, so that check
    // comes before the one for the library.
    rig.doc->SetSimulationRunning(true);
    commands.OpenParamDialog();
    EXPECT_EQ(rig.host.calls.back(), std::string("info ") + edittexts::kLadderStopSim);
}

TEST_F(LadderCursorTest, TheFindDialogsStartAtTheCursorAndMoveTheLaddersCursor)
{
    const auto coil = CellOf(2);
    CursorAt(coil.first, coil.second);
    std::string preset;
    // Plays the find dialog: it keeps the text offered as a preset and searches for X4 at once,
    // from the cursor on. The handler must be in place before FindDevice runs.
    rig.listUi.opFind = [&](OpFind& find, const std::string& text) {
        preset = text;
        find.ResetRange({text, SearchRange::kFromCursor});
        find.FindNext({"X4", SearchRange::kFromCursor});
    };
    Commands().FindDevice();
    EXPECT_EQ(preset, "Y003");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"SetCursorToIns 3", "ShowCursor"}));
}

} // namespace
} // namespace workbench
