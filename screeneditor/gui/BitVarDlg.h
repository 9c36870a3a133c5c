#pragma once
// "添加位变量" / "修改位变量": one bit variable of a device.

#include "screeneditor/gui/VariableDlg.h"

namespace vyra::gui {

class CBitVarDlg : public CVariableDlg {
public:
    CBitVarDlg(wxWindow* parent, std::string_view record) : CVariableDlg(parent, false, record) {}
};

} // namespace vyra::gui
