#pragma once
// The about box: the product title, its version and the rights notice.

#include <wx/dialog.h>

namespace vyra::gui {

class CAboutVyraDlg : public wxDialog {
public:
    explicit CAboutVyraDlg(wxWindow* parent);
};

} // namespace vyra::gui
