#pragma once
// The device comment list without its window: every device of one element
// type in a grid of three columns (device, comment, machine name), the
// in-place edits stored into the project's comment table, the two clear
// commands and the grid's clipboard commands. The wx view shows the cells
// this object gives it through a virtual grid table and forwards the user's
// edits, selections and buttons; message boxes go through WorkbenchHost.
//
// Only devices that exist can carry a comment: rows past the element's
// range are read-only, and an element whose numbers do not fit the comment
// file's 16-bit device number (the constants) is refused.

#include "model/LadixDocUi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
class CLadixDoc;
}

namespace workbench {

class WorkbenchHost;

// Cells of the grid, inclusive; row 0 is the header row.
struct GridRange {
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;
    bool Empty() const { return bottom < top || right < left; }
    bool operator==(const GridRange&) const = default;
};

// What the comment list asks of the window that shows it.
class CommentListWindow {
public:
    virtual ~CommentListWindow() = default;
    // The row count or any cell may have changed: the grid reads them again.
    virtual void GridChanged() = 0;
    // Brings the row into view and selects its three cells.
    virtual void ShowRow(int row) = 0;
    // Shows the selection the editor made (select all).
    virtual void ShowSelection(const GridRange& range) = 0;
    // The plain-text clipboard, GBK; nothing when it holds no text.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::optional<std::string> GetClipboardText() = 0;
};

class CommentListEditor final : public model::CommentListViewOps {
public:
    static constexpr int kColumns = 3;
    static constexpr int kDeviceColumn = 0;
    static constexpr int kCommentColumn = 1;
    static constexpr int kMachineColumn = 2;
    // Rows of the grid, the header row included, when fewer devices exist.
    static constexpr int kMinRows = 32;
    // What the list keeps of an edited text, in GBK bytes: shorter than the
    // comment file's fields, so a comment fits the views' comment rows.
    static constexpr std::size_t kCommentBytes = 30;
    static constexpr std::size_t kMachineNameBytes = 8;

    CommentListEditor(model::CLadixDoc& doc, WorkbenchHost& host, CommentListWindow& window);
    CommentListEditor(const CommentListEditor&) = delete;
    CommentListEditor& operator=(const CommentListEditor&) = delete;

    // The first show: the device the project last showed, or the first
    // device of the first element type of inputs, outputs or relays.
    void Open();
    // Parses and shows a device; "元件输入有误。" and false for a text that
    // names no device whose comments can be kept. The old list then stays.
    bool ShowDevice(const std::string& text);
    // Hands the shown device text to the document for the next opening.
    // Every show does it, so the text is the document's whenever the view
    // goes, even after the document (the main window's teardown).
    void StoreShownDevice();

    const std::string& DeviceText() const { return deviceText_; }
    // Element type shown; model::kNone when none.
    std::uint16_t ShownElement() const { return elem_; }
    // Grid row of the shown device; 0 when none.
    int ShownRow() const { return shownRow_; }
    // Devices listed (rows 1 to DeviceCount carry a device).
    int DeviceCount() const { return deviceCount_; }

    // --- the grid -----------------------------------------------------------------
    int RowCount() const { return rowCount_; }
    std::string CellText(int row, int column) const;
    // Read-only cells are grey: the device column and every row past the
    // element's range.
    bool IsReadOnly(int row, int column) const;

    // The end of an in-place edit: the text is cut to the column's length
    // and stored for the row's device; the text the cell shows afterwards.
    std::string StoreEdit(int row, int column, const std::string& text);
    // The two clear buttons; each asks first.
    void ClearShown();
    void ClearAll();

    // The user's selection and current cell, as the window reports them.
    void SetSelection(const GridRange& range);
    void SetCurrentCell(int row, int column);
    const GridRange& Selection() const { return selection_; }

    // --- model::CommentListViewOps ------------------------------------------------
    // Copy puts the selected cells (or the current one) on the clipboard as
    // tab-separated rows; cut copies, then empties the editable ones; paste
    // fills cells from the current one, skipping read-only cells.
    void GridCopy() override;
    void GridCut() override;
    void GridPaste() override;
    void GridSelectAll() override;
    void RefreshComment(const std::string& elemName, std::int32_t number,
                        const std::string& comment) override;

private:
    bool IsDeviceRow(int row) const { return row >= 1 && row <= deviceCount_; }
    std::int32_t NumberOfRow(int row) const;
    bool Fits16Bits(std::uint16_t elem) const;
    void Show(std::uint16_t elem, int row);
    void FillTexts();
    // Stores one cell; true when the table changed.
    bool StoreCell(int row, int column, const std::string& text);
    void AfterCommentChange();
    void AfterMachineNameChange();
    GridRange CopyRange() const;

    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
    CommentListWindow& window_;

    std::uint16_t elem_;
    std::string elemName_;
    std::int32_t lowest_ = 0;
    int deviceCount_ = 0;
    int rowCount_ = kMinRows;
    int shownRow_ = 0;
    std::string deviceText_;
    // Per device row (index row - 1): the texts the table holds.
    std::vector<std::string> comments_;
    std::vector<std::string> machineNames_;

    GridRange selection_;
    int currentRow_ = 1;
    int currentColumn_ = kCommentColumn;
};

} // namespace workbench
