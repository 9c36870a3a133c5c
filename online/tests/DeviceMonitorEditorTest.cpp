// The device monitor view without its window, over the fake link ticked by
// hand: registration rules, the cell texts of every width and display, the
// width and display choices, deletion, and list 1 following the rows.

#include "online/DeviceMonitorEditor.h"
#include "model/LadixDocTexts.h"
#include "online/OnlineTexts.h"
#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace online::testing {
namespace {

using namespace model::testdb;
using E = model::MonitorEngine;
using Bytes = std::vector<std::uint8_t>;

// The grid's cells as text: a refresh writes every cell from the editor, in
// rows, as the form does. The engine's thread may work while the grid is
// written: `betweenCells` runs after each cell written.
using GridTexts =
    std::array<std::array<std::string, DeviceMonitorEditor::kColumns>, DeviceMonitorEditor::kRows>;

// The editor under test calls this in place of the form. Most calls are just recorded for the
// tests to look at, but two do real work: ShowCells copies the editor's texts into `shown`, and
// RunRegistration plays the dialog by running `request` against the real engine. The pointers are
// not owned; the fixture sets them.
class ScriptedMonitorUi final : public DeviceMonitorUi {
public:
    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void ShowCells() override
    {
        ++refreshes;
        // The fixture can set `editor` only after the constructor has returned, and the
        // constructor already receives this object. A refresh before that is counted but copies
        // nothing.
        if (editor == nullptr) {
            return;
        }
        for (std::size_t r = 0; r < DeviceMonitorEditor::kRows; ++r) {
            for (std::size_t c = 0; c < DeviceMonitorEditor::kColumns; ++c) {
                shown[r][c] = editor->CellText(r, c);
                // The hook runs after its cell is stored, so whatever it changes can show up in
                // later cells but no longer in this one.
                if (betweenCells) {
                    betweenCells(r, c);
                }
            }
        }
    }
    void FocusGrid() override { gridHasKeyboard = true; }
    void SelectRow(std::size_t row) override { selectedRow = row; }
    void SelectAllRows() override { allSelected = true; }
    std::optional<RegistrationOutcome> RunRegistration(const std::string& initialName,
                                                       std::size_t insertionRow) override
    {
        names.push_back(initialName);
        // An unset request stands for a cancelled dialog. The name offered has been recorded by
        // then, so a test can check it in both cases. A request that is set stays set and would be
        // registered again by the next call.
        if (!request) {
            return std::nullopt;
        }
        const RegistrationOutcome outcome =
            DeviceRegistration::Register(*engine, *doc, insertionRow, *request);
        // A refused registration reaches the editor just as a cancel does. A full table is no
        // refusal: it comes back as kDone with no rows written.
        if (outcome.result != RegisterResult::kDone) {
            return std::nullopt;
        }
        return outcome;
    }
    void OpenDeviceValue(std::uint16_t elem, std::uint16_t number) override
    {
        opened.emplace_back(elem, number);
    }

    CMonitor* engine = nullptr;
    MonitorHost* doc = nullptr;
    const DeviceMonitorEditor* editor = nullptr;
    std::function<void(std::size_t, std::size_t)> betweenCells;
    GridTexts shown;
    std::optional<RegistrationRequest> request;
    std::vector<std::string> messages;
    std::vector<std::string> names;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> opened;
    // 99 lies past the last row of the table, so a selection that was not made cannot be taken for
    // a real row.
    std::size_t selectedRow = 99;
    bool allSelected = false;
    int refreshes = 0;
    bool gridHasKeyboard = false;
};

// Joins the editor to the bound engine and the scripted form. `viewUi` is declared before
// `editor`, so the editor is destroyed first and the form it was given outlives it.
class DeviceMonitor : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        // A fatal failure inside Bind leaves only Bind itself. The wrapper ends SetUp too, before
        // the editor is built on an engine that is not bound.
        ASSERT_NO_FATAL_FAILURE(Bind());
        viewUi.engine = engine.get();
        viewUi.doc = &doc;
        editor = std::make_unique<DeviceMonitorEditor>(*engine, doc, viewUi);
        viewUi.editor = editor.get();
    }

    // Goes straight to the registration rules, past the editor and its form, so it neither starts
    // monitoring nor moves the current row. The count is text, as typed, which lets a test pass an
    // empty one.
    RegistrationOutcome Register(std::size_t at, const std::string& name, const std::string& count = "1",
                                 bool width32 = false, std::uint8_t mode = DisplayMode::kDecimal)
    {
        return DeviceRegistration::Register(*engine, doc, at, {name, count, width32, mode});
    }

    // One full pass of list 1 answered by the fake, and the refresh the
    // engine asks for at its end.
    void Pass()
    {
        PassUnseen();
        editor->RefreshView();
    }
    // The pass alone: the view has not refreshed yet.
    void PassUnseen()
    {
        // The target is relative to the requests already made, because the fake counts on through
        // the whole test. Reaching it means the last request is out; the three further ticks leave
        // room for its answer to be taken in.
        const std::size_t before = Fake().RequestCount();
        TickUntilRequests(before + engine->GetRequestCount(1));
        Ticks(3);
    }
    // The cells on screen that a refresh from the view's last read would
    // write otherwise.
    std::vector<std::string> Mismatches() const
    {
        std::vector<std::string> cells;
        for (std::size_t r = 0; r < DeviceMonitorEditor::kRows; ++r) {
            for (std::size_t c = 0; c < DeviceMonitorEditor::kColumns; ++c) {
                const std::string now = editor->CellText(r, c);
                // Each entry names the row, the column and both texts, so comparing the result
                // with an empty list prints exactly which cells are stale.
                if (viewUi.shown[r][c] != now) {
                    cells.push_back(std::to_string(r) + "," + std::to_string(c) + " shows \"" +
                                    viewUi.shown[r][c] + "\", not \"" + now + "\"");
                }
            }
        }
        return cells;
    }

    ScriptedMonitorUi viewUi;
    std::unique_ptr<DeviceMonitorEditor> editor;
};

TEST_F(DeviceMonitor, RegistrationWritesFromTheInsertionRowAndNeverPastTheLast)
{
    // Makes rows 0 to 44 count as used without registering anything. Ten devices from row 45 then
    // find three places, 45 to 47, so D0 to D2 are written and D3 to D9 dropped. The next row
    // would be 48 and is held at 47.
    engine->SetRowCount(45);
    const RegistrationOutcome tenAt45 = Register(45, "D0", "10");
    EXPECT_EQ(tenAt45.result, RegisterResult::kDone);
    EXPECT_EQ(tenAt45.rowsWritten, 3u);
    EXPECT_EQ(tenAt45.nextRow, 47u) << "the table is full: the last row";
    EXPECT_EQ(engine->GetRowCount(), 48);
    EXPECT_EQ(engine->Row(45).deviceText, "D0");
    EXPECT_EQ(engine->Row(47).deviceText, "D2");

    // A copy, not a reference: it has to keep the old contents of row 47 for the comparison after
    // the attempt at row 48, one past the last.
    const DeviceRow before = engine->Row(47);
    const RegistrationOutcome full = Register(48, "M0", "1");
    EXPECT_EQ(full.result, RegisterResult::kDone);
    EXPECT_EQ(full.rowsWritten, 0u);
    EXPECT_EQ(engine->GetRowCount(), 48);
    EXPECT_EQ(engine->Row(47).deviceText, before.deviceText);
}

TEST_F(DeviceMonitor, RegistrationOfPairsGroupsAndRefusals)
{
    struct Case {
        const char* name;
        const char* count;
        bool width32;
        // `texts` gives the expected rows in order and, by its size, the expected row count.
        // `widths` runs parallel to it: 0 is a bit, 2 is 16 bits, 3 is 32 bits. A refused case
        // leaves both empty.
        std::uint8_t result;
        std::vector<std::string> texts;
        std::vector<std::uint8_t> widths;
    };
    // A group that runs out of devices is cut short and still succeeds: five pairs from D7996 give
    // D7996 and D7998, and ten bits from M1020 stop at M1023. It is refused when not even the
    // first fits. Data register pairs step by two, but V6 and V7 step by one, and V7, with no
    // partner after it, falls back to 16 bits. T5 ignores the 32-bit wish, while HC254 is 32 bits
    // wide without it.
    const Case cases[] = {
        {"D10", "3", true, RegisterResult::kDone, {"D10", "D12", "D14"}, {3, 3, 3}},
        {"D7996", "5", true, RegisterResult::kDone, {"D7996", "D7998"}, {3, 3}},
        {"D7998", "1", true, RegisterResult::kDone, {"D7998"}, {3}},
        // The pair would need D8000, which is not a data register.
        {"D7999", "1", true, RegisterResult::kOutOfRange, {}, {}},
        {"D7999", "1", false, RegisterResult::kDone, {"D7999"}, {2}},
        {"V6", "2", true, RegisterResult::kDone, {"V6", "V7"}, {3, 2}},
        {"M1020", "10", false, RegisterResult::kDone, {"M1020", "M1021", "M1022", "M1023"}, {0, 0, 0, 0}},
        {"HC254", "4", false, RegisterResult::kDone, {"HC254", "HC255"}, {3, 3}},
        {"T5", "1", true, RegisterResult::kDone, {"T5"}, {2}},
        {"K5", "1", false, RegisterResult::kBadDevice, {}, {}},
        {"P1", "1", false, RegisterResult::kBadDevice, {}, {}},
        {"D1D2", "1", false, RegisterResult::kBadDevice, {}, {}},
        {"D99999", "1", false, RegisterResult::kOutOfRange, {}, {}},
        {"D1", "0", false, RegisterResult::kBadCount, {}, {}},
        {"D1", "49", false, RegisterResult::kBadCount, {}, {}},
        {"D1", "", false, RegisterResult::kBadCount, {}, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table. Otherwise a refused case, which expects no rows,
        // would find those of the case before it.
        engine->SetRowCount(0);
        const RegistrationOutcome outcome = Register(0, c.name, c.count, c.width32);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        // This must be fatal, since the loop below reads as many rows as the case expects.
        ASSERT_EQ(engine->GetRowCount(), c.texts.size()) << c.name;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(engine->Row(i).deviceText, c.texts[i]) << c.name;
            EXPECT_EQ(engine->Row(i).width, c.widths[i]) << c.name << " row " << i;
        }
    }
    // The literal is broken before 0 and 48 because a hex escape takes in every hex digit that
    // follows: joined up, the digits would become part of the byte before them.
    EXPECT_EQ(DeviceRegistration::Message(RegisterResult::kBadCount),
              "\xcc\xed\xbc\xd3\xd4\xaa\xbc\xfe\xb8\xf6\xca\xfd\xb1\xd8\xd0\xeb\xb4\xf3\xd3\xda"
              "0\xc7\xd2\xd4\xda"
              "48\xb8\xf6\xd2\xd4\xc4\xda\xa1\xa3"); // 添加元件个数必须大于0且在48个以内。
}

TEST_F(DeviceMonitor, TimerAndCounterRowsCarryContactCoilAndSetValue)
{
    // The set value is in the row as soon as Register returns, so the OUT lines have to be in the
    // document beforehand. K50 is a constant and gives 50; the D2 of the counter is a register and
    // gives none.
    doc.AddLine("OUT T3 K50");
    doc.AddLine("OUT C4 D2");
    Register(0, "T3");
    Register(1, "C4");
    const DeviceRow& timer = engine->Row(0);
    // One row joins two elements under the same number: the timer's word for the current value and
    // its bit for the contact.
    EXPECT_EQ(timer.elemIndex, Elem(eTw));
    EXPECT_EQ(timer.contactElem, Elem(eTb));
    EXPECT_EQ(timer.contactNumber, 3);
    ASSERT_TRUE(timer.hasSetValue);
    EXPECT_EQ(timer.setValue, 50);
    const DeviceRow& counter = engine->Row(1);
    EXPECT_EQ(counter.elemIndex, Elem(eCw));
    EXPECT_FALSE(counter.hasSetValue) << "a register operand is no set value";

    // Timer words take two bytes each, low byte first, so T3 lies at offset 6 and 0x20 0x00 reads
    // as 32. Its contact is bit 3 of the byte at 0xE0, hence 0x08.
    Fake().SetBytes(0x5000 + 6, Bytes{0x20, 0x00});
    Fake().SetBytes(0xE0 + 0, Bytes{0x08}); // T3's bit
    editor->StartMonitor();
    Pass();
    EXPECT_EQ(editor->CellText(0, 1), "32");
    EXPECT_EQ(editor->CellText(0, 2), "50");
    EXPECT_EQ(editor->CellText(0, 3), "ON");
    EXPECT_EQ(editor->CellText(0, 4), "ON");
    EXPECT_EQ(editor->CellText(1, 2), "--------");
    EXPECT_EQ(editor->CellText(1, 3), "OFF");
}

TEST_F(DeviceMonitor, CellTextsFollowWidthAndDisplay)
{
    Register(0, "D10", "1", true);                               // 32-bit pair, decimal
    Register(1, "D20", "1", false, DisplayMode::kBitPattern);    // 16-bit
    Register(2, "R16", "1", false, DisplayMode::kHex);           // byte element shown 16-bit
    Register(3, "D30", "1", true, DisplayMode::kReal);           // float
    Register(4, "D40", "1", false, DisplayMode::kText);          // two characters
    Register(5, "X5");                                           // a bit
    // Registers hold the low byte first and a pair holds the low word first: D10 is 1 and D11 is
    // 2, which gives 2 * 65536 + 1 = 131073. The byte element R16 below goes the other way round,
    // so AB CD shows as ABCD.
    Fake().SetBytes(0x1000 + 20, Bytes{0x01, 0x00, 0x02, 0x00}); // D10, D11
    Fake().SetBytes(0x1000 + 40, Bytes{0x34, 0x12});             // D20
    Fake().SetBytes(0x5420 + 0x16, Bytes{0xAB, 0xCD});           // R16, R17
    Fake().SetBytes(0x1000 + 60, Bytes{0x00, 0x00, 0xC0, 0x3F}); // D30: 1.5
    Fake().SetBytes(0x1000 + 80, Bytes{0x41, 0x07});             // D40: 'A', BEL
    Fake().SetBytes(0x0000, Bytes{0x20});                        // X5
    EXPECT_EQ(editor->CellText(0, 1), "") << "nothing shows before monitoring";
    editor->StartMonitor();
    ASSERT_TRUE(editor->IsMonitoring());
    Pass();
    EXPECT_EQ(editor->CellText(0, 0), "D10(L)");
    EXPECT_EQ(editor->CellText(0, 1), "131073") << "the next register is the high word";
    EXPECT_EQ(editor->CellText(1, 1), "00010010 00110100");
    EXPECT_EQ(editor->CellText(2, 1), "ABCD") << "the first byte is the high byte";
    EXPECT_EQ(editor->CellText(3, 1), " 1.5000");
    // The second character, 0x07, cannot be printed and shows as a dot.
    EXPECT_EQ(editor->CellText(4, 1), "A.");
    // A bit row has no value text; its state stands in the contact column. Row 6 was not
    // registered, so even its name is empty.
    EXPECT_EQ(editor->CellText(5, 1), "");
    EXPECT_EQ(editor->CellText(5, 3), "ON");
    EXPECT_EQ(editor->CellText(6, 0), "");
}

TEST_F(DeviceMonitor, FormatsOfAValue)
{
    struct Case {
        std::int32_t value;
        std::uint8_t mode;
        std::uint8_t width;
        const char* text;
    };
    // Hex keeps to the row's width: -2 gives four digits at 16 bits, and 0x1A is padded to eight
    // at 32. Text takes the high word first but the low byte first within each word, so 0x41424344
    // is split into 0x4142, "BA", and 0x4344, "DC". A real needs 32 bits and falls back to decimal
    // at 16. Mode 1 gives an empty text.
    const Case cases[] = {
        {0x1234, DisplayMode::kBitPattern, RowWidth::k16, "00010010 00110100"},
        {0x00010002, DisplayMode::kBitPattern, RowWidth::k32, "00000000 00000001 00000000 00000010"},
        {-2, DisplayMode::kHex, RowWidth::k16, "FFFE"},
        {0x1A, DisplayMode::kHex, RowWidth::k32, "0000001A"},
        {-7, DisplayMode::kDecimal, RowWidth::k16, "-7"},
        {-7, DisplayMode::kReal, RowWidth::k16, "-7"},
        {0x41424344, DisplayMode::kText, RowWidth::k32, "BADC"},
        {0x4241, DisplayMode::kText, RowWidth::k16, "AB"},
        {5, 1, RowWidth::k16, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor->FormatValue(c.value, c.mode, c.width), c.text)
            << c.value << " mode " << int(c.mode);
    }
}

TEST_F(DeviceMonitor, WidthChoiceChangesRegistersOnlyAndNotTheLastOne)
{
    Register(0, "D7998", "2");
    Register(2, "X1");
    // SetWidth and SetDisplay act on the selected rows. All three are selected here so that one
    // call meets a register with a successor, one without, and a bit.
    editor->SetSelection({0, 1, 2});
    editor->SetWidth(true);
    EXPECT_EQ(engine->Row(0).width, RowWidth::k32);
    EXPECT_EQ(engine->Row(1).width, RowWidth::k16) << "D7999 has no register after it";
    EXPECT_EQ(engine->Row(2).width, RowWidth::kBit);
    editor->SetWidth(false);
    EXPECT_EQ(engine->Row(0).width, RowWidth::k16);

    editor->SetSelection({0});
    editor->SetDisplay(DisplayMode::kHex);
    EXPECT_EQ(engine->Row(0).displayMode, DisplayMode::kHex);
    // The options describe the selected row: width 0 is the 16 bits just restored, display 2 is
    // the hex just set. With an empty selection the groups are disabled.
    const auto options = editor->OnTimer();
    EXPECT_TRUE(options.groupsEnabled);
    EXPECT_EQ(options.width, 0);
    EXPECT_EQ(options.display, 2);
    editor->SetSelection({});
    EXPECT_FALSE(editor->OnTimer().groupsEnabled);
}

TEST_F(DeviceMonitor, ChangesWhileMonitoringRebuildListOne)
{
    Register(0, "D0", "3");
    editor->StartMonitor();
    ASSERT_TRUE(editor->IsMonitoring());
    // Taken while D0 to D2 are still one unbroken range, as the base for the count after D1 is
    // deleted.
    const std::uint16_t withThree = engine->GetRequestCount(1);
    editor->SetSelection({1});
    editor->DeleteSelected();
    ASSERT_EQ(engine->GetRowCount(), 2);
    EXPECT_EQ(engine->Row(1).deviceText, "D2");
    EXPECT_TRUE(editor->IsMonitoring());
    // D0 and D2 are no longer one range: the list has one read more.
    EXPECT_EQ(engine->GetRequestCount(1), withThree + 1);
    editor->DeleteAll();
    EXPECT_EQ(engine->GetRowCount(), 0);
    EXPECT_TRUE(editor->IsMonitoring()) << "the run state is still read";
    editor->StopMonitor();
    EXPECT_FALSE(editor->IsMonitoring());
    EXPECT_EQ(engine->GetRequestCount(1), 0);
    // One close in all: rebuilding the list after each deletion kept the port open, and only the
    // stop closed it.
    EXPECT_EQ(Fake().Closes(), 1);
}

TEST_F(DeviceMonitor, RegisteringStartsMonitoringAndMovesToTheNextRow)
{
    viewUi.request = RegistrationRequest{"D5", "2"};
    editor->RegisterDevices("D");
    EXPECT_EQ(viewUi.names, std::vector<std::string>{"D"});
    EXPECT_EQ(engine->GetRowCount(), 2);
    EXPECT_EQ(editor->CurrentRow(), 2u);
    EXPECT_EQ(viewUi.selectedRow, 2u);
    EXPECT_TRUE(editor->IsMonitoring());

    // The current row is 2 by now, yet the selected row 0 wins, so M7 replaces D5 there instead of
    // being added at the end.
    editor->SetSelection({0});
    viewUi.request = RegistrationRequest{"M7", "1"};
    editor->RegisterDevices("");
    EXPECT_EQ(engine->Row(0).deviceText, "M7") << "a selected row with a device is overwritten";

    // Row 1 still holds D6, the second device of the first registration, so its element and number
    // are passed on. Row 30 is empty and opens the dialog with no element.
    editor->SetCurrentRow(1);
    editor->OpenDeviceSetting();
    editor->SetCurrentRow(30);
    editor->OpenDeviceSetting();
    ASSERT_EQ(viewUi.opened.size(), 2u);
    EXPECT_EQ(viewUi.opened[0], std::make_pair(Elem(eD), std::uint16_t{6}));
    EXPECT_EQ(viewUi.opened[1].first, kNone);
}

// What the user does leaves the keyboard in the grid, where Delete and a
// typed device name act; a pass or a stop of every list from outside
// leaves it where it is.
TEST_F(DeviceMonitor, TheUsersStepsGiveTheGridTheKeyboard)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        bool inGrid; // the keyboard afterwards
    };
    // The steps run in this order on one editor and build on each other: the first finds no
    // request and so counts as cancelled, the second starts the monitoring that the pass needs,
    // and the template loaded last is the one saved just before.
    const Step steps[] = {
        {"registration cancelled", [&] { editor->RegisterDevices("x"); }, true},
        {"registration confirmed",
         [&] {
             viewUi.request = RegistrationRequest{"D5", "2"};
             editor->RegisterDevices("D");
         },
         true},
        {"a pass", [&] { Pass(); }, false},
        {"a stop from outside", [&] { editor->StopMonitor(); }, false},
        {"the view's refresh after its stop", [&] { editor->Refresh(); }, true},
        {"start", [&] { editor->StartMonitor(); }, true},
        {"delete all", [&] { editor->DeleteAll(); }, true},
        {"save a template", [&] { editor->SaveTemplate(0); }, true},
        {"load a template", [&] { editor->LoadTemplate(0); }, true},
    };
    for (const Step& step : steps) {
        // Cleared before each step, because the form only ever sets it; a step would otherwise
        // inherit the focus of an earlier one.
        viewUi.gridHasKeyboard = false;
        step.act();
        EXPECT_EQ(viewUi.gridHasKeyboard, step.inGrid) << step.name;
    }
}

TEST_F(DeviceMonitor, StartingNeedsTheLinkAndThePort)
{
    Fake().SetOpenResult(0);
    editor->StartMonitor();
    EXPECT_EQ(viewUi.messages, std::vector<std::string>{texts::kCannotOpenPort});
    // Without a loaded link the start fails earlier and with another message than a port that will
    // not open.
    engine->UnloadLink();
    editor->StartMonitor();
    EXPECT_EQ(viewUi.messages.back(), texts::kCannotMonitor);
    EXPECT_FALSE(editor->IsMonitoring());

    // Bound without the series' address-range file: told why, nothing sent.
    Fake().SetOpenResult(1);
    // The port would open now, so the failed select is all that can stop the start.
    Fake().SetSelectResult(0);
    // Earlier starts may have left attempts on record, so the count is compared with this one and
    // not with zero.
    const std::size_t opens = Fake().Opens().size();
    engine->LoadLink();
    ASSERT_EQ(engine->GetLink()->InsSysSelect(doc.sys.GetSysCode()), model::InsSysSelectResult::kNoTopology);
    editor->StartMonitor();
    EXPECT_EQ(viewUi.messages.back(), model::texts::kNoTopology);
    EXPECT_FALSE(editor->IsMonitoring());
    EXPECT_EQ(Fake().Opens().size(), opens) << "the port was opened";
    Ticks(20);
    EXPECT_EQ(Fake().RequestCount(), 0u);
}

// However a pass of the engine falls between the cells a refresh writes,
// every cell shows the values the view read at that refresh: a timer's row
// never shows the value of one reading beside the contact of the next, nor
// one row the old reading and the next row the new one.
TEST_F(DeviceMonitor, EveryCellShowsTheValuesTheViewLastRead)
{
    doc.AddLine("OUT T3 K50");
    Register(0, "T3");
    Register(1, "D21");
    // Sets the timer, its contact and D21 together, so every value watched differs between two
    // readings and a mix of old and new shows at once.
    auto reading = [&](std::uint8_t timer, bool contact, std::uint8_t d21) {
        Fake().SetBytes(0x5000 + 6, Bytes{timer, 0x00});                                    // T3
        Fake().SetBytes(0xE0 + 0, Bytes{static_cast<std::uint8_t>(contact ? 0x08 : 0x00)}); // T3's bit
        Fake().SetBytes(0x1000 + 42, Bytes{d21, 0x00});                                     // D21
    };
    struct Case {
        const char* name;
        std::size_t row;
        std::size_t column; // the cell after which the next pass comes in
    };
    const Case cases[] = {
        {"a pass between the timer's current value and its contact", 0, 1},
        {"a pass between the first row and the second", 0, DeviceMonitorEditor::kColumns - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the old reading, since the case before left the new one in the fake.
        reading(49, false, 121);
        editor->StartMonitor();
        ASSERT_TRUE(editor->IsMonitoring());
        Pass();
        ASSERT_EQ(viewUi.shown[0][1], "49");
        ASSERT_EQ(viewUi.shown[0][3], "OFF");

        bool passed = false;
        viewUi.betweenCells = [&](std::size_t row, std::size_t column) {
            // The pass comes in once, and `passed` later proves that it did. It has to be
            // PassUnseen: Pass would refresh the view from within the refresh under way.
            if (!passed && row == c.row && column == c.column) {
                passed = true;
                reading(50, true, 122);
                PassUnseen();
            }
        };
        editor->RefreshView();
        // The hook refers to variables of this loop round, so it must be gone before the round
        // ends. It must also not disturb the refresh below.
        viewUi.betweenCells = nullptr;
        ASSERT_TRUE(passed);
        // The row is wholly the old reading, 49 with the contact OFF, although the engine has
        // already taken in 50 and ON. The 50 in the third cell is the set value from K50, not the
        // new current value.
        EXPECT_EQ(viewUi.shown[0], (std::array<std::string, DeviceMonitorEditor::kColumns>{
                                       "T3", "49", "50", "OFF", "OFF", ""}));
        EXPECT_EQ(viewUi.shown[1][1], "121");
        // The texts are asked for again here, after the pass: they must still be the old ones, so
        // a pass alone does not alter what the view has read.
        EXPECT_EQ(Mismatches(), std::vector<std::string>{});

        // The refresh of the pass that came in brings every cell to it.
        editor->RefreshView();
        EXPECT_EQ(viewUi.shown[0][1], "50");
        EXPECT_EQ(viewUi.shown[0][3], "ON");
        EXPECT_EQ(viewUi.shown[1][1], "122");
        EXPECT_EQ(Mismatches(), std::vector<std::string>{});
        editor->StopMonitor();
    }
}

TEST_F(DeviceMonitor, TheTimerWritesTheStatusTexts)
{
    Fake().SetBytes(0x0100, Bytes{0x01});            // SM0: running
    // SD10 lies at twice its number, low byte first: 0x7B is 123, which the scan time shows as
    // 12MS with the last digit dropped.
    Fake().SetBytes(0x5200 + 20, Bytes{0x7B, 0x00}); // SD10: 123
    editor->StartMonitor();
    Pass();
    EXPECT_TRUE(editor->OnTimer().monitoring);
    EXPECT_EQ(engine->GetRunStateText(), texts::kRunning);
    EXPECT_EQ(engine->GetScanTimeText(), "12MS");
    editor->StopMonitor();
    // The stop is followed by another timer call before the text is checked, as the timer is what
    // writes it, and here empties it.
    editor->OnTimer();
    EXPECT_EQ(engine->GetRunStateText(), "");
}

} // namespace
} // namespace online::testing
