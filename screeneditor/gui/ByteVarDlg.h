#pragma once
// "添加字节变量" / "修改字节变量": one byte variable of a device.

#include "screeneditor/gui/VariableDlg.h"

namespace vyra::gui {

class CByteVarDlg : public CVariableDlg {
public:
    CByteVarDlg(wxWindow* parent, std::string_view record) : CVariableDlg(parent, true, record) {}
};

} // namespace vyra::gui
