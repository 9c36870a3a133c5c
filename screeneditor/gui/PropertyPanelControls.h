#pragma once
// The property panel's wx controls: made once from the panel's layout table
// as children of the canvas view, placed at the panel origin, shown, filled
// and enabled as the panel model says, and each control's events turned
// into the model's operation for it.

#include "screeneditor/PropertyPanel.h"
#include "screeneditor/PropertyPanelWindow.h"

#include <wx/gdicmn.h>

#include <map>
#include <optional>

class wxWindow;
class wxStaticBox;

namespace vyra::gui {

class CEditListCtrl;

class PropertyPanelControls : public PropertyPanelWindow {
public:
    // group: the view's group box 1006 whose caption follows the kind.
    PropertyPanelControls(wxWindow* parent, wxStaticBox* group);

    // The model whose values the controls show and whose operations their
    // events call; set once, before any event.
    void Bind(PropertyPanel& model);
    // The panel origin in the parent's coordinates; places the shown
    // controls again.
    void SetOrigin(const wxPoint& origin);
    wxWindow* Control(int id) const;
    CEditListCtrl* StateList() const { return stateList_; }
    // Where the keyboard goes when the panel hides the control that has it.
    void SetKeyboardHome(wxWindow* home) { keyboardHome_ = home; }

    // --- PropertyPanelWindow --------------------------------------------------
    void ShowLayout() override;
    void ShowFields() override;
    void SelectText(int id, int from, int to) override;
    void FocusStateRow(int row) override;
    void ShowFirstStateRow() override;
    std::optional<StateTextEdit> TakeStateTextEdit(bool endOpen) override;
    bool StateTextBeingEdited() const override;
    std::optional<int> ChooseVectorFont(const std::string& face, int charWidth, int charHeight) override;

private:
    void Create(const PanelControl& control);
    void BindEvents();
    void ShowFieldOf(const PanelControl& control, wxWindow* window);
    void OrderTabByPlace(const std::map<int, PanelRect>& shown);

    wxWindow* parent_;
    wxStaticBox* group_;
    PropertyPanel* model_ = nullptr;
    wxPoint origin_;
    std::map<int, wxWindow*> controls_;
    CEditListCtrl* stateList_ = nullptr;
    wxWindow* keyboardHome_ = nullptr;
    // Set while values go into the controls, so that no control's change
    // event reaches the model meanwhile.
    bool pushing_ = false;
};

} // namespace vyra::gui
