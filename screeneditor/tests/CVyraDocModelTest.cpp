// Device variables of elements and of the project settings: choosing a
// variable, value limits by the range rule, and the re-checks after the
// project is bound to another device or display model.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ProjectSettingsRecord.h"
#include "screeneditor/RecordText.h"

#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

using testing::Variable;

// A document with a display and a device already bound. folder and view must be declared before
// doc, whose initializer uses both, and store is a reference into doc, so it comes last.
struct Doc {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    CScreenStore& store = doc.Store();

    explicit Doc(const std::vector<DeviceVariable>& vars = testing::Plc1Variables())
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        Bind(vars);
    }
    // Only swaps the device model. Elements and settings are left unchecked until ChangeDevice
    // runs its further steps.
    void Bind(const std::vector<DeviceVariable>& vars)
    {
        doc.DecodeDeviceRecord(testing::Device("P", vars));
        doc.FindFirstVariables();
    }
    // The current screen's element 1 replaced by a record.
    void Put(const std::string& record)
    {
        // The count has to come first: with no elements, a current element of 1 would be refused.
        store.SetElementCount(1);
        store.SetCurrentElement(1);
        store.Element(1) = record;
    }
    void ChangeDevice(const std::vector<DeviceVariable>& vars)
    {
        // The new variables must be in place before anything is checked against them, and the
        // current screen is committed before its elements are re-checked.
        Bind(vars);
        doc.UpdatePasswordLink();
        doc.CommitCurrentScreen();
        doc.UpdateElementResources();
    }
};

// Sixteen variables: three bits, then thirteen bytes B0..B12 at 100 x n.
std::vector<DeviceVariable> SixteenVariables()
{
    // The three bits come first, so a byte's index is its rank plus 3: B12 has rank 12 and index
    // 15. Rank and index thus never agree, and mixing them up shows.
    std::vector<DeviceVariable> vars = {Variable("M", 0, 0, 99), Variable("S", 0, 0, 99),
                                        Variable("T", 0, 0, 99)};
    for (int i = 0; i < 13; ++i)
        vars.push_back(Variable("B" + std::to_string(i), 1, 100 * i, 100 * i + 99, 0, 0, 1000));
    return vars;
}

// A function key on key 0 setting register variable `position` at `address`
// to `value`.
std::string Key(char position, const std::string& address, const std::string& value)
{
    // The fixed part is 24 characters long, so the position stands at column 24, the address at 25
    // to 28 and the value at 29 to 32. The tests cut their expected pieces at these columns.
    return std::string("103"
                       "0000"
                       "0000"
                       "0000"
                       "0000"
                       "0000"
                       "0") +
           position + address + value + "0010";
}

std::string DataDisplay(char position, const std::string& address, char count, char mode, char sign,
                        std::int32_t upper, std::int32_t lower)
{
    // Sixteen and two fixed characters put the position at column 18, the address at 19 and the
    // count at 23. The first upper limit starts at column 32 and the first lower one at 40, each
    // eight digits long; both are then repeated.
    return std::string("0020000000000008") + "10" + position + address + count + "50" + mode + sign + "0000" +
           Hex8(upper) + Hex8(lower) + Hex8(upper) + Hex8(lower);
}

TEST(CVyraDocModel, PositionsAreOneHexDigit)
{
    Doc d(SixteenVariables());
    // Position 'c' is 12 and 04b0 is 1200, the first address of B12.
    const std::string record = DataDisplay('c', "04b0", '1', '0', '0', 10, 0); // B12 at 1200
    d.Put(record);
    d.doc.ShowElementProperties(2);
    const VariableProperties& shown = d.view.Shown<DataDisplayProperties>().variable;
    EXPECT_EQ(shown.list, VariableListKind::kByte);
    EXPECT_EQ(shown.position, 12);
    // The shown position is the rank in the byte list, while the store keeps the index among all
    // variables: 12 + 3 = 15.
    EXPECT_EQ(d.store.CurrentVariable(), 15);
    EXPECT_EQ(shown.address, "1200");
    EXPECT_EQ(shown.names.size(), 13u);

    for (char position : {'a', 'b', 'c'}) {
        Doc e(SixteenVariables());
        // For 'a' this is 3 + 10 = 13, the index of B10.
        const int index = 3 + (position - 'a' + 10);
        // Five past the variable's start, 1005 for B10, so that falling back to the start, 1000,
        // would be noticed.
        const std::string address = EncodeHex4(static_cast<float>(100 * (index - 3) + 5));
        e.Put(DataDisplay(position, address, '1', '0', '0', 10, 0));
        e.ChangeDevice(SixteenVariables());
        EXPECT_EQ(e.store.Element(1).substr(18, 5), position + address) << position;
    }
    // A position past the new device's list falls back to 0 and its start.
    Doc f(SixteenVariables());
    // Rank 12 is valid for the first device only. After the change the record names position 0 and
    // address 5, where that variable starts.
    f.Put(DataDisplay('c', "04b0", '1', '0', '0', 10, 0));
    f.ChangeDevice(testing::Plc1Variables());
    EXPECT_EQ(f.store.Element(1).substr(18, 5), "00005");
}

TEST(CVyraDocModel, DeviceChangeRechecksElements)
{
    struct Case {
        const char* name;
        std::vector<DeviceVariable> before, after;
        std::string record;
        std::size_t column;
        std::string expected;
    };
    // R is a byte variable but read-only, so in the writable list A has rank 0 and B rank 1.
    const std::vector<DeviceVariable> roRwRw = {Variable("M", 0, 0, 9), Variable("R", 1, 0, 9, 1),
                                                Variable("A", 1, 20, 29, 0, 0, 255),
                                                Variable("B", 1, 40, 49)};
    const std::vector<DeviceVariable> fourBits = {Variable("M", 0, 0, 9), Variable("N", 0, 10, 19),
                                                  Variable("O", 0, 20, 29), Variable("P", 0, 30, 39),
                                                  Variable("D", 1, 0, 9)};
    const std::vector<DeviceVariable> oneBit = {Variable("K", 0, 50, 59), Variable("D", 1, 0, 9)};
    const std::vector<DeviceVariable> signedByte = {Variable("M", 0, 0, 9),
                                                    Variable("V", 1, 0, 9, 0, -100, 100)};
    // In the first case 0015 is 21, inside A's 20..29, so position 0 means A and the record is
    // kept. Checked against R's 0..9 it would be changed. The lamp falls back to rank 0 and K's
    // start, 50 or hex 32. Unsigned limits of a -100..100 variable run from 0 to 100 + 100 = 200.
    // The last key value, 012c or 300, is cut to A's maximum of 255, 00ff.
    const Case cases[] = {
        {"key register keeps position 0 of the writable list", roRwRw, roRwRw, Key('0', "0015", "0012"), 24,
         "000150012"},
        {"lamp rank 3 names no variable of the new device", fourBits, oneBit,
         "10400000000"
         "3"
         "001e"
         "0000"
         "0001",
         11, "00032"},
        {"unsigned limits of a -100..100 variable", signedByte, signedByte,
         DataDisplay('0', "0000", '1', '0', '0', 0x7FFF, 0), 32, Hex8(200) + Hex8(0)},
        {"signed limits in decimal mode", signedByte, signedByte,
         DataDisplay('0', "0000", '1', '0', '1', 0x7FFF, -500), 32, Hex8(100) + Hex8(-100)},
        {"key value above the register's maximum", roRwRw, roRwRw, Key('0', "0014", "012c"), 29, "00ff"},
    };
    for (const auto& c : cases) {
        // The element is placed under the old device and only then meets the new one, as with a
        // project bound to another device.
        Doc d(c.before);
        d.Put(c.record);
        d.ChangeDevice(c.after);
        EXPECT_EQ(d.store.Element(1).substr(c.column, c.expected.size()), c.expected) << c.name;
    }
}

TEST(CVyraDocModel, ResourceCountsWidenTheRange)
{
    // D: multi-select, 2 bytes per item, -32768..32767; E: multi-select,
    // 1 byte per item, -128..127.
    const std::vector<DeviceVariable> vars = {Variable("M", 0, 0, 9),
                                              Variable("D", 1, 0, 99, 0, -32768, 32767, 1, 2),
                                              Variable("E", 1, 0, 99, 0, -128, 127, 1, 1)};
    struct Case {
        const char* name;
        char position, count, sign;
        std::int32_t upper, lower;
        std::int32_t keptUpper, keptLower;
    };
    // Two 2-byte items make 32 bits, wide enough to keep 100000, while two 1-byte items make 16
    // bits, cut to -32768..32767, or to 0..65535 unsigned. A single unsigned item of -128..127
    // runs from 0 to 127 + 128 = 255.
    const Case cases[] = {
        {"one resource keeps the variable's range", '0', '1', '1', 100000, -100000, 32767, -32768},
        {"two 2-byte resources take 32 bits", '0', '2', '1', 100000, -100000, 100000, -100000},
        {"two 1-byte resources take 16 bits", '1', '2', '1', 100000, -100000, 32767, -32768},
        {"unsigned two 1-byte resources", '1', '2', '0', 100000, -5, 65535, 0},
        {"unsigned one resource of a signed variable", '1', '1', '0', 1000, -5, 255, 0},
    };
    for (const auto& c : cases) {
        Doc d(vars);
        d.Put(DataDisplay(c.position, "0000", c.count, '0', c.sign, c.upper, c.lower));
        d.ChangeDevice(vars);
        const std::string& r = d.store.Element(1);
        // The cast gives a negative limit its sign back from the eight hex digits.
        EXPECT_EQ(static_cast<std::int32_t>(HexField(r, 32, 8)), c.keptUpper) << c.name;
        EXPECT_EQ(static_cast<std::int32_t>(HexField(r, 40, 8)), c.keptLower) << c.name;
    }
}

TEST(CVyraDocModel, DeviceChangeRestartsUndoAndEmptiesTheClipboard)
{
    Doc d;
    d.doc.AddElement(2, 0, 0);
    d.doc.TakeUndoSnapshot();
    // Copies the element just added, without selecting it first.
    d.doc.CopySelected();
    d.doc.UpdateCommandStates();
    // Both commands have to be on at first, or finding them off later would prove nothing.
    ASSERT_TRUE(d.doc.Commands().IsOn(CmdState::kUndo));
    ASSERT_TRUE(d.doc.Commands().IsOn(CmdState::kPaste));
    d.ChangeDevice(testing::Plc1Variables());
    // The command states are refreshed by this call, so without it the checks below would see the
    // old ones.
    d.doc.UpdateCommandStates();
    EXPECT_FALSE(d.doc.Commands().IsOn(CmdState::kUndo));
    EXPECT_FALSE(d.doc.Commands().IsOn(CmdState::kPaste));
}

TEST(CVyraDocModel, PasswordLinkUsesTheWritableByteVariables)
{
    // The writable byte list is A at rank 0 and B at rank 1; M is a bit and R is read-only.
    const std::vector<DeviceVariable> twoCandidates = {Variable("M", 0, 0, 9), Variable("R", 1, 0, 9, 1),
                                                       Variable("A", 1, 20, 29), Variable("B", 1, 40, 49)};
    struct Case {
        const char* name;
        int rank, address;
        std::string link;
    };
    // Rank 2 falls back to rank 0 and A's start, 20 or hex 14. B's last address, 49, isn't
    // accepted and goes to its start, 40 or hex 28, while 48 is kept as hex 30. Address 3 lies
    // below A and becomes 20.
    const Case cases[] = {
        {"rank past the list", 2, 45, "00014"},
        {"address at the end", 1, 49, "10028"},
        {"address inside", 1, 48, "10030"},
        {"address below", 0, 3, "00014"},
    };
    for (const auto& c : cases) {
        Doc d(twoCandidates);
        ProjectSettingsRecord settings;
        settings.passwordLinkPosition = c.rank;
        settings.passwordLinkAddress = c.address;
        settings.screenLinkPosition = 7;
        settings.screenLinkAddress = 0x1234;
        d.store.SetProjectSettings(settings.Encode());
        d.doc.UpdatePasswordLink();
        EXPECT_EQ(d.store.ProjectSettings().substr(11, 5), c.link) << c.name;
        // The screen link follows at column 16 and must come through unchanged, even though its
        // rank of 7 is past the list.
        EXPECT_EQ(d.store.ProjectSettings().substr(16), "71234") << c.name;
    }
    // Without stored settings there is no link to correct, and none may be created.
    Doc empty(twoCandidates);
    empty.doc.UpdatePasswordLink();
    EXPECT_TRUE(empty.store.ProjectSettings().empty());
}

TEST(CVyraDocModel, PanelLimitTexts)
{
    const std::vector<DeviceVariable> vars = {Variable("M", 0, 0, 9),
                                              Variable("E", 1, 0, 99, 0, -128, 127, 1, 1),
                                              Variable("V", 1, 0, 9, 0, -100, 100)};
    struct Case {
        const char* name;
        int variable, count;
        bool engineering, signedValue;
        long lower, upper;
        const char* keptUpper;
        const char* keptLower;
    };
    // Limits are first brought into the variable's range, then a lower one above the upper takes
    // the upper's value: 50 and 20 become 20 and 20. Unsigned, V's -100..100 turns into 0..200, so
    // 500 gives 200 and -5 gives 0. In the last case both values lie below 0 and end there.
    const Case cases[] = {
        {"lower above upper becomes upper", 2, 0, false, true, 50, 20, "20", "20"},
        {"clamped into the variable's range", 2, 0, false, true, -500, 500, "100", "-100"},
        {"unsigned negative minimum shifts the range", 2, 0, true, false, -5, 500, "200", "0"},
        {"two 1-byte resources", 1, 1, false, true, -40000, 40000, "32767", "-32768"},
        {"one resource of a multi-select variable", 1, 0, false, true, -40000, 40000, "127", "-128"},
        {"upper below the range minimum", 2, 0, false, false, -9, -8, "0", "0"},
    };
    for (const auto& c : cases) {
        Doc d(vars);
        // ClampLimitTexts takes its range from the store's current variable, so this has to be set
        // before the call.
        d.store.SetCurrentVariable(c.variable);
        // count is 0 for one resource and 1 for two, not the number itself.
        d.view.switches.twoResources = c.count == 1;
        d.doc.ClampLimitTexts(c.engineering, c.signedValue, c.lower, c.upper);
        // Stops here if the view received no limits, as the lines below dereference them.
        ASSERT_TRUE(d.view.limits) << c.name;
        EXPECT_EQ(d.view.limits->engineering, c.engineering) << c.name;
        EXPECT_EQ(std::to_string(d.view.limits->upper), c.keptUpper) << c.name;
        EXPECT_EQ(std::to_string(d.view.limits->lower), c.keptLower) << c.name;
    }
}

TEST(CVyraDocModel, ChoosingVariablesAndResettingValues)
{
    Doc d;
    d.doc.AddElement(3, 0, 0);
    // The first argument is the rank in the list this element uses. Rank 1 is W, whose start of 10
    // is written as 000a in the record but shown as "10" in the view.
    d.doc.SetElementVariable(1, 3, 1); // register: W, the second writable byte variable
    EXPECT_EQ(d.store.Element(1).substr(24, 5), "1000a");
    ASSERT_TRUE(d.view.variable);
    EXPECT_EQ(d.view.variable->list, VariableListKind::kByte);
    EXPECT_EQ(d.view.variable->address, "10");
    d.doc.ResetValueFields(3);
    EXPECT_EQ(d.store.Element(1).substr(29, 4), "0000");

    d.doc.AddElement(4, 0, 0);
    // Rank 1 in the bit list is X, after M, which the record keeps as position 1 and address 0000.
    d.doc.SetElementVariable(1, 4, 0); // X: octal
    EXPECT_EQ(d.store.Element(2).substr(11, 5), "10000");
    EXPECT_EQ(d.view.variable->list, VariableListKind::kBit);
    EXPECT_EQ(d.view.variable->names, (std::vector<std::string>{"M", "X"}));
    EXPECT_EQ(d.view.variable->address, "0"); // X starts at 0

    d.doc.AddElement(2, 0, 0);
    d.doc.SetElementVariable(0, 2, 0); // R: values 3..100
    d.doc.ResetValueFields(2);
    // From column 32 to its end the record holds four limits, and all of them become the
    // variable's minimum of 3.
    EXPECT_EQ(d.store.Element(3).substr(32), Hex8(3) + Hex8(3) + Hex8(3) + Hex8(3));
    EXPECT_EQ(d.view.values, (std::vector<std::int32_t>{3, 3, 3, 3}));

    // Read-only variable: every input control is disabled.
    d.doc.UpdateDataDisplayControls();
    // All three input switches are on, so only the read-only variable can be what disables the
    // controls.
    d.view.switches = ValueSwitches{false, true, true, true};
    d.doc.UpdateDataDisplayControls();
    EXPECT_FALSE(d.view.enables.settable);
    EXPECT_FALSE(d.view.enables.password);
    EXPECT_FALSE(d.view.enables.inputLimits);
    EXPECT_FALSE(d.view.enables.scaleLimits);
    // The data display's list includes read-only variables, so R has rank 0 and D rank 1.
    d.doc.SetElementVariable(1, 2, 0); // D: writable
    struct Case {
        int settable, limits, mode;
        bool password, inputLimits, engineering;
    };
    // Each switch opens the next step: settable enables the password and limits switches, limits
    // then enables the input limits and the mode switch, and mode at last the scale limits. A
    // switch further along has no effect while an earlier one is off, as the first two cases show.
    const Case cases[] = {
        {0, 1, 1, false, false, false},
        {1, 0, 1, true, false, false},
        {1, 1, 0, true, true, false},
        {1, 1, 1, true, true, true},
    };
    for (const auto& c : cases) {
        d.view.switches = ValueSwitches{false, c.settable == 1, c.limits == 1, c.mode == 1};
        d.doc.UpdateDataDisplayControls();
        EXPECT_TRUE(d.view.enables.settable);
        EXPECT_EQ(d.view.enables.password, c.password);
        EXPECT_EQ(d.view.enables.limits, c.password);
        EXPECT_EQ(d.view.enables.mode, c.inputLimits);
        EXPECT_EQ(d.view.enables.inputLimits, c.inputLimits);
        EXPECT_EQ(d.view.enables.scaleLimits, c.engineering);
    }
}

TEST(CVyraDocModel, DisplayChangeResetsMissingKeys)
{
    Doc d;
    d.doc.AddElement(3, 0, 0);
    d.doc.AddElement(3, 0, 0);
    // Column 11 holds the key code. Codes 3 and 4 lie on either side of the edge for the four-key
    // display set below.
    d.store.Element(1).replace(11, 4, "0003");
    d.store.Element(2).replace(11, 4, "0004");
    // Starts a second screen, so the reset has to reach a screen that isn't current as well.
    d.doc.NewScreen();
    d.doc.AddElement(3, 0, 0);
    d.store.Element(1).replace(11, 4, "0005");
    // The new key count must be known before the codes are checked. Four keys leave codes 0 to 3
    // valid.
    d.doc.DecodeDisplayRecord(testing::Display("LCD1", 0, 192, 64, 4));
    d.doc.ResetInvalidKeyCodes();
    // Read from the stored screens: code 3 is kept, while 4 on the first screen and 5 on the
    // second become 0.
    EXPECT_EQ(d.store.Text(0, 1).substr(11, 4), "0003");
    EXPECT_EQ(d.store.Text(0, 2).substr(11, 4), "0000");
    EXPECT_EQ(d.store.Text(1, 1).substr(11, 4), "0000");
    EXPECT_EQ(d.view.selectedKey, 0);
}

} // namespace
} // namespace vyra
