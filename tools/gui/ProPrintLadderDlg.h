#pragma once
// The print dialog's page for the ladder diagram.

#include "tools/gui/ProPrintPage.h"

namespace tools::gui {

class CProPrintLadderDlg : public ProPrintPage {
public:
    explicit CProPrintLadderDlg(wxWindow* parent) : ProPrintPage(parent, true) {}
};

} // namespace tools::gui
