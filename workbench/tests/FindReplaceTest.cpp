// The find and replace dialogs without their windows, on a real document:
// the symbols' candidates, each direction's range and end, positioning
// before replacing, the pair checks with their focus, and replace-all runs
// (counts, step ranges, connection forms and comments kept, the capacity,
// devices named like others, operands that outgrow their cells).

#include "workbench/EditTexts.h"
#include "workbench/FoundLineHost.h"
#include "workbench/InsFind.h"
#include "workbench/InsReplace.h"
#include "workbench/InsSymbols.h"
#include "workbench/OpFind.h"
#include "workbench/OpReplace.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::EditorRig;

// Drives the find and replace objects by calling the methods their dialog buttons would call, on a
// project document built by the rig. Each test constructs one with a cursor line, passes it a
// Controls value as the dialog fields would hold it, and checks the lines shown in the view, the
// messages kept by the host and the program text afterwards. These objects keep their search
// position between presses, so the order of the calls is part of each test. The host answers yes
// to its questions, so a replace-all is not stopped at its confirmation.
class RecordingFoundLine : public FoundLineHost {
public:
    // Keeps the lines in the order they were shown, repeats included. Finders created in one test
    // share this list, so a check reads back() or clears the list first.
    std::vector<int> lines;
    void ShowFoundLine(int line) override { lines.push_back(line); }
};

const std::vector<std::string> kProgram{
    "LD X1",       // 0
    "AND M1",      // 1
    "OR SM1",      // 2
    "OUT M1",      // 3
    "MOV D1 D10",  // 4
    "MOV SD1 D1",  // 5
    "MOV K4M1 D2", // 6
    "DMOV K5 D20", // 7
    "LD X10",      // 8
    "ORI X1",      // 9
    "OUT Y1",      // 10
    "LD X1",       // 11
    "MOV D1 D1",   // 12
};

class FindReplaceTest : public ::testing::Test {
protected:
    // The default argument gives the plain tests kProgram, while a derived fixture can pass a
    // program of its own.
    explicit FindReplaceTest(const std::vector<std::string>& program = kProgram) : rig(program)
    {
        // Cleared after the rig has filled the program, so Modified() reports only what the test
        // itself changed.
        rig.doc->GetCommandStates().SetModified(false);
    }
    // The text is rebuilt from the stored line, not kept as typed. It ends with a blank, and X and
    // Y numbers are padded to three digits: "LD X1" comes back as "LD X001 ", while "AND M1" gives
    // "AND M1 ". The line must exist, as the pointer is dereferenced unchecked.
    std::string Text(int line)
    {
        return rig.doc->GetInsSys().BuildLineText(
            *rig.doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
    }
    // Adds the prefix that RecordingHost puts before a message box text.
    std::string Info(const std::string& text) { return "info " + text; }
    // Gives an empty string when nothing was called, so that a comparison fails instead of reading
    // the back of an empty vector.
    std::string LastCall() { return rig.host.calls.empty() ? std::string() : rig.host.calls.back(); }
    // The flag is read through the state of the save command, which is non-zero once the document
    // has changed.
    bool Modified() { return rig.doc->GetCommandStates().Get(model::Cmd::kSave) != 0; }
    // The END line, 13 for kProgram.
    int Last() { return rig.doc->GetProgram().GetLineCount() - 1; }

    EditorRig rig;
    RecordingFoundLine view;
};

// A symbol and a text expand to the instructions they can stand for, compared here in their order.
// One contact gives a LD, an AND and an OR form, so a search for it finds the device wherever it
// sits in a rung. The text is carried over as typed, without padding.
TEST_F(FindReplaceTest, EachSymbolBuildsItsCandidates)
{
    const auto& sys = rig.doc->GetInsSys();
    struct Case {
        int symbol;
        const char* text;
        std::vector<std::string> candidates;
    };
    const std::vector<Case> cases{
        {InsSymbols::kNone, "X1", {"X1"}},
        {InsSymbols::kContact, "X1", {"LD X1", "AND X1", "OR X1"}},
        {InsSymbols::kBreakContact, "X1", {"LDI X1", "ANI X1", "ORI X1"}},
        {InsSymbols::kCoil, "Y1", {"OUT Y1"}},
        {InsSymbols::kBox, "=", {"=", "LD=", "AND=", "OR="}},
        {InsSymbols::kBox, "  ", {}},
        {InsSymbols::kRisingContact, "M0", {"LDP M0", "ANDP M0", "ORP M0"}},
        {InsSymbols::kFallingContact, "M0", {"LDF M0", "ANDF M0", "ORF M0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.symbol) + " " + c.text);
        EXPECT_EQ(InsSymbols::Candidates(sys, c.symbol, c.text), c.candidates);
    }
    // kCount serves as an index past the symbols. It has to throw, because an empty list already
    // has a meaning: a box whose text is blank.
    EXPECT_THROW(InsSymbols::Candidates(sys, InsSymbols::kCount, "X1"), std::out_of_range);
}

// One finder is pressed repeatedly, then its direction is changed under it. Each expected line
// therefore depends on where the press before it stopped.
TEST_F(FindReplaceTest, InstructionFindWalksEachDirectionToItsEnd)
{
    InsFind find(rig.doc->GetProgram(), rig.host, view, 11);
    // The blanks before X1 do not prevent a match.
    InsFind::Controls c{InsSymbols::kContact, "  X1", SearchRange::kFromStart};
    // Downwards from the start: every normal contact on X1, not X10.
    EXPECT_EQ(find.FindNext(c), InsFind::kNoFocus);
    EXPECT_EQ(find.FindNext(c), InsFind::kNoFocus);
    EXPECT_EQ(view.lines, (std::vector<int>{0, 11}));
    EXPECT_EQ(find.FindNext(c), InsFind::kNoFocus);
    EXPECT_EQ(LastCall(), Info(edittexts::kFindEnd));
    // From the start the next press begins at the top again.
    find.FindNext(c);
    EXPECT_EQ(view.lines.back(), 0);

    // Up from the cursor (now on line 0): nothing, every time.
    c.direction = SearchRange::kThird;
    find.ResetRange(c);
    EXPECT_EQ(find.Range().End(), -1);
    // Pressed twice to show that an exhausted upward search does not wrap round. The log is
    // emptied before each press, so each one must give exactly one message.
    for (int i = 0; i < 2; ++i) {
        rig.host.calls.clear();
        find.FindNext(c);
        EXPECT_EQ(rig.host.calls, (std::vector<std::string>{Info(edittexts::kFindEnd)}));
    }

    // A partial line finds the lines that begin with its operands.
    InsFind partial(rig.doc->GetProgram(), rig.host, view, 0);
    InsFind::Controls p{InsSymbols::kNone, "MOV D1", SearchRange::kFromCursor};
    partial.ResetRange(p);
    partial.FindNext(p);
    EXPECT_EQ(view.lines.back(), 4);
    partial.FindNext(p);
    EXPECT_EQ(view.lines.back(), 12);
    // Up from the cursor after a match continues above it.
    p.direction = SearchRange::kThird;
    partial.ResetRange(p);
    partial.FindNext(p);
    EXPECT_EQ(view.lines.back(), 4);

    // END is found; a text of blanks is no instruction.
    InsFind end(rig.doc->GetProgram(), rig.host, view, 0);
    end.FindNext({InsSymbols::kNone, "END", SearchRange::kFromStart});
    EXPECT_EQ(view.lines.back(), Last());
    // The return value names the field that gets the focus, here the text field, and a message
    // goes with it.
    EXPECT_EQ(end.FindNext({InsSymbols::kNone, "   ", SearchRange::kFromStart}), InsFind::kTextEdit);
    EXPECT_EQ(LastCall(), Info(edittexts::kBadInsInput));
}

TEST_F(FindReplaceTest, DeviceFindKeepsItsOwnRule)
{
    OpFind find(rig.doc->GetProgram(), rig.host, view, 0);
    // The device is typed in lower case and still matches M1.
    const OpFind::Controls c{"m1", SearchRange::kFromStart};
    for (int i = 0; i < 4; ++i)
        find.FindNext(c);
    // The find looks only after the device: SM1 and K4M1 are found too.
    EXPECT_EQ(view.lines, (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(find.FindNext(c), OpFind::kNoFocus);
    EXPECT_EQ(LastCall(), Info(edittexts::kFindEnd));
    view.lines.clear();
    OpFind x(rig.doc->GetProgram(), rig.host, view, 12);
    x.ResetRange({"X1", SearchRange::kThird});
    x.FindNext({"X1", SearchRange::kThird});
    x.FindNext({"X1", SearchRange::kThird});
    EXPECT_EQ(view.lines, (std::vector<int>{11, 9})); // X10 is not X1
    EXPECT_EQ(x.FindNext({"", SearchRange::kFromStart}), OpFind::kDeviceEdit);
    EXPECT_EQ(LastCall(), Info(edittexts::kBadOpInput));
}

// Eight presses deal with four uses of D1: three only show a line (4, 5 and 12), four replace, and
// the last reports the end. A press replaces only when the search already stands on a match.
TEST_F(FindReplaceTest, DeviceReplacePositionsFirstAndTakesBothOperandsOfALine)
{
    OpReplace replace(*rig.doc, rig.host, view, 0);
    OpReplace::Controls c{"D1", "D7", SearchRange::kFromStart};
    replace.Replace(c); // shows line 4
    // The first press has shown the line but left its text alone.
    EXPECT_EQ(Text(4), "MOV D1 D10 ");
    EXPECT_EQ(view.lines, (std::vector<int>{4}));
    replace.Replace(c);
    // D10 stays as it is, since a device is compared as a whole and not by its beginning.
    EXPECT_EQ(Text(4), "MOV D7 D10 ");
    EXPECT_TRUE(Modified());
    replace.Replace(c); // shows line 5: SD1 is another device
    EXPECT_EQ(Text(5), "MOV SD1 D1 ");
    replace.Replace(c);
    EXPECT_EQ(Text(5), "MOV SD1 D7 ");
    replace.Replace(c); // line 12 holds D1 twice
    replace.Replace(c);
    // One press changes one operand, so the second D1 of the line is still there.
    EXPECT_EQ(Text(12), "MOV D7 D1 ");
    replace.Replace(c); // the second use without another positioning press
    EXPECT_EQ(Text(12), "MOV D7 D7 ");
    replace.Replace(c);
    EXPECT_EQ(LastCall(), Info(edittexts::kFindEnd));
}

// Each pair breaks one rule, and the returned focus tells which field is to be corrected. Both
// buttons have to refuse it.
TEST_F(FindReplaceTest, DeviceReplaceRefusesBadPairsWithTheFocusOnTheCulprit)
{
    struct Case {
        const char* oldDevice;
        const char* newDevice;
        const char* message;
        int focus;
    };
    // Where both fields are at fault, as with K4M1 and K4M2, the focus goes to the old device. The
    // last two pairs hold devices that are valid by themselves and fail only when compared with
    // each other.
    const std::vector<Case> cases{
        {"D1", "Q1", edittexts::kBadNewOp, OpReplace::kNewEdit},
        {"Q1", "D2", edittexts::kBadOldOp, OpReplace::kOldEdit},
        {"K4M1", "K4M2", edittexts::kOpComposed, OpReplace::kOldEdit},
        {"M1", "K4M2", edittexts::kOpComposed, OpReplace::kNewEdit},
        {"D1", "D1", edittexts::kOpSame, OpReplace::kOldEdit},
        {"M1", "D1", edittexts::kOpKindsDiffer, OpReplace::kOldEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldDevice) + " -> " + c.newDevice);
        OpReplace replace(*rig.doc, rig.host, view, 0);
        // The whole log is compared below, so messages of the previous case must be gone.
        rig.host.calls.clear();
        EXPECT_EQ(replace.Replace({c.oldDevice, c.newDevice, SearchRange::kFromStart}), c.focus);
        EXPECT_EQ(rig.host.calls, (std::vector<std::string>{Info(c.message)}));
        EXPECT_EQ(replace.ReplaceAll({c.oldDevice, c.newDevice, SearchRange::kFromStart}), c.focus);
    }
    EXPECT_EQ(Text(1), "AND M1 ");
    EXPECT_FALSE(Modified());
}

TEST_F(FindReplaceTest, DeviceReplaceAllChangesOnlyTheDeviceNamed)
{
    OpReplace replace(*rig.doc, rig.host, view, 0);
    replace.ReplaceAll({"M1", "M2", SearchRange::kFromStart});
    // The order matters: the question comes before the run, and the count after it.
    EXPECT_EQ(rig.host.calls,
              (std::vector<std::string>{"ask " + std::string(edittexts::kOpAllFromStart),
                                        Info(edittexts::WithNumber(edittexts::kReplacedCount, 3))}));
    EXPECT_EQ(Text(1), "AND M2 ");
    EXPECT_EQ(Text(2), "OR SM1 "); // not named
    EXPECT_EQ(Text(3), "OUT M2 ");
    EXPECT_EQ(Text(6), "MOV K4M2 D2 ");
    EXPECT_TRUE(Modified());

    rig.host.calls.clear();
    OpReplace d(*rig.doc, rig.host, view, 0);
    d.ReplaceAll({"D1", "D3", SearchRange::kFromStart});
    EXPECT_EQ(LastCall(), Info(edittexts::WithNumber(edittexts::kReplacedCount, 4)));
    EXPECT_EQ(Text(4), "MOV D3 D10 ");
    EXPECT_EQ(Text(5), "MOV SD1 D3 ");
    EXPECT_EQ(Text(12), "MOV D3 D3 ");

    // The runs above have set the flag. It is cleared so that a run without a match can be seen to
    // leave it alone.
    rig.doc->GetCommandStates().SetModified(false);
    OpReplace none(*rig.doc, rig.host, view, 0);
    none.ReplaceAll({"M100", "M101", SearchRange::kFromStart});
    EXPECT_EQ(LastCall(), Info(edittexts::WithNumber(edittexts::kReplacedCount, 0)));
    EXPECT_FALSE(Modified());
}

// Counts the ladder cells that refer to one program line. The comparison is by address, so another
// line with the same text does not count. Pass a line that exists: a null pointer would match the
// cells that hold no line.
int CellsShowing(const model::CLadderModel& ladder, const model::InsLine* line)
{
    int cells = 0;
    for (std::uint16_t b = 0; b < ladder.GetBlockCount(); ++b) {
        const model::RungBlock& block = ladder.GetBlock(b);
        for (std::uint8_t r = 0; r < block.StoredRows(); ++r)
            for (std::uint8_t c = 0; c < model::ladder::kColumns; ++c)
                if (block.Cell(r, c).line == line)
                    ++cells;
    }
    return cells;
}

TEST_F(FindReplaceTest, AnOperandThatOutgrowsItsCellRebuildsTheLadder)
{
    // The pointer is kept across the replacement. That works because the line object is changed in
    // place, which is checked below before the pointer is used for the second count.
    const model::InsLine* dmov = rig.doc->GetProgram().GetLine(7);
    const int before = CellsShowing(rig.doc->GetLadderModel(), dmov);
    // If the ladder did not show the line at all, the comparison with before + 1 would say nothing
    // about growth.
    ASSERT_GT(before, 0);
    OpReplace replace(*rig.doc, rig.host, view, 0);
    // The operand grows from 2 to 11 characters, and the instruction then takes one cell more than
    // before.
    replace.ReplaceAll({"K5", "K2147483647", SearchRange::kFromStart});
    EXPECT_EQ(Text(7), "DMOV K2147483647 D20 ");
    EXPECT_EQ(rig.doc->GetProgram().GetLine(7), dmov); // replaced in place
    EXPECT_EQ(CellsShowing(rig.doc->GetLadderModel(), dmov), before + 1);
}

TEST_F(FindReplaceTest, StepRangesLimitTheRunAndANumberPastSixteenBitsReachesTheEnd)
{
    // Steps: LD 2, AND 2, OR 2, OUT 2, MOV 5 ... line 4 starts at step 8.
    struct Case {
        const char* start;
        const char* end;
        int replaced;
    };
    const std::vector<Case> cases{
        {"0", "1", 0},      // line 0 only: no D1
        {"8", "12", 1},     // line 4
        {"9", "13", 2},     // lines 4 and 5: the start snaps back to line 4
        {"13", "70000", 3}, // to the end, not to step 4464
        {"5", "65540", 4},  // not refused as 5 > 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.end);
        // Every case gets a fresh document, since a run leaves no D1 behind in its range for the
        // next case to count.
        EditorRig local(kProgram);
        OpReplace replace(*local.doc, local.host, view, 0);
        OpReplace::Controls controls{"D1", "D3", SearchRange::kThird, c.start, c.end};
        // Tells whether a step field's text is acceptable. A number past sixteen bits passes,
        // while "1a" below does not.
        EXPECT_TRUE(replace.StepFieldChanged(c.end));
        replace.ReplaceAll(controls);
        EXPECT_EQ(local.host.calls.back(),
                  Info(edittexts::WithNumber(edittexts::kReplacedCount, c.replaced)));
    }
    OpReplace replace(*rig.doc, rig.host, view, 0);
    EXPECT_FALSE(replace.StepFieldChanged("1a"));
    EXPECT_TRUE(replace.StepFieldChanged("20"));
    // Both numbers are well formed, but the start lies after the end. The run is refused with the
    // focus on the start field.
    EXPECT_EQ(replace.Replace({"D1", "D3", SearchRange::kThird, "20", "10"}), OpReplace::kStartStepEdit);
    EXPECT_EQ(LastCall(), Info(edittexts::kStartAfterEnd));
}

TEST_F(FindReplaceTest, InstructionReplacePositionsThenReplacesKeepingFormAndComments)
{
    // Set before the replacement, to show that the new instruction takes over the old line's
    // comment.
    rig.doc->GetProgram().GetLine(9)->SetOutputComment("kept");
    InsReplace replace(*rig.doc, rig.host, view, 0);
    InsReplace::Controls c{InsSymbols::kBreakContact, "X1", InsSymbols::kBreakContact, "X2"};
    replace.Replace(c); // positions on line 9
    EXPECT_EQ(Text(9), "ORI X001 ");
    replace.Replace(c);
    EXPECT_EQ(Text(9), "ORI X002 ");
    EXPECT_EQ(rig.doc->GetProgram().GetLine(9)->OutputComment(), "kept");
    EXPECT_TRUE(Modified());

    // With direction 0 and the first match on line 0 the first press replaces.
    InsReplace first(*rig.doc, rig.host, view, 5);
    first.Replace({InsSymbols::kContact, "X1", InsSymbols::kContact, "X3"});
    EXPECT_EQ(Text(0), "LD X003 ");
    EXPECT_EQ(view.lines.back(), 0);
}

TEST_F(FindReplaceTest, InstructionReplaceRefusalsFocusTheirField)
{
    struct Case {
        InsReplace::Controls controls;
        const char* message;
        int focus;
    };
    // A new text without its operand is refused. END is refused as the old instruction although
    // the find accepts it. LD and OUT are each valid, but one cannot take the other's place.
    const std::vector<Case> cases{
        {{InsSymbols::kNone, "LD X1", InsSymbols::kNone, "LD"}, edittexts::kBadNewIns, InsReplace::kNewEdit},
        {{InsSymbols::kNone, "END", InsSymbols::kNone, "LD X2"}, edittexts::kBadOldIns, InsReplace::kOldEdit},
        {{InsSymbols::kNone, "LD X1", InsSymbols::kNone, "OUT Y2"},
         edittexts::kInsFormMismatch,
         InsReplace::kOldEdit},
        {{InsSymbols::kNone, "LD X1", InsSymbols::kNone, "LD X1"}, edittexts::kInsSame, InsReplace::kOldEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        InsReplace replace(*rig.doc, rig.host, view, 0);
        rig.host.calls.clear();
        EXPECT_EQ(replace.Replace(c.controls), c.focus);
        EXPECT_EQ(rig.host.calls, (std::vector<std::string>{Info(c.message)}));
        // Emptied again so that the second comparison sees only the replace-all. Its single
        // message shows that the checks run before the confirmation question.
        rig.host.calls.clear();
        EXPECT_EQ(replace.ReplaceAll(c.controls), c.focus);
        EXPECT_EQ(rig.host.calls, (std::vector<std::string>{Info(c.message)}));
    }
    EXPECT_FALSE(Modified());
}

TEST_F(FindReplaceTest, InstructionReplaceAllKeepsEachLinesFormAndCountsOnlyWhatItReplaced)
{
    rig.doc->GetProgram().GetLine(11)->SetBlockComment("block");
    InsReplace replace(*rig.doc, rig.host, view, 0);
    replace.ReplaceAll({InsSymbols::kContact, "X1", InsSymbols::kContact, "M5"});
    EXPECT_EQ(LastCall(), Info(edittexts::WithNumber(edittexts::kReplacedCount, 2)));
    EXPECT_EQ(Text(0), "LD M5 ");
    EXPECT_EQ(Text(11), "LD M5 ");
    EXPECT_EQ(rig.doc->GetProgram().GetLine(11)->BlockComment(), "block");
    EXPECT_EQ(Text(9), "ORI X001 "); // a break contact is another symbol

    // AND M1 and OR SM1 as parallel forms of the new contact.
    InsReplace forms(*rig.doc, rig.host, view, 0);
    forms.ReplaceAll({InsSymbols::kContact, "M1", InsSymbols::kContact, "M6"});
    EXPECT_EQ(Text(1), "AND M6 ");
    EXPECT_EQ(Text(2), "OR SM1 ");
}

// One contact after another, close to the capacity: a longer new
// instruction fits only so many times.
class NearCapacityTest : public FindReplaceTest {
protected:
    // Lines() is static, so it can be called before the base class is constructed.
    NearCapacityTest() : FindReplaceTest(Lines()) {}
    static std::vector<std::string> Lines()
    {
        // Odd lines hold OUT Y1. With two steps a line, 990 lines take 1980 steps, and END brings
        // the total to 1981.
        std::vector<std::string> texts;
        for (int i = 0; i < 990; ++i)
            texts.push_back(i % 2 == 0 ? "LD X1" : "OUT Y1");
        return texts;
    }
};

TEST_F(NearCapacityTest, AReplaceAllStopsAtTheCapacityAndSaysSo)
{
    model::CUserPro& program = rig.doc->GetProgram();
    // Lowered only after the rig has filled the program. Both values are asserted because the
    // expected number of replacements follows from them.
    ASSERT_TRUE(program.SetCapacity(2000));
    ASSERT_EQ(program.GetUsedSteps(), 1981);
    // OUT Y1 (2 steps) to SET Y1 (2 steps) fits; to "OUT T1 K10" (5 steps)
    // six times: 19 steps free, 3 more each.
    InsReplace replace(*rig.doc, rig.host, view, 0);
    replace.ReplaceAll({InsSymbols::kNone, "OUT Y1", InsSymbols::kNone, "OUT T1 K10"});
    // A run that stops early has a message of its own, with the count reached so far.
    EXPECT_EQ(LastCall(), Info(edittexts::WithNumber(edittexts::kReplacedToCapacity, 6)));
    // 1981 + 6 * 3 = 1999. A seventh replacement would need 2002 steps, over the limit of 2000.
    EXPECT_EQ(program.GetUsedSteps(), 1999);
    EXPECT_EQ(Text(11), "OUT T1 K10 ");
    EXPECT_EQ(Text(13), "OUT Y001 ");
    // The steps were renumbered: each line starts where the one before ends.
    for (std::uint16_t i = 1; i < program.GetLineCount(); ++i)
        ASSERT_EQ(program.GetLineStep(i), program.GetLineStep(i - 1) + program.GetLineSteps(i - 1));
}

} // namespace
} // namespace workbench
