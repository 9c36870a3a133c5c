/*
 * Checks the fixed-width texts that make up the rows of the instruction list, from single fields
 * through the assembled main row to the indented comment rows and the cut to a row's width. Widths
 * are measured in bytes, because a Chinese character in GBK takes two bytes and two cells. The
 * main row is examined by position, so those tests rely on the widths the field tests establish:
 * the step at 0, the mnemonic at 9 and the operands from 25 on, 16 apart.
 */
#include "workbench/InsListTexts.h"

#include "platform/GbkText.h"
#include "workbench/tests/InsListProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace workbench {
namespace {

using testing::InsListProgram;

TEST(InsListTextsTest, EveryStepFillsTheNineCharacterFieldRightAligned)
{
    // Six places for the number and three blanks behind it. The cases sit on both sides of each
    // change in digit count, up to 15999, the last step of a 16000-step program.
    const struct {
        int step;
        const char* field;
    } cases[] = {{0, "     0   "},     {9, "     9   "},    {10, "    10   "},   {99, "    99   "},
                 {100, "   100   "},   {999, "   999   "},  {1000, "  1000   "}, {9999, "  9999   "},
                 {10000, " 10000   "}, {15999, " 15999   "}};
    for (const auto& c : cases) {
        const std::string field = InsListTexts::StepField(c.step);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(field.size(), 9u) << c.step;
    }
}

TEST(InsListTextsTest, FieldsAreABlankAndTheTextPaddedToSixteen)
{
    EXPECT_EQ(InsListTexts::Field("LD"), " LD             ");
    EXPECT_EQ(InsListTexts::Field(""), std::string(16, ' '));
    // Fifteen characters and the leading blank fill the 16 exactly, so no padding follows. With
    // the 17 characters below, the field grows to 18 and whatever comes after it moves right.
    EXPECT_EQ(InsListTexts::Field("ABCDEFGHIJKLMNO"), " ABCDEFGHIJKLMNO");
    EXPECT_EQ(InsListTexts::Field("ABCDEFGHIJKLMNOPQ"), " ABCDEFGHIJKLMNOPQ"); // longer texts are not cut
}

TEST(InsListTextsTest, TheMainRowPutsStepMnemonicAndOperandsInTheirColumns)
{
    InsListProgram p({"LD X10", "MOV K4M0 D100", "P0", "END"});
    // The step comes from the program, because MainRow takes it as an argument beside the line.
    const auto row = [&](int i) {
        return InsListTexts::MainRow(p.sys, p.comments, *p.program->GetLine(static_cast<std::uint16_t>(i)),
                                     p.program->GetLineStep(static_cast<std::uint16_t>(i)));
    };
    const std::string ld = row(0);
    ASSERT_EQ(ld.size(), 105u); // 9 + 16 + 5 x 16
    EXPECT_EQ(ld.substr(0, 9), InsListTexts::StepField(0));
    EXPECT_EQ(ld.substr(9, 16), InsListTexts::Field("LD"));
    EXPECT_EQ(ld.substr(25, 16), InsListTexts::Field("X010")); // octal devices show three digits
    // LD has one operand, yet the row keeps its full width: the other four operand fields are
    // blank, 4 x 16 = 64.
    EXPECT_EQ(ld.substr(41), std::string(64, ' '));

    const std::string mov = row(1);
    EXPECT_EQ(mov.substr(0, 9), InsListTexts::StepField(p.program->GetLineStep(1)));
    EXPECT_EQ(mov.substr(9, 16), InsListTexts::Field("MOV"));
    EXPECT_EQ(mov.substr(25, 16), InsListTexts::Field("K4M0"));
    EXPECT_EQ(mov.substr(41, 16), InsListTexts::Field("D100"));

    // A label has no mnemonic field: its operand follows the step field.
    const model::InsLine& label = *p.program->GetLine(2);
    // Makes sure the line really is of the kind without a mnemonic field before its layout is
    // checked; otherwise the next check would test the wrong case.
    ASSERT_EQ(p.sys.GetInsValid(label.insIndex), 0);
    EXPECT_EQ(row(2).substr(9, 16), InsListTexts::Field("P0"));
}

TEST(InsListTextsTest, MachineNamesReplaceOneElementOperandsWhenShown)
{
    InsListProgram p({"LD X10", "MOV K4M0 D100", "END"});
    p.comments.SetMachineName("X", 8, "\xc6\xf4\xb6\xaf"); // X10 is octal 8
    p.comments.SetMachineName("D", 100, "SPEED");
    p.comments.SetMachineName("M", 0, "FLAG");
    const auto row = [&](int i) {
        return InsListTexts::MainRow(p.sys, p.comments, *p.program->GetLine(static_cast<std::uint16_t>(i)),
                                     p.program->GetLineStep(static_cast<std::uint16_t>(i)));
    };
    // Machine names are set by now, but the flag that shows them is not, so the device text
    // stands.
    EXPECT_EQ(row(0).substr(25, 16), InsListTexts::Field("X010"));
    // The row must come out the same for both values of kMachineNameReplaces: once names are
    // shown, the operand field holds the name either way.
    for (int replace : {0, 1}) {
        p.comments.SetDisplayFlag(model::CCommentTable::kShowMachineNames, 1);
        p.comments.SetDisplayFlag(model::CCommentTable::kMachineNameReplaces, replace);
        EXPECT_EQ(row(0).substr(25, 16), InsListTexts::Field("\xc6\xf4\xb6\xaf"));
        EXPECT_EQ(row(1).substr(25, 16), InsListTexts::Field("K4M0")); // two elements: the text stays
        EXPECT_EQ(row(1).substr(41, 16), InsListTexts::Field("SPEED"));
    }
}

TEST(InsListTextsTest, CommentRowsIndentTheirTexts)
{
    EXPECT_EQ(InsListTexts::BlockCommentRow("Start"), std::string(10, ' ') + "Start");
    EXPECT_EQ(InsListTexts::OutputCommentText("Lamp"), " Lamp");
    // The number is written in the radix passed in, so the same call gives X010 for octal 8 and
    // B101 for binary 5.
    const struct {
        const char* name;
        int number;
        std::uint8_t radix;
        const char* device;
    } cases[] = {{"X", 8, model::inssys::Radix::kOctal, "X010"},
                 {"D", 100, model::inssys::Radix::kDecimal, "D100"},
                 {"B", 5, model::inssys::Radix::kBinary, "B101"}};
    for (const auto& c : cases) {
        const std::string row = InsListTexts::DeviceCommentRow(c.name, c.number, c.radix, "Motor");
        EXPECT_EQ(row.substr(0, 26), std::string(26, ' '));
        std::string device = c.device;
        // The device is padded to five characters, which keeps the equals signs of short device
        // names in one column: "X010" gets one blank.
        device.resize(5, ' ');
        EXPECT_EQ(row.substr(26), device + " = Motor") << c.device;
    }
}

TEST(InsListTextsTest, LongCommentsAreCutOnCharacterBoundaries)
{
    // Each of these characters needs two cells. Behind an "A", 2 cells leave room for only half of
    // the first one, so it is dropped whole; 3 cells take it.
    const std::string wide = "\xb5\xe7\xbb\xfa"; // two characters, four bytes
    const struct {
        std::string text;
        int cells;
        std::string fitted;
    } cases[] = {
        {"A" + wide, 2, "A"},
        {"A" + wide, 3, "A\xb5\xe7"},
        {wide, 4, wide},
        {wide + "B", 4, wide},
        {"ABC", 10, "ABC"},
        {wide, 0, ""},
        {std::string(10, ' ') + std::string(250, 'x'), 250, std::string(10, ' ') + std::string(240, 'x')}};
    for (const auto& c : cases) {
        const std::string fitted = InsListTexts::FitCells(c.text, c.cells);
        EXPECT_EQ(fitted, c.fitted) << c.cells;
        // Asks for a cut at the full length: if the text ended in the first byte of a pair, the
        // cut would come out shorter than the text.
        EXPECT_EQ(platform::GbkCutLength(fitted, fitted.size()), fitted.size()); // no half character
    }
    // A block comment of 125 Chinese characters behind its ten blanks loses
    // the characters past the row's 250 cells, never half of one.
    std::string block;
    // 125 characters are 250 bytes, and the ten blanks make 260. Cutting at 250 leaves 240 bytes
    // of comment, which is 120 whole characters.
    for (int i = 0; i < 125; ++i)
        block += "\xd6\xd0";
    const std::string row = InsListTexts::FitCells(InsListTexts::BlockCommentRow(block), 250);
    EXPECT_EQ(row.size(), 250u);
    EXPECT_EQ(row.substr(10), block.substr(0, 240));
}

} // namespace
} // namespace workbench
