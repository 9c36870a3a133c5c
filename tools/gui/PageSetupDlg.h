#pragma once
// The page setup of project printing: the paper and its orientation, and
// the four page margins, which the toolkit's own page setup does not offer
// under GTK. No printer is chosen here: the printer stays the one of the
// application's print setup. Margins are kept in hundredths of a
// millimetre and shown in millimetres to a tenth; none goes below the
// least margin, which printers cannot print into.

#include <wx/cmndata.h>
#include <wx/dialog.h>

#include <array>

class wxChoice;
class wxRadioButton;
class wxSpinCtrlDouble;

namespace tools::gui {

class PageSetupDlg : public wxDialog {
public:
    // Margins in hundredths of a millimetre.
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Margins&) const = default;
    };
    enum Side : int {
        kLeft = 0,
        kTop = 1,
        kRight = 2,
        kBottom = 3
    };
    static constexpr int kLeastMargin = 300;
    static constexpr int kMostMargin = 10000;
    static constexpr int kPaperId = 1101;
    static constexpr int kPortraitId = 1102;
    static constexpr int kLandscapeId = 1103;
    static constexpr int kFirstMarginId = 1104; // left, top, right, bottom in a row

    PageSetupDlg(wxWindow* parent, const wxPrintData& paper, const Margins& margins);

    // What was chosen (on OK).
    Margins GetMargins() const;
    wxPrintData GetPrintData() const;
    wxSpinCtrlDouble* MarginBox(Side side) const { return margins_[side]; }

private:
    wxPrintData paper_;
    std::array<wxPaperSize, 6> papers_;
    wxChoice* paperList_ = nullptr;
    wxRadioButton* portrait_ = nullptr;
    wxRadioButton* landscape_ = nullptr;
    std::array<wxSpinCtrlDouble*, 4> margins_{};
};

} // namespace tools::gui
