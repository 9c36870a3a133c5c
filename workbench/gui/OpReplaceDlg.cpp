/*
 * Builds the device replace dialog and turns its controls into one OpReplace::Controls value for
 * each request to OpReplace. Changes of the devices or the direction reset the range, and the
 * three buttons meet in Press. The step fields are usable only while the third direction is
 * chosen, and their edits go to StepFieldChanged instead of a plain reset.
 */
#include "workbench/gui/OpReplaceDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/FindDialogParts.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

using Parts = FindDialogParts;

COpReplaceDlg::COpReplaceDlg(wxWindow* parent, OpReplace& replace, const std::string& preset)
    : wxDialog(parent, wxID_ANY, Parts::Text(edittexts::kOpReplaceCaption)), replace_(replace)
{
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    old_ = new wxTextCtrl(this, OpReplace::kOldEdit, platform::GbkToWx(preset), wxDefaultPosition,
                          wxSize(160, -1));
    new_ = new wxTextCtrl(this, OpReplace::kNewEdit, wxString(), wxDefaultPosition, wxSize(160, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, Parts::Text(edittexts::kOldOpLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(old_, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, Parts::Text(edittexts::kNewOpLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(new_, 1, wxEXPAND);

    auto* group =
        Parts::DirectionGroup(this, edittexts::kStepRange, directions_, [this] { DirectionClicked(); });
    // StepFields creates the two step edits and sets start_ and end_, which are null until then.
    // ReadControls uses both, so it must not run before this call.
    group->Add(Parts::StepFields(group->GetStaticBox(), start_, end_,
                                 [this](const std::string& text) { return replace_.StepFieldChanged(text); }),
               0, wxLEFT | wxBOTTOM, 20);

    Parts::ReplaceFrame(this, fields, group, {kFindNextId, kReplaceId, kReplaceAllId},
                        [this](int buttonId) { Press(buttonId); });

    for (wxTextCtrl* device : {old_, new_})
        device->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { replace_.ResetRange(ReadControls()); });
    // Both step fields start disabled, and from here on DirectionClicked decides their state.
    start_->Enable(false);
    end_->Enable(false);
    Parts::FocusField(this, OpReplace::kOldEdit);
    CentreOnParent();
}

OpReplace::Controls COpReplaceDlg::ReadControls() const
{
    return {platform::WxToGbk(old_->GetValue()), platform::WxToGbk(new_->GetValue()),
            Parts::DirectionOf(directions_), platform::WxToGbk(start_->GetValue()),
            platform::WxToGbk(end_->GetValue())};
}

void COpReplaceDlg::DirectionClicked()
{
    // One reading serves both the enabling and the reset, so the two act on the same direction.
    // Choosing kThird enables both fields, and any other choice disables them while their text is
    // still passed on.
    const OpReplace::Controls controls = ReadControls();
    start_->Enable(controls.direction == SearchRange::kThird);
    end_->Enable(controls.direction == SearchRange::kThird);
    replace_.ResetRange(controls);
}

void COpReplaceDlg::Press(int buttonId)
{
    const OpReplace::Controls controls = ReadControls();
    int focus = OpReplace::kNoFocus;
    // Ids 1039 and 1043 are tested by name and everything else, such as 1044, replaces all. A
    // further button therefore needs its own branch before the last one.
    if (buttonId == kFindNextId)
        focus = replace_.FindNext(controls);
    else if (buttonId == kReplaceId)
        focus = replace_.Replace(controls);
    else
        focus = replace_.ReplaceAll(controls);
    if (focus != OpReplace::kNoFocus)
        Parts::FocusField(this, focus);
}

} // namespace workbench::gui
