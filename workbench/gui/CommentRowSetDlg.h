#pragma once
// The comment rows dialog "注释行数设置": how many rows the program views
// give a device comment (1 to 3) and an output comment (1 to 4). The
// settings change only on OK; the command refreshes the views and saves the
// group afterwards.

#include "workbench/LadixSettings.h"

#include <array>

#include <wx/dialog.h>

class wxRadioButton;

namespace workbench::gui {

class CCommentRowSetDlg : public wxDialog {
public:
    static constexpr int kFirstDeviceRadio = 1065; // 1065..1067
    static constexpr int kFirstOutputRadio = 1068; // 1068..1071

    CCommentRowSetDlg(wxWindow* parent, LadixSettings& settings);

    wxRadioButton* DeviceRows(int rows) const { return device_.at(static_cast<std::size_t>(rows - 1)); }
    wxRadioButton* OutputRows(int rows) const { return output_.at(static_cast<std::size_t>(rows - 1)); }
    // What OK stores, also for tests.
    void Store();

private:
    LadixSettings& settings_;
    std::array<wxRadioButton*, 3> device_{};
    std::array<wxRadioButton*, 4> output_{};
};

} // namespace workbench::gui
