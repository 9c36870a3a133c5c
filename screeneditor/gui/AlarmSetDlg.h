#pragma once
// "报警设置": the project's alarm list, its linked bit variable, start
// address, font and character size. Texts are typed into the list in place;
// OK writes the alarm settings record when something changed.

#include "screeneditor/AlarmSettings.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxChoice;
class wxTextCtrl;

namespace vyra {
class CVyraDoc;
class StyleChooser;
} // namespace vyra

namespace vyra::gui {

class CEditListCtrl;

class CAlarmSetDlg : public wxDialog {
public:
    enum : int {
        kResourceId = 1203,
        kStartId = 1205,
        kListId = 1206,
        kAddBitmapId = 1207,
        kFontId = 1020,
        kWidthId = 1022,
        kHeightId = 1024,
    };

    CAlarmSetDlg(wxWindow* parent, CVyraDoc& doc, StyleChooser& styles);

    const AlarmSettings& Settings() const { return settings_; }
    CEditListCtrl* List() const { return list_; }
    wxTextCtrl* StartField() const { return start_; }
    wxChoice* ResourceList() const { return resource_; }
    wxChoice* FontList() const { return font_; }

private:
    void FillList();
    void OnStartChanged(wxCommandEvent& event);
    void OnAddBitmap(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void TakeOverEdit();
    void OnOk(wxCommandEvent& event);

    CVyraDoc& doc_;
    StyleChooser& styles_;
    AlarmSettings settings_;
    wxChoice* resource_ = nullptr;
    wxChoice* font_ = nullptr;
    wxChoice* width_ = nullptr;
    wxChoice* height_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxButton* addBitmap_ = nullptr;
    CEditListCtrl* list_ = nullptr;
    wxTimer timer_;
};

} // namespace vyra::gui
