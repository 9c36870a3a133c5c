#pragma once
// The auxiliary comment tables dialog without its window: the tables of the
// project's controller type read from "relate/PLCCmt.prc", the table the
// grid selects, the first device the user gives, the confirmation and the
// writing of the table's comments into the project's comment table (or
// their removal). Message boxes and questions go through WorkbenchHost.
//
// A table is added whole or not at all: when the comment table has no room
// for every new entry, nothing is added.

#include "model/CommentBlockFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
class CLadixDoc;
}

namespace workbench {

class WorkbenchHost;

class CommentBlockChooser {
public:
    // Grid rows, the header row included, when fewer tables exist.
    static constexpr int kMinRows = 12;

    enum class LoadResult : int {
        kLoaded = 0,
        kCannotOpen = 1,   // told to the user with the file's name and the reason
        kBadSignature = 2, // not a comment block file
        kNoSection = 3,    // nothing for the project's controller type
    };
    // What Add and Remove did.
    enum class Outcome : int {
        kDone = 0,
        kNoTable = 1,   // no valid table is selected
        kBadStart = 2,  // "软元件地址输入有误。"
        kDeclined = 3,  // the user answered No
        kTableFull = 4, // "注释数量已达上限,无法添加。": nothing added
    };
    // The state of the dialog's controls for the selected table.
    struct Controls {
        bool buttonsEnabled = false;
        bool startShown = false;
        bool startEditable = false;
        std::string startLabel; // "注释表单起始软元件：" and the element name
        std::string startText;  // the fixed first number; empty for the user's choice
    };

    CommentBlockChooser(model::CLadixDoc& doc, WorkbenchHost& host);

    // Reads the program folder's file (or the given one) and selects the
    // first table.
    LoadResult Load();
    LoadResult LoadFrom(const std::string& path);

    const std::vector<model::CommentBlockTable>& Tables() const { return tables_; }
    int RowCount() const;
    std::string CellText(int row) const;

    // The grid's selection moved to a row; row 0 or a row past the tables
    // selects nothing.
    void SelectRow(int row);
    int Selected() const { return selected_; }
    Controls GetControls() const;

    // The first device number the text gives for the selected table, or
    // nothing when it is no number of the element or the table would run
    // past the element's highest number.
    std::optional<std::uint16_t> CheckStart(const std::string& text) const;
    // The text shown before the question.
    std::string ConfirmationText(std::uint16_t first) const;

    Outcome Add(const std::string& startText);
    Outcome Remove(const std::string& startText);

private:
    // The selected table and its element type; null when none is usable.
    const model::CommentBlockTable* SelectedTable(std::uint16_t& elem) const;
    Outcome Apply(const std::string& startText, bool add);

    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
    std::vector<model::CommentBlockTable> tables_;
    int selected_ = -1;
};

} // namespace workbench
