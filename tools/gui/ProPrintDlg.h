#pragma once
// The project print dialog "工程打印": what to print (the ladder page or the
// instruction-list page of its notebook), with which comments and over
// which step range; it opens the printer setup and the page setup, checks
// the range and leaves in the engine the options and the blocks or lines
// to print. The caller starts the print or the preview it asked for once
// the dialog has closed.

#include "tools/PrintEngine.h"
#include "tools/PrintRange.h"
#include "tools/gui/ProPrintPage.h"

#include <cstdint>
#include <functional>
#include <string>

#include <wx/dialog.h>

class wxNotebook;
class wxPageSetupDialogData;
class wxWindow;

namespace model {
class CLadixDoc;
}

namespace tools::gui {

class CProPrintDlg : public wxDialog {
public:
    enum class Action {
        kNone,
        kPrint,
        kPreview,
    };

    struct Context {
        model::CLadixDoc& doc;
        CPrintEngine& engine;
        wxPageSetupDialogData& setup; // the application's printer and paper
        PageMargins& margins;         // the application's four margins
        // Information boxes with the caption "Ladix" (GBK text).
        std::function<void(const std::string&)> showInfo;
    };

    CProPrintDlg(wxWindow* parent, Context context);

    // What the dialog ended with, and the print kind of the page shown.
    Action GetAction() const { return action_; }
    std::uint8_t GetKind() const;
    // The page shown: 0 ladder, 1 instruction list.
    int GetPageIndex() const { return pageIndex_; }

    ProPrintPage& LadderPage() { return *ladder_; }
    ProPrintPage& InsListPage() { return *insList_; }
    wxNotebook& Tabs() { return *tabs_; }

    // Takes both pages' values into the engine and closes.
    void StoreOptions();

private:
    void OnPrintOrPreview(Action action);
    // The range of the page shown; false (after its message) when refused.
    bool CheckStepRange(StepRange& range);
    bool ResolveRange(const StepRange& range);
    void OnPageSetup();
    void OnPrintSetup();
    void Finish(int code);

    Context context_;
    wxNotebook* tabs_ = nullptr;
    ProPrintPage* ladder_ = nullptr;
    ProPrintPage* insList_ = nullptr;
    int pageIndex_ = 0;
    Action action_ = Action::kNone;
};

} // namespace tools::gui
