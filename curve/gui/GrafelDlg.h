#pragma once
// Grafel's main dialog ("Grafel"): the block to read, the read itself, and
// the buttons that save the block and open curve files. Shown modeless as
// the program's only top window, so the display dialogs stay usable beside
// it; closing it ends the program and its displays. Its work is GrafelMain's.

#include "curve/GrafelMain.h"
#include "curve/gui/CurveDisplayDlg.h"
#include "curve/gui/WxPrompt.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace curve {

class CGrafelDlg : public wxDialog, public GrafelMain::Host {
public:
    // prompt and configure default to the native dialogs.
    CGrafelDlg(const std::string& rootFolder, GrafelMain::LinkBinder binder, Prompt* prompt = nullptr,
               CCurveDisplayDlg::Configure configure = nullptr);
    ~CGrafelDlg() override;

    GrafelMain& Main() { return *main_; }
    // The display dialogs still open.
    std::vector<CCurveDisplayDlg*> Displays() const;

    // GrafelMain::Host
    void StartTimer(int id, int periodMs) override;
    void StopTimer(int id) override;
    void FocusEdit(GrafelMain::Edit edit) override;
    void ShowDisplay(std::unique_ptr<CurveDisplay> display, const std::string& path) override;
    void ControlsChanged() override;

    wxTextCtrl* startEdit = nullptr;
    wxTextCtrl* countEdit = nullptr;
    wxButton* execute = nullptr;
    wxButton* save = nullptr;
    wxButton* view = nullptr;
    wxStaticText* status = nullptr;
    wxRadioButton* decimal = nullptr;
    wxRadioButton* hex = nullptr;
    wxRadioButton* bits16 = nullptr;
    wxRadioButton* bits32 = nullptr;

private:
    void BuildControls();
    void OnEditText(wxTextCtrl* edit, GrafelMain::Edit which);
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<WxPrompt> ownPrompt_;
    Prompt* prompt_ = nullptr;
    CCurveDisplayDlg::Configure configure_;
    std::unique_ptr<GrafelMain> main_;
    wxTimer readTimer_;
    wxTimer bindTimer_;
    std::vector<wxWeakRef<CCurveDisplayDlg>> displays_;
    // Caret and selection of each edit after its last accepted change, put
    // back with the previous text when a change is refused.
    long startFrom_ = 0;
    long startTo_ = 0;
    long countFrom_ = 0;
    long countTo_ = 0;
    bool syncing_ = false;
};

} // namespace curve
