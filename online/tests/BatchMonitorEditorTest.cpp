// The batch monitor view without its window, over the fake link ticked by
// hand: the geometry of each format, the columns, the 32 rows read from the
// first row in view, and the value texts of every format and display.

#include "online/BatchMonitorEditor.h"
#include "online/BatchCellNotes.h"
#include "online/OnlineTexts.h"
#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace online::testing {
namespace {

using namespace model::testdb;
using Bytes = std::vector<std::uint8_t>;
using B = BatchMonitorEditor;

// Stands in for the grid and the name field: it keeps counters, the last row given and the lists
// of messages and dialogs, so that a test can tell what the editor asked of its view. Nothing here
// calls back into the editor.
class ScriptedBatchUi final : public BatchMonitorUi {
public:
    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void ColumnsChanged() override { ++shapes; }
    void ShowCells() override { ++refreshes; }
    // The flag only goes up. A test that wants to know whether one step moved the keyboard has to
    // lower it before that step.
    void FocusGrid() override { gridHasKeyboard = true; }
    // The editor's centring depends on this answer: with 20 rows to a page the named row gets 10
    // rows above it.
    std::size_t PageRows() const override { return pageRows; }
    void ScrollToRow(std::size_t row) override { scrolledTo = row; }
    void SelectRow(std::size_t row) override { selected = row; }
    void ShowName() override { ++names; }
    void FocusName() override { ++nameFocus; }
    void OpenDeviceValue(std::uint16_t elem, std::uint16_t number) override
    {
        opened.emplace_back(elem, number);
    }

    std::vector<std::string> messages;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> opened;
    // 9999 lies past the largest table used here, D with its 8000 rows, so a row that was never
    // set cannot pass for a real one.
    std::size_t scrolledTo = 9999;
    std::size_t selected = 9999;
    int shapes = 0;
    int refreshes = 0;
    int names = 0;
    int nameFocus = 0;
    bool gridHasKeyboard = false;
    std::size_t pageRows = 20;
};

class BatchMonitor : public MonitorTest {
protected:
    void SetUp() override
    {
        // The fixture's own setup and the open come first, because the editor is built on *engine.
        MonitorTest::SetUp();
        BindAndOpen();
        editor = std::make_unique<BatchMonitorEditor>(*engine, doc, viewUi);
    }

    // One pass of list 2 answered by the fake, and the refresh the engine
    // asks for at its end.
    void Pass()
    {
        PassUnseen();
        editor->RefreshView();
    }
    // The pass alone: the view has not refreshed yet.
    void PassUnseen()
    {
        // The count is taken before the first tick, so the target is relative and holds however
        // many requests earlier passes have sent. The target is one request more for each entry of
        // list 2.
        const std::size_t before = Fake().RequestCount();
        TickUntilRequests(before + engine->GetRequestCount(2));
        // Reaching the count only shows that the last request went out. The further ticks give its
        // answer time to come in before a test looks at the values.
        Ticks(3);
    }

    // Lays words out low byte first, as the fake's memory holds them: 1234 is 0x04D2 and becomes
    // D2 04. The casts keep the low 16 bits of each int, so 0x8001 can be passed as it is and
    // becomes 01 80.
    static Bytes Words(std::initializer_list<int> words)
    {
        Bytes bytes;
        for (int w : words) {
            bytes.push_back(static_cast<std::uint8_t>(w));
            bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        }
        return bytes;
    }

    // Declared before the editor, which was given a reference to it: members are destroyed in
    // reverse order, so the editor goes first.
    ScriptedBatchUi viewUi;
    std::unique_ptr<BatchMonitorEditor> editor;
};

TEST_F(BatchMonitor, NamingADeviceCentresAndReadsTheRowsInView)
{
    // The D registers start at 0x1000 with two bytes each, which puts D100 at an offset of 200.
    Fake().SetBytes(0x1000 + 200, Words({1234}));
    editor->StartMonitor("d100");
    EXPECT_EQ(editor->NameText(), "D100");
    EXPECT_EQ(editor->DataRowCount(), 8000u);
    EXPECT_EQ(viewUi.selected, 100u);
    EXPECT_EQ(editor->SelectedRow(), 100u);
    // Row 100 less half of the 20 rows of a page gives 90. The 32 rows read then run from 90 to
    // 121, which is why 89 and 122 stay empty below.
    EXPECT_EQ(viewUi.scrolledTo, 90u) << "half a page above";
    EXPECT_EQ(editor->FirstRowInView(), 90u);
    ASSERT_TRUE(editor->IsMonitoring());
    ASSERT_EQ(editor->BatchRowCount(), 32u);
    EXPECT_EQ(editor->Row(0).first, 90);
    EXPECT_EQ(editor->Row(31).first, 121);
    Pass();
    EXPECT_EQ(editor->DeviceCell(100), "D100");
    EXPECT_EQ(editor->ValueCell(100, 2), "1234");
    EXPECT_EQ(editor->ValueCell(100, 1), BatchBitText(1234, B::Order::kHighFirst, 16));
    EXPECT_EQ(editor->ValueCell(89, 2), "") << "above the rows read";
    EXPECT_EQ(editor->ValueCell(122, 2), "") << "below the rows read";

    // No pass follows: the radix changes only the text of a value already read, and 1234 is 04D2
    // in four hex digits.
    editor->SetRadix(B::Radix::kHex);
    EXPECT_EQ(editor->ValueCell(100, 2), "04D2");
}

TEST_F(BatchMonitor, GeometryOfEachFormat)
{
    // The step is the number of devices in a row and the size is the bytes asked for each row, 0
    // for ranges that send no request. Step times element rows gives the devices of the element: M
    // has 16 * 64 = 32 * 32 = 128 * 8 = 1024. The grid itself has at least 34 rows, so M in
    // kMultiBit fills 32 of them and the rest are blank. The timers keep one device to a row and
    // five columns even in kMultiWord.
    struct Case {
        const char* device;
        B::Format format;
        int step;
        int size;
        int elementRows;
        std::size_t dataRows;
        std::size_t columns;
    };
    const Case cases[] = {
        {"D0", B::Format::kBitWord, 1, 2, 8000, 8000, 3},
        {"D0", B::Format::kMultiBit, 2, 4, 4000, 4000, 3},
        {"D0", B::Format::kMultiWord, 8, 16, 1000, 1000, 9},
        {"M0", B::Format::kBitWord, 16, 2, 64, 64, 3},
        {"M0", B::Format::kMultiBit, 32, 4, 32, 34, 3},
        {"M0", B::Format::kMultiWord, 128, 16, 8, 34, 9},
        {"B0", B::Format::kBitWord, 16, 2, 1, 34, 3},
        {"T3", B::Format::kMultiWord, 1, 2, 128, 128, 5},
        {"HC200", B::Format::kBitWord, 1, 0, 56, 56, 3},
        {"R0", B::Format::kBitWord, 1, 0, 256, 256, 3},
    };
    for (const Case& c : cases) {
        // The format is set while the device of the case before is still monitored, so this also
        // covers a change of format during monitoring.
        editor->SetFormat(c.format);
        editor->StartMonitor(c.device);
        EXPECT_EQ(editor->Step(), c.step) << c.device;
        EXPECT_EQ(editor->RequestSize(), c.size) << c.device;
        EXPECT_EQ(editor->ElementRows(), c.elementRows) << c.device;
        EXPECT_EQ(editor->DataRowCount(), c.dataRows) << c.device;
        EXPECT_EQ(editor->Columns().size(), c.columns) << c.device;
        editor->SetFormat(B::Format::kBitWord);
    }
    editor->StartMonitor("B11"); // binary numbers: B3
    EXPECT_EQ(editor->DeviceCell(0), "B0");
    EXPECT_EQ(editor->DeviceCell(1), "") << "rows past the element stay empty";
    EXPECT_EQ(editor->DeviceCell(33), "");
}

TEST_F(BatchMonitor, ByteAndDoubleWordRangesSendNoRequests)
{
    editor->StartMonitor("R10");
    // The row index is the device number here, and R numbers are shown in hex: row 10 is RA.
    EXPECT_EQ(editor->DeviceCell(10), "RA");
    EXPECT_EQ(editor->BatchRowCount(), 0u);
    EXPECT_TRUE(editor->IsMonitoring()) << "the run state is still read";
    // List 2 is searched as a whole, since the run state entries stay in it and a bare count would
    // not show whether R had slipped in.
    const std::uint16_t requests = engine->GetRequestCount(2);
    for (std::uint16_t i = 0; i < requests; ++i) {
        EXPECT_NE(engine->GetRequest(2, i).elemIndex, Elem(eR));
    }
    Pass();
    EXPECT_EQ(editor->ValueCell(10, 2), "");
}

TEST_F(BatchMonitor, MultiBitShowsBothWordsOfTheLastRow)
{
    // D7998 holds 0x000F and D7999 holds 0x8001. With two registers to a row both belong to row
    // 7999 / 2 = 3999, the last one.
    Fake().SetBytes(0x1000 + 2 * 7998, Words({0x000F, 0x8001}));
    editor->SetFormat(B::Format::kMultiBit);
    editor->StartMonitor("D7999");
    EXPECT_EQ(editor->SelectedRow(), 3999u);
    Pass();
    EXPECT_EQ(editor->ValueCell(3999, 1), BatchCompactBitText(0x8001, B::Order::kHighFirst, 16))
        << "+1 first";
    EXPECT_EQ(editor->ValueCell(3999, 2), BatchCompactBitText(0x000F, B::Order::kHighFirst, 16));
    // The order turns two things round: the bits inside each word and the words themselves. Column
    // 1 showed D7999 before and now shows D7998, and its header counts from 0 up to F.
    editor->SetOrder(B::Order::kLowFirst);
    Pass();
    EXPECT_EQ(editor->ValueCell(3999, 1), BatchCompactBitText(0x000F, B::Order::kLowFirst, 16));
    EXPECT_EQ(editor->Columns()[1].header, "    +0  0123 4567 89AB CDEF");
}

TEST_F(BatchMonitor, ThirtyTwoBitPairsCountFromTheFirstRowInView)
{
    // D0 to D7 hold 1 to 8, so each sum below tells which two registers were joined. The lower
    // register is the low word: D0 and D1 give 2 * 65536 + 1 = 131073. The row of the high word
    // stays empty, as its value is already shown one row up.
    Fake().SetBytes(0x1000, Words({1, 2, 3, 4, 5, 6, 7, 8}));
    editor->SetDisplay(B::Display::k32);
    editor->StartMonitor("D0");
    ASSERT_EQ(editor->FirstRowInView(), 0u);
    Pass();
    EXPECT_EQ(editor->ValueCell(0, 2), std::to_string(2 * 65536 + 1));
    EXPECT_EQ(editor->ValueCell(1, 2), "");
    EXPECT_EQ(editor->ValueCell(2, 2), std::to_string(4 * 65536 + 3));

    // One row down: the pairs start at D1.
    EXPECT_TRUE(editor->OnTimer(1));
    EXPECT_EQ(editor->Row(0).first, 1);
    Pass();
    EXPECT_EQ(editor->ValueCell(1, 2), std::to_string(3 * 65536 + 2));
    EXPECT_EQ(editor->ValueCell(2, 2), "");
}

TEST_F(BatchMonitor, BitRangesAndTheirEnds)
{
    Fake().SetBytes(0x0120, Bytes{0x05, 0x80}); // B0..B15: bits 0, 2 and 15
    editor->StartMonitor("B0");
    Pass();
    // The two bytes make 0x8005, and decimal values are signed: 32773 - 65536 = -32763.
    EXPECT_EQ(editor->ValueCell(0, 2), std::to_string(static_cast<std::int16_t>(0x8005)));
    editor->SetDisplay(B::Display::k32);
    // The dashes need no new pass. B has 16 bits and so a single word, and a 32-bit value would
    // need a second one; eight dashes mark a missing 32-bit value, four a missing 16-bit one.
    EXPECT_EQ(editor->ValueCell(0, 2), "--------") << "B has no second word";
    editor->SetFormat(B::Format::kMultiWord);
    Pass();
    EXPECT_EQ(editor->ValueCell(0, 1), "--------");
    editor->SetDisplay(B::Display::k16);
    Pass();
    // In kMultiWord the values start in column 1, where kBitWord has its bit text. Column 2 is the
    // next word, which B does not have, so it shows dashes even with the 16-bit display.
    EXPECT_EQ(editor->ValueCell(0, 1), std::to_string(static_cast<std::int16_t>(0x8005)));
    EXPECT_EQ(editor->ValueCell(0, 2), "----");
}

TEST_F(BatchMonitor, BitTexts)
{
    // Bit 0 with the low bit first and bit 15 with the high bit first both land in the leftmost
    // place, so the two texts are equal.
    EXPECT_EQ(BatchBitText(0x0001, B::Order::kLowFirst, 16),
              "     1 0 0 0    0 0 0 0    0 0 0 0    0 0 0 0 ");
    EXPECT_EQ(BatchBitText(0x8000, B::Order::kHighFirst, 16),
              "     1 0 0 0    0 0 0 0    0 0 0 0    0 0 0 0 ");
    // The last argument limits how many bits are shown. Bit 2 of 0x0007 is set but lies past the
    // limit of 2 and is left blank. The blanks keep the text at its full 46 characters, so the
    // columns stay aligned.
    EXPECT_EQ(BatchBitText(0x0007, B::Order::kLowFirst, 2), "     "
                                                            "1 1     "
                                                            "   "
                                                            "        "
                                                            "   "
                                                            "        "
                                                            "   "
                                                            "        ");
    EXPECT_EQ(BatchCompactBitText(0x00F0, B::Order::kLowFirst, 16), "        0000 1111 0000 0000");
    // With the high bit first the four bits that exist are the rightmost group, and the blanks
    // stand to their left. Bits 4 to 7, the ones set in 0x00F0, are past the limit and do not
    // appear.
    EXPECT_EQ(BatchCompactBitText(0x00F0, B::Order::kHighFirst, 4), "        "
                                                                    "     "
                                                                    "     "
                                                                    "     "
                                                                    "0000");
}

TEST_F(BatchMonitor, TimerGroupShowsContactCoilSetAndCurrentValues)
{
    // The set values come from the program's OUT lines and not from the link. A constant such as
    // K100 can be shown, while for D3 the column shows dashes.
    doc.AddLine("OUT T5 D3");
    doc.AddLine("OUT T6 K100");
    // Current values take two bytes for each timer, so T6 is at offset 12. Its bit is bit 6 of the
    // first bit byte, 0x40.
    Fake().SetBytes(0x5000 + 12, Words({77})); // T6's current value
    Fake().SetBytes(0xE0, Bytes{0x40});        // T6's bit
    editor->StartMonitor("T5");
    ASSERT_TRUE(editor->IsTimerCounterMode());
    // The name was typed with T, but the element monitored is eTw; code that compares elements has
    // to expect that.
    EXPECT_EQ(editor->Element(), Elem(eTw));
    const auto columns = editor->Columns();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[3].header, texts::kColSetValue);
    Pass();
    EXPECT_EQ(editor->ValueCell(5, 3), "--------") << "a register operand is no set value";
    EXPECT_EQ(editor->ValueCell(6, 1), "ON");
    EXPECT_EQ(editor->ValueCell(6, 2), "ON");
    EXPECT_EQ(editor->ValueCell(6, 3), "100");
    EXPECT_EQ(editor->ValueCell(6, 4), "77");
    editor->SetRadix(B::Radix::kHex);
    // The radix applies to the set value as well: 100 is 0064.
    EXPECT_EQ(editor->ValueCell(6, 3), "0064");
}

TEST_F(BatchMonitor, RefusedNamesLeaveMonitoringAsItWas)
{
    struct Case {
        const char* name;
        std::string message;
    };
    // D8000 is the first number past the end, as D has 8000 registers counted from 0. The empty
    // name is refused like a malformed one.
    const Case cases[] = {
        {"K5", texts::kNoPointerOrConstant}, {"V1", texts::kNoPointerOrConstant}, {"P1", texts::kBadDevice},
        {"D1D2", texts::kBadDevice},         {"D8000", texts::kDeviceOutOfRange}, {"", texts::kBadDevice},
    };
    for (const Case& c : cases) {
        // Cleared for each name, so the comparison below also proves that a refusal gives exactly
        // one message.
        viewUi.messages.clear();
        editor->StartMonitor(c.name);
        EXPECT_EQ(viewUi.messages, std::vector<std::string>{c.message}) << c.name;
    }
    EXPECT_FALSE(editor->IsMonitoring());
    EXPECT_EQ(editor->Element(), kNone);
    // One move to the name field for each of the six names above; a case added there changes this
    // number.
    EXPECT_EQ(viewUi.nameFocus, 6);
}

// A refused name stays as typed, so that the typo is mended in place; the
// device monitored before goes on.
TEST_F(BatchMonitor, ARefusedNameStaysAsTyped)
{
    editor->StartMonitor("d100");
    ASSERT_EQ(editor->NameText(), "D100");
    // One name for each kind of refusal: malformed, a constant, and out of range. Number 100 and
    // first row 90 show that neither the device nor the rows read have moved.
    for (const char* typed : {"D121t0", "K5", "D8000"}) {
        editor->StartMonitor(typed);
        EXPECT_EQ(editor->NameText(), typed);
        EXPECT_TRUE(editor->IsMonitoring()) << typed;
        EXPECT_EQ(editor->CurrentNumber(), 100) << typed;
        EXPECT_EQ(editor->Row(0).first, 90) << typed;
    }
    editor->StartMonitor("D7");
    EXPECT_EQ(editor->NameText(), "D7");
}

// Centring takes the page as the grid shows it when the name is started.
TEST_F(BatchMonitor, CentringTakesThePageShownAtTheStart)
{
    // The half page is rounded down: 32 rows give a first row of 84, 7 rows give 97, and a single
    // row gives 100, the device itself.
    for (const std::size_t page : {std::size_t{32}, std::size_t{7}, std::size_t{1}}) {
        viewUi.pageRows = page;
        editor->StartMonitor("D100");
        EXPECT_EQ(editor->FirstRowInView(), 100 - page / 2) << page;
        EXPECT_EQ(viewUi.scrolledTo, 100 - page / 2) << page;
    }
}

// What the user does leaves the keyboard in the grid; what the engine or
// the frame does (a pass, a stop of every list) leaves it where it is.
TEST_F(BatchMonitor, TheUsersStepsGiveTheGridTheKeyboard)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        bool inGrid; // the keyboard afterwards
    };
    // The steps run in this order on one editor and build on each other: the pass needs the start
    // before it, and the last refresh needs the stop before it. The refused name leaves the grid
    // without the keyboard because the name field takes it.
    const Step steps[] = {
        {"start", [&] { editor->StartMonitor("D0"); }, true},
        {"a pass", [&] { Pass(); }, false},
        {"a refused name", [&] { editor->StartMonitor("D1D2"); }, false},
        {"the radix", [&] { editor->SetRadix(B::Radix::kHex); }, true},
        {"the format", [&] { editor->SetFormat(B::Format::kMultiBit); }, true},
        {"scrolled", [&] { editor->OnTimer(5); }, true},
        {"a stop from outside", [&] { editor->StopMonitor(); }, false},
        {"the view's refresh after its stop", [&] { editor->Refresh(); }, true},
    };
    for (const Step& step : steps) {
        viewUi.gridHasKeyboard = false;
        step.act();
        EXPECT_EQ(viewUi.gridHasKeyboard, step.inGrid) << step.name;
    }
}

TEST_F(BatchMonitor, StartingBesideTheLadderMonitorKeepsItsPort)
{
    engine->Disconnect();
    Fake().SetOpenResult(1);
    // List 0 takes the port before the batch monitor starts. The number of opens is noted after
    // that, so it shows whether StartMonitor opened the port a second time.
    engine->AddRunStateRequests(0);
    engine->SetListActive(0, true);
    const std::size_t opens = Fake().Opens().size();
    editor->StartMonitor("D0");
    EXPECT_EQ(Fake().Opens().size(), opens);
    editor->StopMonitor();
    // The one close is the Disconnect at the top of the test; stopping list 2 adds none while list
    // 0 is active.
    EXPECT_EQ(Fake().Closes(), 1) << "the ladder list still runs";
    EXPECT_TRUE(engine->IsListActive(0));
}

TEST_F(BatchMonitor, SelectionFollowsAndOpensTheDeviceValueDialog)
{
    editor->StartMonitor("M32");
    // In the bit and word format a row holds 16 of M's bits, so M32 is in row 2 and row 5 starts
    // at M80.
    EXPECT_EQ(editor->SelectedRow(), 2u);
    editor->SelectRow(5);
    EXPECT_EQ(editor->NameText(), "M80");
    editor->OpenDeviceSetting();
    // M fills 64 rows, so row 70 has no device. The dialog is still asked for, with kNone as its
    // element.
    editor->SelectRow(70);
    editor->OpenDeviceSetting();
    ASSERT_EQ(viewUi.opened.size(), 2u);
    EXPECT_EQ(viewUi.opened[0], std::make_pair(Elem(eM), std::uint16_t{80}));
    EXPECT_EQ(viewUi.opened[1].first, kNone);
}

TEST_F(BatchMonitor, StopAndStatusTexts)
{
    Fake().SetBytes(0x0100, Bytes{0x00});
    // The scan time word is 0x0064, low byte first; its value 100 is shown as 10MS.
    Fake().SetBytes(0x5200 + 20, Bytes{0x64, 0x00});
    editor->StartMonitor("D0");
    Pass();
    EXPECT_TRUE(editor->OnTimer(0));
    EXPECT_EQ(engine->GetRunStateText(), texts::kStopped);
    EXPECT_EQ(engine->GetScanTimeText(), "10MS");
    editor->StopMonitor();
    // OnTimer returns whether monitoring goes on, so it turns false after the stop. The stop also
    // empties the values, the scan time and list 2, and no old reading stays on screen.
    EXPECT_FALSE(editor->OnTimer(0));
    EXPECT_EQ(engine->GetScanTimeText(), "");
    EXPECT_EQ(editor->ValueCell(0, 2), "");
    EXPECT_EQ(engine->GetRequestCount(2), 0);
}

} // namespace
} // namespace online::testing

namespace online::testing {
namespace {

// The grid's pixels as text, painted through the grid's notes: a refresh
// repaints the cells the notes call stale, an expose repaints what it
// names. The engine's thread may work while the grid paints: `between`
// runs after each cell painted.
class ScriptedScreen {
public:
    explicit ScriptedScreen(const BatchMonitorEditor& editor) : editor_(editor), notes_(editor) {}

    void Paint(int row, int col)
    {
        // The text is taken and the cell is noted as painted in one step; noting it without
        // storing the text would leave old pixels that no later refresh repaints.
        shown_[{row, col}] = editor_.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col));
        notes_.Painted(row, col);
    }
    void PaintStale(const std::function<void()>& between = {})
    {
        // The stale blocks are asked for once, before the first cell is painted. Both column
        // bounds are inclusive.
        for (const BatchCellNotes::Block& b : notes_.Stale(0, kRows - 1, Cols())) {
            for (int col = b.firstCol; col <= b.lastCol; ++col) {
                Paint(b.row, col);
                // An empty function counts as false, so the default argument paints without a
                // break.
                if (between) {
                    between();
                }
            }
        }
    }
    // The cells whose pixels are not what a full repaint would show.
    std::vector<std::string> Mismatches() const
    {
        std::vector<std::string> cells;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < Cols(); ++col) {
                const auto it = shown_.find({row, col});
                const std::string full =
                    editor_.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col));
                // A cell that was never painted is a mismatch even if its text would be empty, so
                // the first paint has to cover the whole grid.
                if (it == shown_.end() || it->second != full) {
                    cells.push_back(std::to_string(row) + "," + std::to_string(col) + " shows \"" +
                                    (it == shown_.end() ? "(nothing)" : it->second) + "\", not \"" + full +
                                    "\"");
                }
            }
        }
        return cells;
    }
    // Throws for a cell that was never painted.
    const std::string& Shown(int row, int col) const { return shown_.at({row, col}); }

private:
    // Two rows more than the 32 that are read, so blank rows below the values are compared too.
    static constexpr int kRows = 34;
    int Cols() const { return static_cast<int>(editor_.Columns().size()); }

    const BatchMonitorEditor& editor_;
    BatchCellNotes notes_;
    std::map<std::pair<int, int>, std::string> shown_;
};

// However the engine's passes fall between the paints, every cell on
// screen shows the text of the values the view last read: a row never
// shows one value in one column and another in the next.
TEST_F(BatchMonitor, EveryCellShowsTheValuesTheViewLastRead)
{
    // Changes only the fake's memory. The engine learns the value in the next pass, and the view
    // takes it over at its refresh.
    auto putD = [&](int number, int value) {
        Fake().SetBytes(static_cast<std::uint16_t>(0x1000 + 2 * number), Words({value}));
    };
    struct Case {
        const char* name;
        std::function<void(ScriptedScreen&)> script;
    };
    const Case cases[] = {
        {"a pass brings D21 again while its row is painted",
         [&](ScriptedScreen& screen) {
             putD(21, 30021);
             Pass();
             bool once = false;
             screen.PaintStale([&] {
                 // The function runs after each cell, but the new value must come in only once,
                 // after the first one. The cells painted later, in the same row too, must still
                 // show 30021.
                 if (!once) {
                     once = true;
                     putD(21, 12345);
                     PassUnseen();
                 }
             });
         }},
        {"a pass, then an expose of D21's value before the refresh",
         [&](ScriptedScreen& screen) {
             putD(21, 12345);
             PassUnseen();
             // The expose comes after the pass but before the refresh, so the cell must still read
             // 121 although the engine already has 12345.
             screen.Paint(21, 2);
         }},
        {"a pass between the refresh and its paint",
         [&](ScriptedScreen& screen) {
             putD(21, 30021);
             Pass();
             putD(21, 12345);
             PassUnseen();
             // These cells went stale because of 30021. They must be painted with that value and
             // not with the newer 12345.
             screen.PaintStale();
         }},
    };
    for (const Case& c : cases) {
        for (int n = 0; n < 40; ++n) {
            // Puts D21 back to 121, since the case before left 12345 in the fake.
            putD(n, 100 + n);
        }
        editor->StartMonitor("D0");
        ASSERT_EQ(editor->FirstRowInView(), 0u);
        Pass();
        ScriptedScreen screen(*editor);
        screen.PaintStale();
        ASSERT_EQ(screen.Shown(21, 2), "121") << c.name;

        c.script(screen);
        // The comparison is with what the view last read, not with the fake's memory, which
        // already holds 12345 at this point.
        EXPECT_EQ(screen.Mismatches(), std::vector<std::string>{}) << c.name;
        // The next pass's refresh brings the screen to the newest values.
        Pass();
        screen.PaintStale();
        EXPECT_EQ(screen.Mismatches(), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(screen.Shown(21, 2), "12345") << c.name;
        // Bit text and number in row 21 have to come from the same reading, so both columns are
        // checked.
        EXPECT_EQ(screen.Shown(21, 1), BatchBitText(12345, B::Order::kHighFirst, 16)) << c.name;
        editor->StopMonitor();
    }
}

} // namespace
} // namespace online::testing
