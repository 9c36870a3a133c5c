#pragma once
// "显示器参数": one display model's name, resolution, pixel ratio, minimum
// spacing, download range and function keys. OK checks the fields and
// gives the record; with limited rights only the keys can be changed.

#include "screeneditor/DisplayParameters.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>
#include <string_view>
#include <vector>

class wxButton;
class wxChoice;
class wxTextCtrl;

namespace vyra {
class StyleChooser;
}

namespace vyra::gui {

class CSortListCtrl;

class CDisplayParaDlg : public wxDialog {
public:
    enum : int {
        kNameId = 1231,
        kWidthId = 1233,
        kHeightId = 1235,
        kRatioId = 1237,
        kSpacingId = 1239,
        kStartId = 1241,
        kEndId = 1243,
        kKeyListId = 1229,
        kAddKeyId = 1247,
        kDeleteKeyId = 1248,
    };

    // record: the model to edit, empty for a new one.
    CDisplayParaDlg(wxWindow* parent, std::string_view record, bool limitedRights, StyleChooser& styles);

    // The record OK built.
    const std::string& Record() const { return record_; }
    const DisplayParameters& Parameters() const { return params_; }
    CSortListCtrl* KeyList() const { return keys_; }
    wxTextCtrl* Field(int id) const;
    wxChoice* RatioList() const { return ratio_; }

    // A double click on a key row: pick its style.
    void ChooseKeyStyle(int row);

private:
    void FillKeys();
    void SelectKeyRow(int row);
    void Reselect();
    void Filter(wxTextCtrl* field, void (DisplayParameters::*type)(std::string_view),
                const std::string& (DisplayParameters::*kept)() const);
    void OnTimer(wxTimerEvent& event);
    void OnAddKey(wxCommandEvent& event);
    void OnDeleteKey(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    StyleChooser& styles_;
    DisplayParameters params_;
    std::string record_;
    std::vector<wxTextCtrl*> fields_;
    wxChoice* ratio_ = nullptr;
    CSortListCtrl* keys_ = nullptr;
    wxButton* addKey_ = nullptr;
    wxButton* deleteKey_ = nullptr;
    wxTimer timer_;
};

} // namespace vyra::gui
