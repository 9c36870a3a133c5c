#pragma once
// The device usage list: a device edit, "执行" and a grid over the
// DeviceUsageList, which holds the list and every decision. Modeless; its
// close button and the window's close only hide it.

#include "workbench/DeviceUsageList.h"

#include <wx/dialog.h>

class wxGrid;
class wxTextCtrl;

namespace workbench::gui {

class TextGridTable;

class CResUsedListDlg : public wxDialog {
public:
    static constexpr int kDeviceEditId = 1058;
    static constexpr int kGridId = 1012;

    CResUsedListDlg(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host);

    DeviceUsageList& List() { return list_; }
    wxGrid* Grid() const { return grid_; }
    wxTextCtrl* DeviceEdit() const { return deviceEdit_; }
    // "执行": the typed device is searched and the grid shows the result.
    void Execute();

private:
    void WidenLastColumn();

    DeviceUsageList list_;
    wxTextCtrl* deviceEdit_ = nullptr;
    wxGrid* grid_ = nullptr;
    TextGridTable* table_ = nullptr;
};

} // namespace workbench::gui
