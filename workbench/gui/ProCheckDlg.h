#pragma once
// The program check dialog: the five check boxes, "执行", "关闭" and a grid
// over the ProgramCheckList, which holds the results and where a
// double-click goes. Modeless; closing only hides it.

#include "workbench/ProgramCheckList.h"

#include <array>

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxGrid;
class wxGridEvent;

namespace model {
class LadixDocUi;
}

namespace workbench::gui {

class TextGridTable;

class CProCheckDlg : public wxDialog {
public:
    static constexpr int kDoubleUseId = 1056;
    static constexpr int kLadderId = 1055;
    static constexpr int kExclusionId = 1060;
    static constexpr int kNestingId = 1058;
    static constexpr int kPairsId = 1057;
    static constexpr int kGridId = 1012;

    CProCheckDlg(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host, model::LadixDocUi& views);

    ProgramCheckList& List() { return list_; }
    wxGrid* Grid() const { return grid_; }
    // "执行": the checks ticked, then the grid shows the result.
    void Execute();

private:
    void OnDoubleClick(wxGridEvent& event);

    ProgramCheckList list_;
    std::array<wxCheckBox*, 5> checks_{};
    wxButton* execute_ = nullptr;
    wxGrid* grid_ = nullptr;
    TextGridTable* table_ = nullptr;
};

} // namespace workbench::gui
