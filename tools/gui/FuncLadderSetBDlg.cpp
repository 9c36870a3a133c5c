#include "tools/gui/FuncLadderSetBDlg.h"

namespace tools::gui {

CFuncLadderSetBDlg::CFuncLadderSetBDlg(wxWindow* parent, LadderBlockLink& link)
    : wxPanel(parent, 364), link_(link)
{
    // Key-downs of the plug-in's controls pass here on their way up: the
    // plug-in may take them before the page does.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!started_ || !link_.PreTranslateKey(event.GetKeyCode(), event.GetModifiers()))
            event.Skip();
    });
}

void CFuncLadderSetBDlg::Start()
{
    if (started_)
        return;
    started_ = true;
    const wxSize size = GetClientSize();
    link_.SetParaUIRect(0, 0, size.GetWidth(), size.GetHeight());
    link_.ShowParaUI(this);
    // The sheet's Tab order was made while this page held nothing to visit:
    // it is made again, so that Tab reaches the plug-in's controls.
    if (wxWindow* before = GetPrevSibling())
        MoveAfterInTabOrder(before);
}

} // namespace tools::gui
