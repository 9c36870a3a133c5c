/*
 * Builds the controls of the replace dialog and turns each user action into a call on the
 * InsReplace it was given. A change of symbol, text or direction ends in ResetRange, and a button
 * goes through Press to the matching search or replace call. Both paths first take one snapshot of
 * all fields with ReadControls. The InsReplace is held by reference, so it must outlive the
 * dialog.
 */
#include "workbench/gui/InsReplaceDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/FindDialogParts.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

using Parts = FindDialogParts;

CInsReplaceDlg::CInsReplaceDlg(wxWindow* parent, InsReplace& replace)
    : wxDialog(parent, wxID_ANY, Parts::Text(edittexts::kInsReplaceCaption)), replace_(replace)
{
    // Three columns: the six Add calls below fill two rows of label, symbol and text.
    auto* fields = new wxFlexGridSizer(3, 4, 4);
    // Made row by row: Tab goes through the fields in the order they are made.
    oldSymbol_ = Parts::SymbolList(this, InsReplace::kOldSymbol);
    oldText_ = new wxTextCtrl(this, InsReplace::kOldEdit, wxString(), wxDefaultPosition, wxSize(160, -1));
    newSymbol_ = Parts::SymbolList(this, InsReplace::kNewSymbol);
    newText_ = new wxTextCtrl(this, InsReplace::kNewEdit, wxString(), wxDefaultPosition, wxSize(160, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, Parts::Text(edittexts::kOldInsLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(oldSymbol_);
    fields->Add(oldText_, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, Parts::Text(edittexts::kNewInsLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(newSymbol_);
    fields->Add(newText_, 1, wxEXPAND);

    auto* group =
        Parts::DirectionGroup(this, edittexts::kStepRange, directions_, [this] { DirectionClicked(); });
    // start_ and end_ must be set here, before the Enable calls below and DirectionClicked
    // dereference them.
    group->Add(Parts::StepFields(group->GetStaticBox(), start_, end_,
                                 [this](const std::string& text) { return replace_.StepFieldChanged(text); }),
               0, wxLEFT | wxBOTTOM, 20);

    Parts::ReplaceFrame(this, fields, group, {kFindNextId, kReplaceId, kReplaceAllId},
                        [this](int buttonId) { Press(buttonId); });

    // Any one change reads every field through ReadControls, so these handlers are bound after all
    // controls exist.
    for (wxChoice* symbol : {oldSymbol_, newSymbol_})
        symbol->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { replace_.ResetRange(ReadControls()); });
    for (wxTextCtrl* text : {oldText_, newText_})
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { replace_.ResetRange(ReadControls()); });
    start_->Enable(false);
    end_->Enable(false);
    Parts::FocusField(this, InsReplace::kOldEdit);
    CentreOnParent();
}

// The values are matched by position, so their order must follow the members of Controls. The step
// texts are read even while their boxes are disabled.
InsReplace::Controls CInsReplaceDlg::ReadControls() const
{
    return {oldSymbol_->GetSelection(),         platform::WxToGbk(oldText_->GetValue()),
            newSymbol_->GetSelection(),         platform::WxToGbk(newText_->GetValue()),
            Parts::DirectionOf(directions_),    platform::WxToGbk(start_->GetValue()),
            platform::WxToGbk(end_->GetValue())};
}

void CInsReplaceDlg::DirectionClicked()
{
    const InsReplace::Controls controls = ReadControls();
    // Disabling a box keeps its text, which is there again when the third direction is chosen once
    // more.
    start_->Enable(controls.direction == SearchRange::kThird);
    end_->Enable(controls.direction == SearchRange::kThird);
    replace_.ResetRange(controls);
}

void CInsReplaceDlg::Press(int buttonId)
{
    const InsReplace::Controls controls = ReadControls();
    int focus = InsReplace::kNoFocus;
    // Any id but the first two runs ReplaceAll, so a new button needs its own branch.
    if (buttonId == kFindNextId)
        focus = replace_.FindNext(controls);
    else if (buttonId == kReplaceId)
        focus = replace_.Replace(controls);
    else
        focus = replace_.ReplaceAll(controls);
    // The result is a control id such as kOldEdit; kNoFocus leaves the focus where it is.
    if (focus != InsReplace::kNoFocus)
        Parts::FocusField(this, focus);
}

} // namespace workbench::gui
