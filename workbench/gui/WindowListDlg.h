#pragma once
// The window list dialog "窗口": the open project frames in a list that
// takes several choices, and buttons to activate, save and close the chosen
// frames and to close the dialog, over a WindowList, which holds the frames,
// the choice and every decision. Activating a frame ends the dialog, and so
// does closing the last one.

#include "workbench/WindowList.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;

namespace workbench::gui {

class WindowListDlg : public wxDialog {
public:
    WindowListDlg(wxWindow* parent, WindowListHost& host);

    const WindowList& List() const { return list_; }
    wxListBox* FrameList() const { return frames_; }
    wxButton* ActivateButton() const { return activate_; }
    wxButton* SaveButton() const { return save_; }
    wxButton* CloseFramesButton() const { return closeFrames_; }
    wxButton* CloseButton() const { return close_; }

private:
    // Shows the list's frames, its choice and the buttons that apply.
    void ShowFrames();
    void ShowButtons();
    void OnChoice();
    void OnActivate();
    void OnSave();
    void OnCloseFrames();

    WindowList list_;
    wxListBox* frames_ = nullptr;
    wxButton* activate_ = nullptr;
    wxButton* save_ = nullptr;
    wxButton* closeFrames_ = nullptr;
    wxButton* close_ = nullptr;
};

} // namespace workbench::gui
