#pragma once
// The print dialog's page for the instruction list.

#include "tools/gui/ProPrintPage.h"

namespace tools::gui {

class CProPrintInsListDlg : public ProPrintPage {
public:
    explicit CProPrintInsListDlg(wxWindow* parent) : ProPrintPage(parent, false) {}
};

} // namespace tools::gui
