#pragma once
// Dialog 373 "未支持模拟的指令显示": the program lines the simulator cannot
// run, with their start steps.

#include "online/SimPanel.h"

#include <wx/dialog.h>

class wxGrid;

namespace online {

class CSimDisableInsDlg : public wxDialog {
public:
    static constexpr int kGridId = 1012;

    CSimDisableInsDlg(wxWindow* parent, const std::vector<std::uint16_t>& lines,
                      const model::CUserPro& program);
    wxGrid* Grid() const { return grid_; }

private:
    wxGrid* grid_ = nullptr;
};

} // namespace online
