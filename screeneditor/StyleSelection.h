#pragma once
// The style selection dialog's state: the styles of one kind as list rows,
// the selected one in the preview, and on OK the chosen style's name. It
// never writes a library.

#include "screeneditor/StyleChooser.h"
#include "screeneditor/StyleLibrary.h"
#include "screeneditor/StylePreview.h"
#include "screeneditor/StyleRow.h"

#include <string>
#include <vector>

namespace vyra {

class StyleSelection {
public:
    enum class Result {
        kOk,
        kFileError // Failure() names the file and says whether it is damaged
    };

    // The preview's pane in the selection dialog.
    static constexpr int kPaneLeft = 240;
    static constexpr int kPaneTop = 29;
    // Above this many styles the list shows its scroll bar, which takes room
    // from the description column.
    static constexpr int kRowsWithoutScrollBar = 11;

    // folder: the program folder holding the style libraries, ending in '/'.
    StyleSelection(std::string folder, StyleKind kind);

    // The dialog's caption for the kind (GBK).
    static const char* Title(StyleKind kind);

    // Reads the kind's count, descriptions and entries.
    Result Open();
    StyleKind Kind() const { return kind_; }
    int Count() const { return count_; }
    // Width in pixels of the description column.
    int DescriptionColumnWidth() const;
    const std::vector<StyleRow>& Rows() const { return rows_; }
    int CurrentRow() const { return current_; }
    // The list's selection moved to `row`.
    Result SelectRow(int row);
    // The name OK returns: the kind's letter and the row as four digits;
    // empty without a current row.
    std::string Chosen() const;
    StylePreview& Preview() { return preview_; }
    const StylePreview& Preview() const { return preview_; }
    const StyleLibrary::Fault& Failure() const { return failure_; }
    const std::string& FailedPath() const { return failure_.path; }

private:
    StyleLibrary library_;
    StyleKind kind_;
    int count_ = 0;
    std::vector<StyleRow> rows_;
    int current_ = -1;
    StylePreview preview_{kPaneLeft, kPaneTop};
    StyleLibrary::Fault failure_;
};

} // namespace vyra
