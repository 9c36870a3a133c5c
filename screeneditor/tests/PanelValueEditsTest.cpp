// The property panel's resource, value and limit fields: what each field
// keeps of what was typed or chosen, which record columns it rewrites and
// which change flags it raises.

#include "screeneditor/PanelValueEdits.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/RecordText.h"

#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <climits>

namespace vyra {
namespace {

using testing::Variable;

// A panel showing one element of a small project: the document, the
// handlers and the fields as the panel fills them from the document.
struct Panel {
    // The order of these members matters, because they are initialised in this order: the document
    // needs the folder and the view, the store reference is taken from the document, and the
    // handlers hold on to the document. Moving `doc` above `view` or `edits` above `doc` would
    // hand over objects that are not yet built.
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    CScreenStore& store = doc.Store();
    PanelValueEdits edits{doc};
    // Filled by Show(). A test that never calls it works on default-constructed fields, as the
    // last panel of ListPositionsOutsideTheListAreRefused does.
    PanelValueFields fields;

    // Decodes one display and one device "P" carrying `vars`. The tests depend on the order of
    // `vars`: a list position written to a record counts the variables that list admits, in this
    // order.
    explicit Panel(const std::vector<DeviceVariable>& vars = testing::Plc1Variables())
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(testing::Device("P", vars));
        doc.FindFirstVariables();
    }
    // Places an element of `kind` and shows it, or replaces its record by
    // `record` first; then the change flags are cleared as after the undo
    // ring's snapshot and a save.
    void Show(int kind, const std::string& record = {})
    {
        // Adding the element comes first because it gives CurrentElement() something to point at.
        // The record is then overwritten directly in the store, past the handlers, so it can hold
        // states that a freshly placed element would not have.
        doc.AddElement(kind, 0, 0);
        if (!record.empty())
            store.Element(store.CurrentElement()) = record;
        // Must follow the overwrite: the fields are built from what the view was given here, so
        // showing the element earlier would leave them describing the record as it was placed.
        doc.ShowElementProperties(kind);
        fields = ValueFieldsOf(*view.element);
        // Placing the element counts as a change too, so the flags are cleared last. What a test
        // then finds in Pending() or Modified() comes from its own edits.
        Settle();
    }
    // Clears three separate things: the pending change through the snapshot, the modified flag
    // through the save, and the view's mark counter by hand. Tests call it between steps so that a
    // flag raised by one step is not credited to the next.
    void Settle()
    {
        doc.TakeUndoSnapshot();
        EXPECT_TRUE(testing::SaveAsUnmodified(doc, folder.folder));
        view.canvasMarks = 0;
    }
    // Refers to the live record, so it changes with the next edit. A test that compares before and
    // after has to copy the part it needs first.
    const std::string& Record() const { return store.Element(store.CurrentElement()); }
    // `at` counts from 0. As with any substr, a start beyond the end throws, and a record that is
    // too short gives fewer than `n` characters.
    std::string Columns(std::size_t at, std::size_t n) const { return Record().substr(at, n); }
    bool Pending() const { return store.ChangePending(); }
};

// A data display on variable `position` of the byte list at `address`, with
// the given count, format, signed flag and limits.
std::string DataDisplay(char position, const std::string& address, char count, char format, char sign,
                        std::int32_t upper = 0, std::int32_t lower = 0)
{
    // Columns from 0: list position 18, address 19-22, count 23, digits 24, decimals 25, format
    // 26, sign 27, settable 28, password 29, limits 30, mode 31. Then come four limits of eight
    // hex digits: input upper 32, input lower 40, engineering upper 48, engineering lower 56.
    // `upper` and `lower` fill both pairs, so a test can see when only one pair has changed.
    return std::string("10200000000") + "0" + "00" + "08" + "10" + position + address + count + "50" +
           format + sign + "0000" + Hex8(upper) + Hex8(lower) + Hex8(upper) + Hex8(lower);
}

std::string DynamicText(char position, const std::string& address)
{
    // Shares the head of the data display record, with the position in column 18 and the address
    // in 19-22, but from column 23 on it holds only 16 zeros.
    return std::string("10100000000") + "0" + "00" + "08" + "10" + position + address + std::string(16, '0');
}

// A lamp. Its position is in column 11 and its address in 12-15, followed by two four-digit groups
// at 16 and 20.
std::string Lamp(char position, const std::string& address)
{
    return std::string("10400000000") + position + address + "0000" + "0001";
}

// A bar graph; a trend graph (trend set) adds 20 samples every 5 seconds.
std::string Graph(bool trend, const std::string& width, const std::string& height, char direction,
                  char position, const std::string& address, char count, char sign, std::int32_t full = 0,
                  std::int32_t zero = 0)
{
    // Columns: width 11-14, height 15-18, direction 19, position 20, address 21-24, count 25, sign
    // 26, full scale 27-34, zero 35-42. A trend graph goes on with samples at 43-46 (hex 0014 is
    // 20) and the interval at 47-50.
    return std::string(trend ? "10600000000" : "10500000000") + width + height + direction + position +
           address + count + sign + Hex8(full) + Hex8(zero) + (trend ? "00140005" : "");
}

// A function key on display key 0.
std::string Key(char function, char coilPosition, const std::string& coilAddress, char registerPosition,
                const std::string& registerAddress, const std::string& value = "0000", char jumpTarget = '0',
                const std::string& jumpScreen = "01")
{
    // Columns: invisible 15, password 16, function 17, coil position 18, coil address 19-22, coil
    // action 23, register position 24, register address 25-28, value 29-32, jump target 33, jump
    // screen 34-35, recipe direction 36. That makes 37 characters, and coil and register keep
    // separate addresses whichever function is set.
    return std::string("10300000000") + "0000" + "0" + "0" + function + coilPosition + coilAddress + "0" +
           registerPosition + registerAddress + value + jumpTarget + jumpScreen + "0";
}

// --- Address ---------------------------------------------------------------

TEST(PanelValueEdits, AddressKeepsTheVariablesRangeInItsRadix)
{
    // Y: a writable octal coil 0..63; M: decimal coils 0..255; D: multi-select
    // registers 0..999; W: registers 10..20.
    const std::vector<DeviceVariable> vars = {
        Variable("M", 0, 0, 255), Variable("Y", 0, 0, 63, 0, 0, 0, 0, 1, 8),
        Variable("D", 1, 0, 999, 0, -32768, 32767, 1, 2), Variable("W", 1, 10, 20, 0, 0, 255)};
    struct Case {
        const char* name;
        int kind;
        std::string record;
        // `typed` goes in as the field's new text, and `kept` is what the field must hold
        // afterwards, in the variable's radix.
        std::string typed, kept;
        // kCorrected is expected whenever the field ends up with a text other than the typed one,
        // and kKept when the typed text stands.
        TypedText echo;
        std::size_t column;
        // Four hex digits whatever the radix of the field: octal 77 and decimal 63 are both 003f.
        std::string digits; // at the address column afterwards
    };
    // Position 1 of the bit list (M, Y) is Y. Its last address is 63, so octal 77 is accepted,
    // while octal 100 is 64 and falls back to 77. With D at position 0 of the byte list, two
    // resources starting at 999 would need address 1000, hence 998 (03e6).
    const std::string lampOnY = Lamp('1', "0000");
    const Case cases[] = {
        {"octal text", 4, lampOnY, "77", "77", TypedText::kKept, 12, "003f"},
        {"octal past the end", 4, lampOnY, "100", "77", TypedText::kCorrected, 12, "003f"},
        {"a digit the radix lacks brings the old text back", 4, lampOnY, "18", "0", TypedText::kCorrected, 12,
         "0000"},
        {"decimal coil", 4, Lamp('0', "0000"), "255", "255", TypedText::kKept, 12, "00ff"},
        {"empty gives the start", 1, DynamicText('1', "000a"), "", "10", TypedText::kCorrected, 19, "000a"},
        {"below the start", 1, DynamicText('1', "000c"), "5", "10", TypedText::kCorrected, 19, "000a"},
        {"one resource reaches the last address", 2, DataDisplay('0', "0000", '1', '0', '0'), "999", "999",
         TypedText::kKept, 19, "03e7"},
        {"two resources stop one before it", 2, DataDisplay('0', "0000", '2', '0', '0'), "999", "998",
         TypedText::kCorrected, 19, "03e6"},
        {"bar graph", 5, Graph(false, "0010", "0030", '0', '0', "0000", '1', '0'), "500", "500",
         TypedText::kKept, 21, "01f4"},
    };
    for (const auto& c : cases) {
        // A new panel for each row, so that no row starts from the address or the flags the
        // previous one left.
        Panel p(vars);
        p.Show(c.kind, c.record);
        EXPECT_EQ(p.edits.OnAddressChange(p.fields, c.typed), c.echo) << c.name;
        EXPECT_EQ(p.fields.address, c.kept) << c.name;
        EXPECT_EQ(p.Columns(c.column, 4), c.digits) << c.name;
        // The flags should follow the record and not the typing. Where the corrected address
        // equals the one already stored, as when an empty text gives 10 and the record holds 000a,
        // both flags must stay down.
        const bool written = c.digits != c.record.substr(c.column, 4);
        EXPECT_EQ(p.Pending(), written) << c.name;
        EXPECT_EQ(p.doc.Modified(), written) << c.name;
    }
}

TEST(PanelValueEdits, CoilAddressSixteenInBothRadixes)
{
    // Coil address hex 0010: shown as 20 on an octal variable and 16 on a
    // decimal one; typing that text writes 0010 back.
    struct Case {
        int radix;
        const char* text;
    };
    for (const Case c : {Case{8, "20"}, Case{10, "16"}}) {
        Panel p({Variable("Y", 0, 0, 63, 0, 0, 0, 0, 1, c.radix), Variable("D", 1, 0, 99)});
        p.Show(3, Key('0', '0', "0010", '0', "0000"));
        EXPECT_EQ(p.fields.address, c.text) << c.radix;
        // Moves the address away first, so that typing the original text has something to write. A
        // 7 reads the same in octal and decimal, which lets one expectation serve both rows.
        p.edits.OnAddressChange(p.fields, "7");
        EXPECT_EQ(p.Columns(19, 4), "0007") << c.radix;
        EXPECT_EQ(p.edits.OnAddressChange(p.fields, c.text), TypedText::kKept) << c.radix;
        EXPECT_EQ(p.Columns(19, 4), "0010") << c.radix;
        EXPECT_EQ(p.Columns(25, 4), "0000") << c.radix; // the register's address is another column
    }
}

TEST(PanelValueEdits, AddressOfAFunctionKeyFollowsItsFunction)
{
    // Uses the default variables, whose writable byte variables are D and W. Function '1' points
    // the address field at the register, so typing 25 is limited to W's last address 20 and lands
    // as 0014 in columns 25-28, while the coil address in 19-22 stays untouched.
    Panel p;
    // Set register on W (the second writable byte variable).
    p.Show(3, Key('1', '0', "0000", '1', "000c"));
    EXPECT_EQ(p.fields.address, "12");
    EXPECT_EQ(p.edits.OnAddressChange(p.fields, "25"), TypedText::kCorrected);
    EXPECT_EQ(p.fields.address, "20");
    EXPECT_EQ(p.Columns(25, 4), "0014");
    EXPECT_EQ(p.Columns(19, 4), "0000");
}

// --- Variable lists ----------------------------------------------------------

TEST(PanelValueEdits, ChosenVariableBringsItsStartAndMinimum)
{
    // Bit list M, N, X (read-only, octal), writable bits M, N; byte list R
    // (read-only, 5..99, values 3..100), D (-32768..32767), W (10..20,
    // 0..255), writable bytes D, W.
    std::vector<DeviceVariable> vars = testing::Plc1Variables();
    // Inserted right after M, which makes N position 1 and X position 2 of the bit list. The byte
    // lists keep their order.
    vars.insert(vars.begin() + 1, Variable("N", 0, 100, 199));
    struct Case {
        const char* name;
        int kind;
        std::string record;
        // Selects the handler: the byte list or the bit list.
        bool byteList;
        // Counts within the list that this kind of element offers. W is 2 for a data display,
        // whose list includes the read-only R, but 1 for a function key, which lists writable
        // variables only.
        int position;
        std::size_t column;
        // Five characters: one digit of position and four hex digits of the start address. "1000a"
        // is position 1, address 10.
        std::string written; // position and address columns
        std::string address;
        std::size_t valueColumn;
        // The columns holding limits or the value to write. Limits of 50 and 7 give way to the
        // minimum of the new variable, 3 for R and 0 for W. A new register also resets the key's
        // value, but a new coil leaves it at 0032.
        std::string values;
    };
    const std::string three = Hex8(3);
    const std::string zero = Hex8(0);
    const Case cases[] = {
        {"data display on R", 2, DataDisplay('1', "0064", '1', '0', '0', 50, 7), true, 0, 18, "00005", "5",
         32, three + three + three + three},
        {"data display on W", 2, DataDisplay('1', "0064", '1', '0', '0', 50, 7), true, 2, 18, "2000a", "10",
         32, zero + zero + zero + zero},
        {"bar graph on R", 5, Graph(false, "0010", "0030", '0', '1', "0064", '1', '0', 50, 7), true, 0, 20,
         "00005", "5", 27, three + three},
        {"function key register W", 3, Key('1', '0', "0000", '0', "0064", "0032"), true, 1, 24, "1000a", "10",
         29, "0000"},
        {"function key coil N", 3, Key('0', '0', "0005", '0', "0000", "0032"), false, 1, 18, "10064", "100",
         29, "0032"},
        {"lamp on X", 4, Lamp('0', "0005"), false, 2, 11, "20000", "0", 16, "00000001"},
        {"dynamic information on W", 1, DynamicText('0', "0000"), true, 2, 18, "2000a", "10", 23, "00"},
    };
    for (const auto& c : cases) {
        Panel p(vars);
        p.Show(c.kind, c.record);
        // The choice goes through exactly one of the two lists. Using the list the element does
        // not have would throw, as the lamp in ListPositionsOutsideTheListAreRefused shows.
        if (c.byteList)
            p.edits.OnByteVariable(p.fields, c.position);
        else
            p.edits.OnBitVariable(p.fields, c.position);
        EXPECT_EQ(p.Columns(c.column, 5), c.written) << c.name;
        EXPECT_EQ(p.fields.address, c.address) << c.name;
        EXPECT_EQ(p.Columns(c.valueColumn, c.values.size()), c.values) << c.name;
        EXPECT_TRUE(p.Pending()) << c.name;
        EXPECT_TRUE(p.doc.Modified()) << c.name;
    }
    // The table checks the record. This panel checks the field texts and which fields are enabled,
    // going from D to the read-only R and back.
    Panel data;
    data.Show(2, DataDisplay('1', "0064", '1', '0', '0', 50, 7));
    data.edits.OnByteVariable(data.fields, 0);
    EXPECT_EQ(data.fields.inputUpper, "3");
    EXPECT_EQ(data.fields.engineeringLower, "3");
    EXPECT_FALSE(data.fields.enables.settable); // R is read-only
    EXPECT_FALSE(data.fields.countEnabled);
    // Choosing D again must undo what R disabled, so the enabled state is worked out anew from
    // each chosen variable.
    data.edits.OnByteVariable(data.fields, 1);
    EXPECT_TRUE(data.fields.enables.settable);
    EXPECT_TRUE(data.fields.countEnabled);
    EXPECT_EQ(data.fields.inputUpper, "0"); // D's minimum is negative
}

TEST(PanelValueEdits, TheSameVariableAgainKeepsTheAddressOnceTheSnapshotIsTaken)
{
    // Position 1 of the byte list is D, which starts at 0, so an address of 50 (hex 0032) shows
    // whether the start was applied again.
    Panel p;
    p.Show(2, DataDisplay('1', "0000", '1', '0', '0'));
    p.edits.OnAddressChange(p.fields, "50");
    // Chosen again while the address change awaits its snapshot: the
    // variable is taken anew, from its start.
    p.edits.OnByteVariable(p.fields, 1);
    EXPECT_EQ(p.Columns(19, 4), "0000");
    EXPECT_EQ(p.fields.address, "0");

    p.edits.OnAddressChange(p.fields, "50");
    // Taking the snapshot clears the pending change, and that is what turns the same choice below
    // into one that does nothing: no write and no flags.
    p.Settle();
    p.edits.OnByteVariable(p.fields, 1);
    EXPECT_EQ(p.Columns(19, 4), "0032");
    EXPECT_EQ(p.fields.address, "50");
    EXPECT_FALSE(p.Pending());
    EXPECT_FALSE(p.doc.Modified());
}

TEST(PanelValueEdits, ListPositionsOutsideTheListAreRefused)
{
    Panel p;
    p.Show(3);
    // With two entries the valid positions are 0 and 1, so 2 is the first one outside.
    EXPECT_THROW(p.edits.OnByteVariable(p.fields, 2), std::out_of_range); // two writable byte variables
    EXPECT_THROW(p.edits.OnBitVariable(p.fields, -1), std::out_of_range);
    Panel lamp;
    lamp.Show(4);
    // A lamp has no byte list, which is a different error from a wrong position. Since
    // std::out_of_range derives from std::logic_error, this check would accept either of them.
    EXPECT_THROW(lamp.edits.OnByteVariable(lamp.fields, 0), std::logic_error);
    Panel empty;
    // No element has been shown on this panel, so there is no record to edit and the handler must
    // refuse.
    EXPECT_THROW(empty.edits.OnAddressChange(empty.fields, "1"), std::logic_error);
}

// --- Count --------------------------------------------------------------------

TEST(PanelValueEdits, CountAtTheLastAddressStepsBack)
{
    struct Case {
        const char* name;
        int kind;
        std::string record;
        // The choice is an index from 0 and the record holds a count from 1, so choice 1 is stored
        // as '2'.
        int choice;
        std::size_t addressColumn, countColumn;
        std::string address;
        char count;
    };
    // Hex 03e7 is 999, the last address of D. Two resources from there would run to 1000, so the
    // address goes back to 998 (03e6). The second data display row shows that the step back does
    // not depend on the choice: picking one resource lands on 998 as well.
    const std::string barAtEnd = Graph(false, "0010", "0030", '0', '1', "03e7", '1', '0');
    const Case cases[] = {
        {"data display, two", 2, DataDisplay('1', "03e7", '1', '0', '0'), 1, 19, 23, "03e6", '2'},
        {"data display, one again", 2, DataDisplay('1', "03e7", '1', '0', '0'), 0, 19, 23, "03e6", '1'},
        {"inside the range", 2, DataDisplay('1', "0064", '1', '0', '0'), 1, 19, 23, "0064", '2'},
        {"bar graph, two", 5, barAtEnd, 1, 21, 25, "03e6", '2'},
    };
    for (const auto& c : cases) {
        Panel p;
        p.Show(c.kind, c.record);
        p.edits.OnCount(p.fields, c.choice);
        EXPECT_EQ(p.Columns(c.addressColumn, 4), c.address) << c.name;
        EXPECT_EQ(p.Record()[c.countColumn], c.count) << c.name;
        EXPECT_EQ(p.fields.count, c.choice) << c.name;
        // Compares the whole record, so a row counts as written whether the address, the count or
        // both have changed.
        const bool written = p.Record() != c.record;
        EXPECT_EQ(p.Pending(), written) << c.name;
    }
    Panel p;
    p.Show(2, DataDisplay('1', "03e7", '1', '0', '0'));
    p.edits.OnCount(p.fields, 1);
    // The address text must follow the corrected address, or the panel would still show 999.
    EXPECT_EQ(p.fields.address, "998");
    EXPECT_THROW(p.edits.OnCount(p.fields, 2), std::out_of_range);
}

TEST(PanelValueEdits, CountWidensOrNarrowsTheLimits)
{
    // E: multi-select, one byte per resource, 0..1000.
    const std::vector<DeviceVariable> vars = {Variable("M", 0, 0, 9),
                                              Variable("E", 1, 0, 99, 0, 0, 1000, 1, 1)};
    struct Case {
        const char* name;
        char sign;
        int choice;
        // What the typed 70000 and -70000 must be cut down to. Two resources of one byte make 16
        // bits: 0 to 65535 unsigned, or -32768 to 32767 signed. With one resource the variable's
        // own 0 to 1000 applies.
        std::int32_t upper, lower;
    };
    const Case cases[] = {
        {"unsigned count 2: 16 bits", '0', 1, 65535, 0},
        {"signed count 2: 16 bits", '1', 1, 32767, -32768},
        {"count 1: the variable's own range", '0', 0, 1000, 0},
    };
    for (const auto& c : cases) {
        Panel p(vars);
        // Starts from the other count, so that OnCount() really makes a change in each row.
        p.Show(2, DataDisplay('0', "0000", c.choice == 1 ? '1' : '2', '0', c.sign));
        // Only the texts are set and the record still holds zeros. The expected limits can
        // therefore come only from OnCount() reading the texts again and clamping them.
        p.fields.inputUpper = "70000";
        p.fields.inputLower = "-70000";
        p.fields.engineeringUpper = "70000";
        p.fields.engineeringLower = "-70000";
        p.edits.OnCount(p.fields, c.choice);
        EXPECT_EQ(p.fields.inputUpper, std::to_string(c.upper)) << c.name;
        EXPECT_EQ(p.fields.inputLower, std::to_string(c.lower)) << c.name;
        EXPECT_EQ(p.Columns(32, 32), Hex8(c.upper) + Hex8(c.lower) + Hex8(c.upper) + Hex8(c.lower)) << c.name;
    }
}

// --- Limits ---------------------------------------------------------------------

TEST(PanelValueEdits, LimitTextsSaturateInsteadOfWrapping)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // A missing number counts as 0, both for an empty text and for a lone sign. Reading stops at a
    // sign that follows digits, so "5-3" is 5, and a second leading sign leaves no digits to read,
    // so "--5" is 0.
    const Case cases[] = {
        {"", 0},
        {"-", 0},
        {"12", 12},
        {"-12", -12},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"4294967295", INT32_MAX}, // wraps to -1 in 32 bits
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-4294967297", INT32_MIN}, // wraps to -1 in 32 bits
        {"99999999999999999999999999", INT32_MAX},
        {"5-3", 5},
        {"--5", 0},
    };
    // The reader is called without an object, so no panel or document is needed here.
    for (const auto& c : cases)
        EXPECT_EQ(PanelValueEdits::ReadLimitText(c.text), c.value) << c.text;
}

TEST(PanelValueEdits, LimitPairsAreClampedIntoTheVariablesRange)
{
    // D: -32768..32767, multi-select, 2 bytes per resource.
    struct Case {
        const char* name;
        bool engineering;
        char format, sign, count;
        const char* upper;
        const char* lower;
        // The upper limit is clamped first and the lower is then held at or below it: 10 and 20
        // become 10 and 10. An unsigned pair runs from 0 to the width of the range, so D gives
        // 32767 + 32768 = 65535. Two resources of two bytes fill 32 bits, and there even the
        // unsigned upper limit stops at INT32_MAX, the most the field can hold.
        std::int32_t keptUpper, keptLower;
    };
    const Case cases[] = {
        {"signed decimal", false, '0', '1', '1', "40000", "-40000", 32767, -32768},
        {"unsigned takes the span from 0", false, '0', '0', '1', "70000", "-5", 65535, 0},
        {"HEX/BCD is unsigned even when signed", false, '1', '1', '1', "70000", "-5", 65535, 0},
        {"engineering follows the signed box alone", true, '1', '1', '1', "40000", "-40000", 32767, -32768},
        {"engineering unsigned", true, '0', '0', '1', "-3", "-9", 0, 0},
        {"lower above upper becomes the upper", false, '0', '1', '1', "10", "20", 10, 10},
        {"two 2-byte resources: 32 bits", false, '0', '1', '2', "4294967295", "-4294967297", INT32_MAX,
         INT32_MIN},
        {"two 2-byte resources unsigned", false, '0', '0', '2', "99999999999", "-1", INT32_MAX, 0},
    };
    for (const auto& c : cases) {
        Panel p;
        p.Show(2, DataDisplay('1', "0000", c.count, c.format, c.sign));
        const std::size_t base = c.engineering ? 48 : 32;
        // A copy taken before the edit. Leaving one pair must not disturb the other, which starts
        // 16 columns away.
        const std::string other = p.Record().substr(c.engineering ? 32 : 48, 16);
        std::string& upper = c.engineering ? p.fields.engineeringUpper : p.fields.inputUpper;
        std::string& lower = c.engineering ? p.fields.engineeringLower : p.fields.inputLower;
        upper = c.upper;
        lower = c.lower;
        // The handler takes this by reference. A value other than 0 means an edit is waiting, and
        // a commit sets it back to 0.
        int pendingEdit = c.engineering ? 8 : 6;
        const bool committed = c.engineering ? p.edits.OnEngineeringLimitsKillFocus(p.fields, pendingEdit)
                                             : p.edits.OnInputLimitsKillFocus(p.fields, pendingEdit);
        EXPECT_TRUE(committed) << c.name;
        EXPECT_EQ(pendingEdit, 0) << c.name;
        EXPECT_EQ(upper, std::to_string(c.keptUpper)) << c.name;
        EXPECT_EQ(lower, std::to_string(c.keptLower)) << c.name;
        EXPECT_EQ(p.Columns(base, 16), Hex8(c.keptUpper) + Hex8(c.keptLower)) << c.name;
        EXPECT_EQ(p.Record().substr(c.engineering ? 32 : 48, 16), other) << c.name;
        // The record starts with zeros in both pairs. A row whose limits are clamped to 0 and 0,
        // such as the unsigned engineering one, is still committed but writes nothing and raises
        // no flag.
        const bool written = c.keptUpper != 0 || c.keptLower != 0;
        EXPECT_EQ(p.Pending(), written) << c.name;
        EXPECT_EQ(p.doc.Modified(), written) << c.name;
    }
}

TEST(PanelValueEdits, GraphScaleValuesUseTheirOwnColumnsAndSign)
{
    // W: 0..255; V: -100..100.
    const std::vector<DeviceVariable> vars = {Variable("M", 0, 0, 9), Variable("W", 1, 0, 20, 0, 0, 255),
                                              Variable("V", 1, 0, 9, 0, -100, 100)};
    struct Case {
        const char* name;
        int kind;
        char position, sign;
        std::int32_t upper, lower;
    };
    // W is position 0 and V position 1. Typing 1000 and -1000 exceeds both ranges, so each row
    // shows its bounds: for V that is 100 and -100 when signed, and 0 to 100 + 100 = 200 when
    // unsigned.
    const Case cases[] = {
        {"bar graph, unsigned", 5, '0', '0', 255, 0},
        {"trend graph, signed", 6, '1', '1', 100, -100},
        {"trend graph, unsigned span", 6, '1', '0', 200, 0},
    };
    for (const auto& c : cases) {
        Panel p(vars);
        p.Show(c.kind, Graph(c.kind == 6, "0060", "0030", '0', c.position, "0000", '1', c.sign));
        p.fields.inputUpper = "1000";
        p.fields.inputLower = "-1000";
        int pendingEdit = 5;
        p.edits.OnInputLimitsKillFocus(p.fields, pendingEdit);
        // The upper value stands in 27-34 and the lower in 35-42, at the same place for bar and
        // trend graphs, whereas a data display has its input pair at 32.
        EXPECT_EQ(p.Columns(27, 16), Hex8(c.upper) + Hex8(c.lower)) << c.name;
        EXPECT_EQ(p.fields.inputLower, std::to_string(c.lower)) << c.name;
    }
}

TEST(PanelValueEdits, LimitFieldsTakeOnlySignsAndDigits)
{
    Panel p;
    p.Show(2, DataDisplay('1', "0000", '1', '0', '1', 10, 0));
    struct Case {
        LimitField field;
        const char* typed;
        TypedText echo;
        // Points to the text member that belongs to `field`, so that one loop can check four
        // different fields.
        std::string PanelValueFields::*text;
        const char* kept;
    };
    // The rows share one panel and build on each other: "-12a" goes back to "-120" because the row
    // before it was accepted. Signs are accepted anywhere while typing, so "--7" stays as it is,
    // and only the later reading gives it a value.
    const Case cases[] = {
        {LimitField::kInputUpper, "-120", TypedText::kKept, &PanelValueFields::inputUpper, "-120"},
        {LimitField::kInputUpper, "-12a", TypedText::kCorrected, &PanelValueFields::inputUpper, "-120"},
        {LimitField::kInputLower, "1 2", TypedText::kCorrected, &PanelValueFields::inputLower, "0"},
        {LimitField::kEngineeringLower, "--7", TypedText::kKept, &PanelValueFields::engineeringLower, "--7"},
        {LimitField::kEngineeringUpper, "1e5", TypedText::kCorrected, &PanelValueFields::engineeringUpper,
         "10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.edits.OnLimitChange(p.fields, c.field, c.typed), c.echo) << c.typed;
        EXPECT_EQ(p.fields.*c.text, c.kept) << c.typed;
    }
    // Typing writes nothing; leaving the field does, once.
    EXPECT_EQ(p.Columns(32, 8), Hex8(10));
    EXPECT_FALSE(p.Pending());
    // With no edit waiting, leaving the field must not write, even though its text already differs
    // from the record.
    int pendingEdit = 0;
    EXPECT_FALSE(p.edits.OnInputLimitsKillFocus(p.fields, pendingEdit));
    EXPECT_EQ(p.Columns(32, 8), Hex8(10));
    pendingEdit = 6;
    // Now the typed -120 reaches the record. It stays negative because the record is signed and D
    // reaches down to -32768.
    EXPECT_TRUE(p.edits.OnInputLimitsKillFocus(p.fields, pendingEdit));
    EXPECT_EQ(p.Columns(32, 8), Hex8(-120));
}

// --- Number format, digits, switches ----------------------------------------------

TEST(PanelValueEdits, NumberFormatReappliesTheLimits)
{
    Panel p;
    p.Show(2, DataDisplay('1', "0000", '1', '0', '1', 100, -100));
    ASSERT_TRUE(p.fields.signedEnabled);
    // Format 1 is HEX/BCD, which makes the input pair unsigned, so its lower limit goes from -100
    // to 0. The sign box itself is only disabled.
    p.edits.OnNumberFormat(p.fields, 1);
    EXPECT_EQ(p.Record()[26], '1');
    EXPECT_FALSE(p.fields.signedEnabled);
    // The input pair lost its sign; the engineering pair keeps it.
    EXPECT_EQ(p.Columns(32, 32), Hex8(100) + Hex8(0) + Hex8(100) + Hex8(-100));
    EXPECT_EQ(p.fields.inputLower, "0");
    EXPECT_TRUE(p.Pending());
    EXPECT_EQ(p.view.canvasMarks, 1);

    // The format the field already has: nothing.
    p.Settle();
    p.edits.OnNumberFormat(p.fields, 1);
    EXPECT_FALSE(p.Pending());
    EXPECT_EQ(p.view.canvasMarks, 0);
    // Going back to decimal makes the sign box available again.
    p.edits.OnNumberFormat(p.fields, 0);
    EXPECT_EQ(p.Record()[26], '0');
    EXPECT_TRUE(p.fields.signedEnabled);
}

TEST(PanelValueEdits, SignedBoxRewritesTheSignColumnAndLimits)
{
    struct Case {
        const char* name;
        int kind;
        std::string record;
        std::size_t signColumn;
        std::string limits; // input pair afterwards
        // Expected number of canvas marks: the sign of a data display marks the canvas for
        // redrawing, while that of a bar graph changes the record only.
        int canvasMarks;
    };
    const std::vector<DeviceVariable> vars = {Variable("M", 0, 0, 9), Variable("V", 1, 0, 9, 0, -100, 100)};
    const Case cases[] = {
        {"data display", 2, DataDisplay('0', "0000", '1', '0', '1', 100, -100), 27, Hex8(100) + Hex8(0), 1},
        {"bar graph", 5, Graph(false, "0010", "0030", '0', '0', "0000", '1', '1', 100, -100), 26,
         Hex8(100) + Hex8(0), 0},
    };
    for (const auto& c : cases) {
        Panel p(vars);
        p.Show(c.kind, c.record);
        // Makes sure that clearing the box is a real change. An ASSERT that fails ends the whole
        // test, so the later rows would not run.
        ASSERT_TRUE(p.fields.signedValue) << c.name;
        p.edits.OnSigned(p.fields, false);
        EXPECT_EQ(p.Record()[c.signColumn], '0') << c.name;
        // V without a sign runs from 0 to 200, so the upper limit of 100 stays and -100 becomes 0.
        EXPECT_EQ(p.Columns(c.kind == 2 ? 32 : 27, 16), c.limits) << c.name;
        EXPECT_EQ(p.view.canvasMarks, c.canvasMarks) << c.name;
        EXPECT_TRUE(p.Pending()) << c.name;
    }
}

TEST(PanelValueEdits, DigitsAndDecimalsStayConsistent)
{
    Panel p;
    p.Show(2);
    struct Step {
        bool digits;
        const char* typed;
        const char* keptDigits;
        const char* keptDecimals;
        char columnDigits, columnDecimals;
    };
    // The steps run in order on one panel. Digits stay within 1 to 8 and decimals within 0 and the
    // current digits. Lowering the digits pulls the decimals down with them, but raising the
    // digits again leaves the decimals where they are: after 3 and then 9, the panel has 8 and 3.
    const Step steps[] = {
        {false, "5", "5", "5", '5', '5'}, {false, "6", "5", "5", '5', '5'}, // at most the digits
        {true, "3", "3", "3", '3', '3'},                                    // decimals follow the digits down
        {true, "9", "8", "3", '8', '3'},  {true, "", "1", "1", '1', '1'},
        {true, "x", "1", "1", '1', '1'},  {false, "", "1", "0", '1', '0'},
    };
    for (const auto& s : steps) {
        if (s.digits)
            p.edits.OnDigitsChange(p.fields, s.typed);
        else
            p.edits.OnDecimalsChange(p.fields, s.typed);
        EXPECT_EQ(p.fields.digits, s.keptDigits) << s.typed;
        EXPECT_EQ(p.fields.decimals, s.keptDecimals) << s.typed;
        // Checked beside the texts because one edit may have to rewrite both columns.
        EXPECT_EQ(p.Record()[24], s.columnDigits) << s.typed;
        EXPECT_EQ(p.Record()[25], s.columnDecimals) << s.typed;
    }
    EXPECT_GT(p.view.canvasMarks, 0);
}

TEST(PanelValueEdits, SwitchesEnableTheFieldsThatDependOnThem)
{
    struct Step {
        const char* name;
        int which; // 0 settable, 1 limits, 2 mode, 3 password
        int value;
        std::size_t column;
        char digit;
        // The state after the step. The switches form a chain: settable opens password and limits,
        // limits opens the mode and the input limits, and engineering mode opens the scale limits.
        // Turning settable off closes them together.
        DataDisplayEnables enables;
    };
    // The order matters, since each row starts from the switches the earlier ones left.
    const Step steps[] = {
        {"settable", 0, 1, 28, '1', {true, true, true, false, false, false}},
        {"limits", 1, 1, 30, '1', {true, true, true, true, true, false}},
        {"engineering mode", 2, 1, 31, '1', {true, true, true, true, true, true}},
        {"password", 3, 1, 29, '1', {true, true, true, true, true, true}},
        {"another mode entry is raw data", 2, 2, 31, '0', {true, true, true, true, true, false}},
        {"not settable", 0, 0, 28, '0', {true, false, false, false, false, false}},
    };
    Panel p;
    p.Show(2, DataDisplay('1', "0000", '1', '0', '0'));
    for (const auto& s : steps) {
        // Clears the flags before the step, so that Pending() below speaks for this step alone.
        p.Settle();
        switch (s.which) {
        case 0:
            p.edits.OnSettable(p.fields, s.value == 1);
            break;
        case 1:
            p.edits.OnLimits(p.fields, s.value == 1);
            break;
        case 2:
            p.edits.OnMode(p.fields, s.value);
            break;
        default:
            p.edits.OnPassword(p.fields, s.value == 1);
            break;
        }
        EXPECT_EQ(p.Record()[s.column], s.digit) << s.name;
        EXPECT_TRUE(p.Pending()) << s.name;
        // The password switch opens no other field, so its column and the pending flag are enough.
        if (s.which == 3)
            continue;
        const DataDisplayEnables& e = p.fields.enables;
        EXPECT_EQ(e.password, s.enables.password) << s.name;
        EXPECT_EQ(e.limits, s.enables.limits) << s.name;
        EXPECT_EQ(e.mode, s.enables.mode) << s.name;
        EXPECT_EQ(e.inputLimits, s.enables.inputLimits) << s.name;
        EXPECT_EQ(e.scaleLimits, s.enables.scaleLimits) << s.name;
    }
    // The mode the record holds already: nothing.
    p.Settle();
    // The last mode step left '0' in column 31, so choosing 0 is no change.
    p.edits.OnMode(p.fields, 0);
    EXPECT_FALSE(p.Pending());
}

// --- Graphs ---------------------------------------------------------------------

TEST(PanelValueEdits, TurningABarSwapsItsSize)
{
    struct Case {
        int from, to;
        std::string size; // columns 11-18 afterwards, from 16 x 48
        bool swapped;
    };
    // Directions 0 and 1 share one axis, 2 and 3 the other. Only a change of axis swaps the size:
    // 0 to 2 turns 16 x 48 (0010, 0030) into 48 x 16 (0030, 0010), while 0 to 1 keeps it.
    const Case cases[] = {
        {0, 2, "00300010", true},  {0, 1, "00100030", false}, {3, 1, "00300010", true},
        {2, 3, "00100030", false}, {1, 1, "00100030", false},
    };
    for (const auto& c : cases) {
        Panel p;
        p.Show(5, Graph(false, "0010", "0030", static_cast<char>('0' + c.from), '0', "0000", '1', '0'));
        // The size texts are set to match the record, so that the swap can be seen in the fields
        // as well as in the columns.
        p.fields.width = "16";
        p.fields.height = "48";
        p.edits.OnDirection(p.fields, c.to);
        EXPECT_EQ(p.Columns(11, 8), c.size) << c.from << c.to;
        EXPECT_EQ(p.Record()[19], static_cast<char>('0' + c.to)) << c.from << c.to;
        EXPECT_EQ(p.fields.width, c.swapped ? "48" : "16") << c.from << c.to;
        // Choosing the direction the bar already has, as in the last row, must neither raise the
        // flag nor mark the canvas.
        EXPECT_EQ(p.Pending(), c.from != c.to) << c.from << c.to;
        EXPECT_EQ(p.view.canvasMarks, c.from != c.to ? 1 : 0) << c.from << c.to;
    }
    Panel trend;
    trend.Show(6);
    // Only a bar can be turned. A trend graph refuses the call, although its record has a digit in
    // the direction column too.
    EXPECT_THROW(trend.edits.OnDirection(trend.fields, 2), std::logic_error);
}

TEST(PanelValueEdits, TrendSamplingStaysInsideItsBounds)
{
    struct Case {
        const char* name;
        const char* width; // columns 11-14
        // Selects the field typed into: the samples in columns 43-46, or the interval in 47-50.
        bool samples;
        const char* typed;
        const char* kept;
        std::size_t column;
        const char* digits;
    };
    // The helper starts each graph with 20 samples and an interval of 5, and no row ends on the
    // value it began with, so each must raise the flag. The limit on samples depends on the
    // graph's width, but the interval has a fixed upper bound of 9999 (270f).
    const Case cases[] = {
        {"a 10-dot graph shows at most 8 samples", "000a", true, "20", "8", 43, "0008"},
        {"inside", "0060", true, "50", "50", 43, "0032"},
        {"empty gives 1", "0060", true, "", "1", 43, "0001"},
        {"interval at most 9999", "0060", false, "10000", "9999", 47, "270f"},
        {"interval", "0060", false, "12", "12", 47, "000c"},
    };
    for (const auto& c : cases) {
        Panel p;
        p.Show(6, Graph(true, c.width, "0030", '0', '0', "0000", '1', '0'));
        if (c.samples)
            p.edits.OnSamplesChange(p.fields, c.typed);
        else
            p.edits.OnIntervalChange(p.fields, c.typed);
        EXPECT_EQ(c.samples ? p.fields.samples : p.fields.interval, c.kept) << c.name;
        EXPECT_EQ(p.Columns(c.column, 4), c.digits) << c.name;
        EXPECT_TRUE(p.Pending()) << c.name;
    }
}

// --- Function key -----------------------------------------------------------------

TEST(PanelValueEdits, ValueToWriteSpansTheVariable)
{
    struct Case {
        const char* name;
        std::int32_t minimum, maximum;
        const char* typed;
        const char* kept;
        const char* digits;
    };
    // A variable with a negative minimum accepts 0 up to the width of its range: -100 to 100 gives
    // 0 to 200, so 250 becomes 200 (00c8). Otherwise its own minimum holds, and 2 becomes 5. Four
    // hex columns cannot hold more than 65535, whatever the maximum.
    const Case cases[] = {
        {"a negative minimum counts from 0", -100, 100, "250", "200", "00c8"},
        {"inside", -100, 100, "150", "150", "0096"},
        {"below the minimum", 5, 50, "2", "5", "0005"},
        {"four digits at most", 0, 100000, "70000", "65535", "ffff"},
    };
    for (const auto& c : cases) {
        Panel p({Variable("M", 0, 0, 9), Variable("V", 1, 0, 9, 0, c.minimum, c.maximum)});
        // Function '1' sets a register, here V at position 0 of the writable byte variables.
        p.Show(3, Key('1', '0', "0000", '0', "0000"));
        p.edits.OnValueChange(p.fields, c.typed);
        EXPECT_EQ(p.fields.value, c.kept) << c.name;
        EXPECT_EQ(p.Columns(29, 4), c.digits) << c.name;
    }
}

TEST(PanelValueEdits, KeyActionsWriteTheirColumnOnce)
{
    Panel p;
    p.Show(3);
    struct Step {
        const char* name;
        int which; // 0 coil action, 1 recipe, 2 jump target
        int value;
        std::size_t column;
        char digit;
        // False where the record already holds the digit. The second step depends on the first for
        // this, and the last one is written only because the step before it chose the alarm
        // screen.
        bool written;
    };
    const Step steps[] = {
        {"momentary ON", 0, 3, 23, '3', true},    {"the same action again", 0, 3, 23, '3', false},
        {"recipe download", 1, 1, 36, '1', true}, {"alarm screen", 2, 1, 33, '1', true},
        {"a screen", 2, 0, 33, '0', true},
    };
    for (const auto& s : steps) {
        p.Settle();
        if (s.which == 0)
            p.edits.OnCoilAction(p.fields, s.value);
        else if (s.which == 1)
            p.edits.OnRecipeDirection(p.fields, s.value);
        else
            p.edits.OnJumpTarget(p.fields, s.value);
        EXPECT_EQ(p.Record()[s.column], s.digit) << s.name;
        EXPECT_EQ(p.Pending(), s.written) << s.name;
        // A screen number makes sense only when the target is a screen (0), so the field is closed
        // for the alarm screen.
        if (s.which == 2) {
            EXPECT_EQ(p.fields.jumpScreenEnabled, s.value == 0) << s.name;
        }
    }
    p.Settle();
    // Two hex columns hold the screen number, so 300 is cut to 255 (ff), and the 7 below is padded
    // to 07.
    EXPECT_EQ(p.edits.OnJumpScreenChange(p.fields, "300"), TypedText::kCorrected);
    EXPECT_EQ(p.fields.jumpScreen, "255");
    EXPECT_EQ(p.Columns(34, 2), "ff");
    p.edits.OnJumpScreenChange(p.fields, "7");
    EXPECT_EQ(p.Columns(34, 2), "07");
    p.edits.OnInvisible(p.fields, true);
    EXPECT_EQ(p.Record()[15], '1');
    EXPECT_GT(p.view.canvasMarks, 0);
    // The same handler serves the data display, where the password digit is in column 29. For a
    // key it is in column 16.
    p.edits.OnPassword(p.fields, true);
    EXPECT_EQ(p.Record()[16], '1');
    // The edits replace digits in place. A record that grew or shrank would shift the columns
    // behind the edit.
    EXPECT_EQ(p.Record().size(), 37u);
}

TEST(PanelValueEdits, FieldsFromTheShownProperties)
{
    Panel p;
    // Sets the sign digit together with HEX/BCD format: the sign box must come up disabled, while
    // the negative engineering limit is still shown with its sign. Count '2' becomes choice 1, and
    // hex 0064 becomes the text "100".
    p.Show(2, DataDisplay('1', "0064", '2', '1', '1', 300, -20));
    EXPECT_EQ(p.fields.byteVariable, 1);
    EXPECT_EQ(p.fields.address, "100");
    EXPECT_EQ(p.fields.count, 1);
    EXPECT_TRUE(p.fields.countEnabled);
    EXPECT_EQ(p.fields.format, 1);
    EXPECT_FALSE(p.fields.signedEnabled);
    EXPECT_EQ(p.fields.inputUpper, "300");
    EXPECT_EQ(p.fields.engineeringLower, "-20");

    Panel key;
    key.Show(3, Key('2', '0', "0000", '0', "0000", "0000", '1', "0a"));
    EXPECT_EQ(key.fields.jumpTarget, 1);
    // The jump goes to the alarm screen, so the screen field is closed, yet its stored number 0a
    // is still shown, as 10.
    EXPECT_FALSE(key.fields.jumpScreenEnabled);
    EXPECT_EQ(key.fields.jumpScreen, "10");
}

} // namespace
} // namespace vyra
