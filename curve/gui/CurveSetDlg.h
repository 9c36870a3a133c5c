#pragma once
// "曲线参数配置": the curve count, the sampling method and each curve's width
// and radix, with the samples each curve gets. Modal; on OK the settings go
// into the display, which then rebuilds its curves.

#include "curve/CurveSettings.h"

#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;
class wxStaticText;

namespace curve {

class CCurveSetDlg : public wxDialog {
public:
    CCurveSetDlg(wxWindow* parent, CurveDisplay& target);

    // OK: the settings are written into the target.
    bool Confirm();
    CurveSettings& Settings() { return settings_; }
    // Shows the settings' state in the controls.
    void ShowState();

    wxChoice* countList = nullptr;
    wxChoice* curveList = nullptr;
    wxRadioButton* pointByPoint = nullptr;
    wxRadioButton* byArea = nullptr;
    wxRadioButton* bits16 = nullptr;
    wxRadioButton* bits32 = nullptr;
    wxRadioButton* decimal = nullptr;
    wxRadioButton* hex = nullptr;

private:
    void FillCurveList();

    CurveDisplay& target_;
    CurveSettings settings_;
    wxStaticText* registerSamples_ = nullptr;
    wxStaticText* curveSamples_ = nullptr;
};

} // namespace curve
