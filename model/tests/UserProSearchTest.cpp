// Searching the instruction list for an operand or an instruction, the
// checks before a device or an instruction is replaced, and the switch of a
// contact between its load, series and parallel forms.

#include "model/UserPro.h"

#include "model/InsSys.h"
#include "model/tests/LadderTestProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model {

namespace {

InsOperand Operand(const InsSys& sys, const std::string& text)
{
    InsOperand operand;
    EXPECT_EQ(sys.ParseOperandText(text, operand), inssys::OperandResult::kParsed) << text;
    return operand;
}

InsLine Line(const InsSys& sys, const std::string& text, bool strict = true)
{
    InsLine line;
    EXPECT_EQ(sys.ParseInsLine(text, line, strict), inssys::LineResult::kParsed) << text;
    return line;
}

// The line text without its closing blank; compared with the text of the
// expected line as parsed, so that numbers read in their normal form.
std::string TextOf(const InsSys& sys, const InsLine& line)
{
    std::string text = sys.BuildLineText(line);
    if (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// A program of every kind of operand match: a longer number after the
// pattern, an index register after it, a longer element name before it and
// a hexadecimal digit after it.
const std::vector<std::string> kSearchProgram = {
    "LD M10",      // 0
    "OUT M1",      // 1
    "MOV D1Z2 D5", // 2
    "MOV SD1 D7",  // 3
    "LD W1A",      // 4
    "LDP M1",      // 5
    "LD M1",       // 6
    "END",         // 7
};

struct OperandSearch {
    const char* pattern;
    int start;
    std::uint8_t direction;
    int line;
    std::uint8_t position;
};

TEST(UserProSearchTest, FindOperandMatchesWholeNumbersOnly)
{
    LadderTestProgram program(kSearchProgram);
    ASSERT_TRUE(program.Loaded());
    const CUserPro& pro = program.Program();
    const OperandSearch cases[] = {
        {"M1", 0, 1, 1, 0},                   // M10 is not M1
        {"M1", 7, 0, 6, 0},                   // towards line 0 from the end
        {"M1", 4, 0, 1, 0},                   // the start line itself is searched
        {"D1", 0, 1, 2, 0},                   // an index register may follow
        {"D5", 0, 1, 2, 1},                   // second operand
        {"D1", 3, 1, 3, 0},                   // SD1 ends in D1
        {"W1", 0, 1, CUserPro::kNotFound, 0}, // W1A is another device
        {"D7", 0, 0, CUserPro::kNotFound, 0}, // nothing towards line 0
        {"M1", 100, 0, 6, 0},                 // a start past the end searches from the end
        {"M1", -5, 1, 1, 0},                  // a start before line 0 from line 0
    };
    for (const OperandSearch& c : cases) {
        std::uint8_t position = 0xFF;
        const int found = pro.FindOperand(Operand(program.Sys(), c.pattern), c.start, c.direction, position);
        EXPECT_EQ(found, c.line) << c.pattern << " from " << c.start;
        if (found != CUserPro::kNotFound) {
            EXPECT_EQ(position, c.position) << c.pattern << " from " << c.start;
        }
    }
}

struct LineSearch {
    const char* pattern;
    bool strict;
    int start;
    std::uint8_t direction;
    int line;
};

TEST(UserProSearchTest, FindLineNeedsTheSameInstructionAndAWholeText)
{
    LadderTestProgram program(kSearchProgram);
    ASSERT_TRUE(program.Loaded());
    const CUserPro& pro = program.Program();
    const LineSearch cases[] = {
        {"LD M1", true, 0, 1, 6}, // LD M10 and LDP M1 are other lines
        {"LD M1", true, 7, 0, 6},    {"LD M1", true, 5, 0, CUserPro::kNotFound}, // LD M10 holds more digits
        {"OUT M1", true, 0, 1, 1},   {"MOV D1", false, 0, 1, 2}, // an index register may follow the pattern
        {"MOV SD1", false, 0, 1, 3}, // partly typed: the remaining operands may differ
        {"LDP M1", true, 7, 0, 5},   {"AND M1", true, 0, 1, CUserPro::kNotFound},
    };
    for (const LineSearch& c : cases) {
        const int found = pro.FindLine(Line(program.Sys(), c.pattern, c.strict), c.start, c.direction);
        EXPECT_EQ(found, c.line) << c.pattern << " from " << c.start;
    }
}

TEST(UserProSearchTest, SearchesInAnEmptyProgramFindNothing)
{
    LadderTestProgram program;
    ASSERT_TRUE(program.Loaded());
    std::uint8_t position = 0;
    EXPECT_EQ(program.Program().FindOperand(Operand(program.Sys(), "M1"), 0, 1, position),
              CUserPro::kNotFound);
    EXPECT_EQ(program.Program().FindLine(Line(program.Sys(), "LD M1"), 0, 0), CUserPro::kNotFound);
}

struct OperandCheck {
    const char* oldText;
    const char* newText;
    std::uint8_t result;
};

TEST(UserProSearchTest, OperandReplaceChecksGiveEachResult)
{
    LadderTestProgram program;
    ASSERT_TRUE(program.Loaded());
    const OperandCheck cases[] = {
        {"D5", "D6", OperandReplace::kAllowed},        {"M5", "X7", OperandReplace::kAllowed},
        {"D5", "K5", OperandReplace::kAllowed},      // a word constant for a word device
        {"T5", "C5", OperandReplace::kAllowed},      // both bit contacts
        {"D1Z2", "D5", OperandReplace::kComposed},   // index register on the old side
        {"D5", "D1Z2", OperandReplace::kComposed},   // and on the new side
        {"D1Z2", "D1Z2", OperandReplace::kComposed}, // composed goes before equal texts
        {"P5", "M5", OperandReplace::kLabelAndDevice}, {"M5", "I1", OperandReplace::kLabelAndDevice},
        {"N1", "M1", OperandReplace::kLabelAndDevice}, {"D5", "M5", OperandReplace::kBitAndWord},
        {"X1", "D1", OperandReplace::kBitAndWord},     {"T5", "D5", OperandReplace::kBitAndWord},
        {"HFFFF", "M0", OperandReplace::kBitAndWord}, // FFFF is the 16-bit constant -1
        {"D5", "D5", OperandReplace::kSameText},       {"M5", "m5", OperandReplace::kSameText},
    };
    for (const OperandCheck& c : cases) {
        EXPECT_EQ(program.Program().CheckOperandReplace(Operand(program.Sys(), c.oldText),
                                                        Operand(program.Sys(), c.newText)),
                  c.result)
            << c.oldText << " -> " << c.newText;
    }
}

struct LineCheck {
    const char* oldText;
    const char* newText;
    std::uint8_t result;
    const char* newAfter; // the new line as the check leaves it
};

TEST(UserProSearchTest, LineReplaceChecksSwitchTheNewLineToTheOldForm)
{
    LadderTestProgram program({"LD X0", "OUT Y0", "END"});
    ASSERT_TRUE(program.Loaded());
    const LineCheck cases[] = {
        {"AND M1", "LD M2", LineReplace::kAllowed, "AND M2"},
        {"ORI M1", "ANDP M2", LineReplace::kAllowed, "ORP M2"},
        {"LDI M1", "OR M2", LineReplace::kAllowed, "LD M2"},
        {"OR M1", "AND= D0 K5", LineReplace::kAllowed, "OR= D0 K5"},
        {"OUT Y1", "SET Y1", LineReplace::kAllowed, "SET Y1"},
        {"AND M1", "INV", LineReplace::kAllowed, "INV"},
        {"AND M1", "LD M1", LineReplace::kSameText, "AND M1"},
        {"OUT Y1", "OUT Y1", LineReplace::kSameText, "OUT Y1"},
        {"OUT Y1", "LD X1", LineReplace::kFormMismatch, "LD X1"},
        {"LD X1", "OUT Y1", LineReplace::kFormMismatch, "OUT Y1"},
        {"LD X1", "FEND", LineReplace::kFormMismatch, "FEND"},
        {"P1", "LD X1", LineReplace::kFormMismatch, "LD X1"},
        {"LD M1", "INV", LineReplace::kFormMismatch, "INV"},
    };
    for (const LineCheck& c : cases) {
        const InsLine oldLine = Line(program.Sys(), c.oldText);
        InsLine newLine = Line(program.Sys(), c.newText);
        EXPECT_EQ(program.Program().CheckLineReplace(oldLine, newLine), c.result)
            << c.oldText << " -> " << c.newText;
        EXPECT_EQ(TextOf(program.Sys(), newLine), TextOf(program.Sys(), Line(program.Sys(), c.newAfter)))
            << c.oldText << " -> " << c.newText;
    }
}

TEST(UserProSearchTest, LineReplaceRefusesWhatTheCapacityCannotHold)
{
    LadderTestProgram program;
    ASSERT_TRUE(program.Loaded());
    CUserPro& pro = program.Program();
    ASSERT_TRUE(pro.SetCapacity(2000));
    program.Repeat("OUT M1", 1998);
    program.Append({"END"});
    ASSERT_EQ(pro.GetUsedSteps(), 1999); // one step free

    const struct {
        const char* oldText;
        const char* newText;
        std::uint8_t result;
    } cases[] = {
        {"OUT M1", "ALT M1", LineReplace::kOverCapacity}, // one step for three
        {"LD M1", "LDP M1", LineReplace::kAllowed},       // one step for two: just fits
        {"LD M1", "LD= D0 K5", LineReplace::kOverCapacity},
        {"LD= D0 K5", "LD M1", LineReplace::kAllowed}, // shrinking always fits
    };
    for (const auto& c : cases) {
        const InsLine oldLine = Line(program.Sys(), c.oldText);
        InsLine newLine = Line(program.Sys(), c.newText);
        EXPECT_EQ(pro.CheckLineReplace(oldLine, newLine), c.result) << c.oldText << " -> " << c.newText;
    }
}

TEST(UserProSearchTest, ContactFormSwitchKeepsTheEdgeAndTheComparison)
{
    LadderTestProgram program;
    ASSERT_TRUE(program.Loaded());
    const struct {
        const char* text;
        std::uint8_t form;
        const char* switched;
    } cases[] = {
        {"LD M1", ContactForm::kSeries, "AND M1"},
        {"ORI M1", ContactForm::kLoad, "LDI M1"},
        {"ANDP M1", ContactForm::kParallel, "ORP M1"},
        {"LDF M1", ContactForm::kParallel, "ORF M1"},
        {"AND M1", ContactForm::kSeries, "AND M1"},
        {"LD= D0 K5", ContactForm::kParallel, "OR= D0 K5"},
        {"OR= D0 K5", ContactForm::kSeries, "AND= D0 K5"},
        {"AND= D0 K5", ContactForm::kLoad, "LD= D0 K5"},
        {"INV", ContactForm::kLoad, "INV"},
        {"OUT Y1", ContactForm::kParallel, "OUT Y1"},
        {"ANB", ContactForm::kLoad, "ANB"},
    };
    for (const auto& c : cases) {
        InsLine line = Line(program.Sys(), c.text);
        program.Program().SwitchContactForm(line, c.form);
        EXPECT_EQ(TextOf(program.Sys(), line), TextOf(program.Sys(), Line(program.Sys(), c.switched)))
            << c.text;
        EXPECT_EQ(line.classCode, program.Sys().GetInsClass(line.insIndex)) << c.text;
    }
    InsLine line = Line(program.Sys(), "LD M1");
    EXPECT_THROW(program.Program().SwitchContactForm(line, 3), std::logic_error);
}

} // namespace

} // namespace model
