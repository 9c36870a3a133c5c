#pragma once
// The element toolbox, the one editor of the style libraries: the styles of
// one kind as list rows, the current style and its preview, and adding,
// changing and deleting styles and editing their descriptions.
//
// Counts, descriptions, rows and the preview change only after the library
// files took the change; a failed write is reported with the path of the
// file and leaves the libraries, "style.lib" and the toolbox as they were.
// Descriptions are kept here as they are typed and written with the next
// add, deletion, kind switch or exit.

#include "screeneditor/StyleLibrary.h"
#include "screeneditor/StylePreview.h"
#include "screeneditor/StyleRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class ElementToolbox {
public:
    enum class Result {
        kOk,
        kUnchanged, // nothing to do: no new picture, the same row again
        kFileError  // Failure() names the file and says whether it is damaged
    };

    // The preview's pane in the toolbox.
    static constexpr int kPaneLeft = 240;
    static constexpr int kPaneTop = 174;

    // folder: the program folder holding the style libraries, ending in '/'.
    explicit ElementToolbox(std::string folder);

    // Reads the counts and descriptions and lists the lamp styles.
    Result Open();

    int Kind() const { return kind_; }
    int Count(int kind) const;
    const std::vector<StyleRow>& Rows() const { return rows_; }
    // The selected style, -1 when none.
    int CurrentRow() const { return current_; }
    const std::string& CurrentEntry() const { return entry_; }
    // The text of the description edit.
    const std::string& Description() const { return description_; }
    bool AddEnabled() const;
    // Delete, change and the description edit need a current style.
    bool StyleEnabled() const { return current_ >= 0; }
    // A library was added to, changed or shortened.
    bool Modified() const { return modified_; }
    StylePreview& Preview() { return preview_; }
    const StylePreview& Preview() const { return preview_; }
    const StyleLibrary::Fault& Failure() const { return failure_; }
    const std::string& FailedPath() const { return failure_.path; }

    // The list's selection moved to `row`.
    Result SelectRow(int row);
    // kind: 0 lamp, 1 function key, 2 custom.
    Result SwitchKind(int kind);
    // The set-style dialog's entry for a new style; empty when it made none.
    // Throws std::logic_error when the kind holds 999 styles already.
    Result Add(const std::string& entry);
    // The set-style dialog's entry for the current style; the same entry
    // changes nothing.
    Result Change(const std::string& entry);
    // Deletes the current style; the later ones move down by one.
    Result Delete();
    // The user typed `typed` into the description edit; returns the text the
    // edit keeps (at most 65 bytes, whole characters).
    std::string EditDescription(std::string_view typed);
    // Writes the descriptions typed since the last write.
    Result Leave();

private:
    Result Fail(StyleLibrary::Fault fault);
    Result SaveDescriptions();
    Result LoadRows();
    void ForgetCurrent();
    std::vector<std::string>& KindDescriptions();

    StyleLibrary library_;
    StyleLibrary::Counts counts_{};
    StyleLibrary::Descriptions descriptions_;
    int kind_ = 0;
    std::vector<StyleRow> rows_;
    int current_ = -1;
    std::string entry_;
    std::string description_;
    bool modified_ = false;
    bool descriptionsEdited_ = false;
    StylePreview preview_{kPaneLeft, kPaneTop};
    StyleLibrary::Fault failure_;
};

} // namespace vyra
