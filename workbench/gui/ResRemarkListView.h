#pragma once
// The device comment list view of a project frame: the device edit, its
// show button, the two clear buttons and a grid over the CommentListEditor,
// which holds the list and every decision. The view only translates its
// events.

#include "workbench/CommentListEditor.h"

#include <wx/panel.h>

class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxTextCtrl;

namespace model {
class CLadixDoc;
}

namespace workbench {
class WorkbenchHost;
}

namespace workbench::gui {

class TextGridTable;

class CResRemarkListView : public wxPanel, private CommentListWindow {
public:
    // Control identifiers of the form.
    static constexpr int kDeviceEditId = 1058;
    static constexpr int kShowId = 1018;
    static constexpr int kClearShownId = 1032;
    static constexpr int kClearAllId = 1033;
    static constexpr int kGridId = 1012;

    CResRemarkListView(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host);

    CommentListEditor& Editor() { return editor_; }
    wxGrid* Grid() const { return grid_; }
    wxTextCtrl* DeviceEdit() const { return deviceEdit_; }

    // "显示" and Enter in the device edit: the typed device, or back to the
    // old text when it is refused.
    void ShowTypedDevice();

private:
    // --- CommentListWindow ---
    void GridChanged() override;
    void ShowRow(int row) override;
    void ShowSelection(const GridRange& range) override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> GetClipboardText() override;

    void OnSelectCell(wxGridEvent& event);
    bool SpansColumnsByHand(const wxGridRangeSelectEvent& event) const;
    void KeepToOneColumn(const wxGridRangeSelectEvent& event);
    void OnRangeSelecting(wxGridRangeSelectEvent& event);
    void OnRangeSelected(wxGridRangeSelectEvent& event);
    void WidenLastColumn();

    CommentListEditor editor_;
    wxTextCtrl* deviceEdit_ = nullptr;
    wxGrid* grid_ = nullptr;
    // The view itself chooses cells: a device shown, everything chosen.
    bool showing_ = false;
    TextGridTable* table_ = nullptr;
};

} // namespace workbench::gui
