#pragma once
// How many display rows each line of the instruction list takes: the line
// itself, a block-comment row before it and one device-comment row after it
// per commented operand element, as the comment display options ask. The
// cumulative index answers range sums and "which line holds row n" for a
// 16000-line program without walking it; it indexes every comment entry,
// whatever its element name or number, so it always agrees with the
// single-line count.

#include <cstdint>
#include <vector>

namespace model {
class CUserPro;
class CCommentTable;
} // namespace model

namespace workbench {

class InsListRows {
public:
    // A line index no count reaches.
    static constexpr int kNoLine = 0xFFFF;

    // Display rows of one line, scanning the comment list directly.
    static int GetLineRows(const model::CUserPro& program, const model::CCommentTable& comments, int line);

    // Rebuilds the index from the program and comments as they are now.
    void Build(const model::CUserPro& program, const model::CCommentTable& comments);

    int LineCount() const { return static_cast<int>(prefix_.size()) - 1; }
    int TotalRows() const { return prefix_.back(); }
    // Rows of one line; a line outside the list is a programming error.
    int RowsOf(int line) const;
    // Rows of lines first..last, both included; 0 when last < first. Ends
    // outside the list are a programming error.
    int CountRows(int first, int last) const;
    // Rows of the lines above this one.
    int RowsBefore(int line) const;
    // Walking from line 0, the first line at which the row sum reaches n;
    // kNoLine past the end.
    int LineAtRow(int n) const;
    // The line reached counting n rows from a line, forward or backward
    // (the line itself when n fits in its own rows); kNoLine when the list
    // ends first.
    int FindLineByRows(int line, int n, bool forward) const;

private:
    void CheckLine(int line) const;

    // prefix_[i]: rows of the lines before line i; one entry more than lines.
    std::vector<int> prefix_{0};
};

} // namespace workbench
