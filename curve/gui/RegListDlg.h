#pragma once
// "数据列表": every register of a display's block in a grid, white where it
// takes part in the curves, black where it is kept out; a confirmed
// double-click toggles a register (16-bit layout) or a pair (32-bit).

#include "curve/Prompt.h"
#include "curve/RegisterList.h"

#include <functional>

#include <wx/dialog.h>

class wxGrid;
class wxRadioButton;

namespace curve {

class CRegListDlg : public wxDialog {
public:
    // pairChanged runs at once after a pair was toggled.
    CRegListDlg(wxWindow* parent, CurveDisplay& display, Prompt& prompt, std::function<void()> pairChanged);

    // Row and column as the list counts them (0 the headers).
    void DoubleClick(int row, int column);

    wxGrid* grid = nullptr;
    wxRadioButton* decimal = nullptr;
    wxRadioButton* hex = nullptr;
    wxRadioButton* bits16 = nullptr;
    wxRadioButton* bits32 = nullptr;
    const RegisterList& List() const { return list_; }

private:
    void FillGrid();
    void FillValues();
    void ShowCell(int row, int column);

    RegisterList list_;
    Prompt& prompt_;
    std::function<void()> pairChanged_;
};

} // namespace curve
