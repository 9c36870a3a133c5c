/*
 * Counts the display rows of instruction-list lines by two routes and requires them to agree: one
 * line at a time through GetLineRows, and through an index that Build fills for the whole program.
 * Each test first sets comments, block marks and display flags on an InsListProgram, since these
 * decide how many rows a line takes, and only then counts. The expected numbers are written out by
 * hand, so both routes going wrong in the same way would still show. The last test covers the
 * running sums and the walks by rows.
 */
#include "workbench/InsListRows.h"

#include "workbench/tests/InsListProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace workbench {
namespace {

using model::CCommentTable;
using testing::InsListProgram;

std::vector<int> DirectRows(const InsListProgram& p)
{
    std::vector<int> rows;
    for (int i = 0; i < p.program->GetLineCount(); ++i)
        rows.push_back(InsListRows::GetLineRows(*p.program, p.comments, i));
    return rows;
}

// Builds a new index on every call, so it takes in the flags as they stand at that moment. The
// loop runs to the index's own line count, so an index with too few or too many lines shows up as
// vectors of different length.
std::vector<int> IndexedRows(const InsListProgram& p)
{
    InsListRows index;
    index.Build(*p.program, p.comments);
    std::vector<int> rows;
    for (int i = 0; i < index.LineCount(); ++i)
        rows.push_back(index.RowsOf(i));
    return rows;
}

TEST(InsListRowsTest, CommentRowsFollowTheDisplayOptions)
{
    // Line 1 holds two commented elements (M0 through K4M0, and D100), line
    // 2 starts a block with a comment, line 3 holds an uncommented device.
    InsListProgram p({"LD X10", "MOV K4M0 D100", "LD X1", "OUT Y3", "END"});
    p.Comment("M", 0, "Flags");
    p.Comment("D", 100, "Speed");
    p.Comment("X", 8, "Start");
    p.program->SetBlockMark(2, 1);
    p.program->GetLine(2)->SetBlockComment("Block");
    p.program->GetLine(0)->SetBlockComment("not a block start");

    const struct {
        int deviceFlag;
        int blockFlag;
        std::vector<int> rows;
    } cases[] = {
        {0, 0, {1, 1, 1, 1, 1}}, {1, 0, {2, 3, 1, 1, 1}}, {0, 1, {1, 1, 2, 1, 1}}, {1, 1, {2, 3, 2, 1, 1}}};
    for (const auto& c : cases) {
        p.comments.SetDisplayFlag(CCommentTable::kShowDeviceComments, c.deviceFlag);
        p.comments.SetDisplayFlag(CCommentTable::kShowBlockComments, c.blockFlag);
        EXPECT_EQ(DirectRows(p), c.rows) << c.deviceFlag << c.blockFlag;
        EXPECT_EQ(IndexedRows(p), c.rows) << c.deviceFlag << c.blockFlag;
    }
}

TEST(InsListRowsTest, TheIndexAgreesWithTheLineCountForAnyNumberOfCommentedNames)
{
    // Comments on ten element names, the data registers all commented: the
    // lines that use the last names and the highest numbers count their
    // rows in the index as they do one by one.
    InsListProgram p({"LD X10", "MOV D7999 R3999", "MOV SD99 R0", "OUT T5 K10", "LD C3", "LD SM2", "OUT S7",
                      "MOV D0 D4000", "END"});
    for (const char* name : {"X", "Y", "M", "S", "SM", "T", "C", "SD"})
        for (int n = 0; n < 100; ++n)
            p.Comment(name, n, std::string(name) + std::to_string(n));
    // D is commented without gaps up to D7999, the highest number the program uses, while R has
    // just its two ends, 0 and 3999.
    for (int n = 0; n < 8000; ++n)
        p.Comment("D", n, "D" + std::to_string(n));
    for (int n : {0, 3999})
        p.Comment("R", n, "R" + std::to_string(n));
    ASSERT_GT(p.comments.GetCommentCount(), 8000u);
    p.comments.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);

    const std::vector<int> direct = DirectRows(p);
    // One row for the line itself plus one for each commented device. The constant in OUT T5 K10
    // adds none, so that line has 2 rows, and END has 1.
    EXPECT_EQ(direct, (std::vector<int>{2, 3, 3, 2, 2, 2, 2, 3, 1}));
    EXPECT_EQ(IndexedRows(p), direct);
}

TEST(InsListRowsTest, RangeSumsAndRowWalksAgreeWithTheLines)
{
    InsListProgram p({"LD X0", "MOV D1 D2", "LD X1", "MOV D3 D4", "OUT Y0", "END"});
    for (int n = 1; n <= 4; ++n)
        p.Comment("D", n, "reg");
    p.comments.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);
    InsListRows rows;
    rows.Build(*p.program, p.comments);
    // Rows: 1, 3, 1, 3, 1, 1 -> running sums 1, 4, 5, 8, 9, 10.
    ASSERT_EQ(rows.LineCount(), 6);
    EXPECT_EQ(rows.TotalRows(), 10);
    EXPECT_EQ(rows.CountRows(1, 3), 7);
    EXPECT_EQ(rows.CountRows(3, 1), 0);
    EXPECT_EQ(rows.RowsBefore(4), 8);

    const struct {
        int n;
        int line;
    } atRow[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {6, 3}, {10, 5}, {11, InsListRows::kNoLine}};
    for (const auto& c : atRow)
        EXPECT_EQ(rows.LineAtRow(c.n), c.line) << c.n;

    const struct {
        int from;
        int n;
        bool forward;
        int line;
    } walks[] = {{1, 3, true, 1},
                 {1, 4, true, 2},
                 {1, 5, true, 3},
                 {1, 7, true, 3},
                 {1, 8, true, 4},
                 {4, 3, true, InsListRows::kNoLine},
                 {4, 2, true, 5},
                 {4, 1, false, 4},
                 {4, 2, false, 3},
                 {4, 4, false, 3},
                 {4, 5, false, 2},
                 {4, 9, false, 0},
                 {4, 10, false, InsListRows::kNoLine},
                 {0, 2, false, InsListRows::kNoLine}};
    for (const auto& c : walks) {
        EXPECT_EQ(rows.FindLineByRows(c.from, c.n, c.forward), c.line)
            << c.from << " " << c.n << " " << c.forward;
        // The same walk, one line at a time.
        int line = c.from;
        int sum = rows.RowsOf(line);
        while (sum < c.n) {
            line += c.forward ? 1 : -1;
            if (line < 0 || line >= rows.LineCount()) {
                line = InsListRows::kNoLine;
                break;
            }
            sum += rows.RowsOf(line);
        }
        EXPECT_EQ(rows.FindLineByRows(c.from, c.n, c.forward), line);
    }
    // The lines are 0 to 5, so 6 is the first index out of range, and it throws instead of giving
    // 0 rows.
    EXPECT_THROW(rows.RowsOf(6), std::out_of_range);
}

} // namespace
} // namespace workbench
