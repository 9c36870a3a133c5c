/*
 * Builds the option panel used for both print kinds and moves values between its controls and the
 * engine's option structs. Load fills the controls, user events adjust what is enabled, and Take
 * reads the controls back. The instruction-list overloads pass through a temporary LadderOptions,
 * so the control handling exists once. Each step edit is paired with its last accepted text, which
 * FilterDigits restores when a change is refused.
 */
#include "tools/gui/ProPrintPage.h"

#include "platform/wx/WxText.h"
#include "tools/PrintRange.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tools::gui {

namespace {

wxString T(const char* gbk)
{
    return platform::GbkToWx(gbk);
}

const char* const kRangeGroup = "\xb4\xf2\xd3\xa1\xb7\xb6\xce\xa7"; // print range
const char* const kWhole = "\xc8\xab\xb2\xbf\xb7\xb6\xce\xa7";
const char* const kStepRange = "\xb7\xb6\xce\xa7\xd6\xb8\xb6\xa8";
const char* const kDash = "\xb2\xbd --";
const char* const kStepUnit = "\xb2\xbd";
const char* const kExtraGroup = "\xb8\xbd\xbc\xd3\xd0\xc5\xcf\xa2"; // extra information
const char* const kDeviceComments = "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd";
const char* const kBlockComments = "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd";
const char* const kOutputComments = "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd";
const char* const kMachineNames = "\xbb\xfa\xc6\xf7\xc3\xfb";
const char* const kReplace = "\xcc\xe6\xbb\xbb\xcf\xd4\xca\xbe";
const char* const kBeside = "\xb2\xa2\xc1\xd0\xcf\xd4\xca\xbe";

} // namespace

// The controls start without option values or matching enabled states, so Load has to run before
// the page is shown.
ProPrintPage::ProPrintPage(wxWindow* parent, bool ladderPage)
    : wxPanel(parent, wxID_ANY), ladderPage_(ladderPage)
{
    auto* range = new wxStaticBoxSizer(wxVERTICAL, this, T(kRangeGroup));
    wxWindow* rangeBox = range->GetStaticBox();
    // wxRB_GROUP opens a radio group that the next button joins. Another radio button created
    // between the two would end up in the same group.
    whole_ = new wxRadioButton(rangeBox, print_id::kWholeRange, T(kWhole), wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    stepRange_ = new wxRadioButton(rangeBox, print_id::kStepRange, T(kStepRange));
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    // The Tab key follows creation order, so the start edit must be made before the end edit.
    start_ = AddStepEdit(rangeBox, print_id::kStartStep);
    dash_ = new wxStaticText(rangeBox, wxID_ANY, T(kDash));
    end_ = AddStepEdit(rangeBox, print_id::kEndStep);
    unit_ = new wxStaticText(rangeBox, wxID_ANY, T(kStepUnit));
    steps->Add(start_, 0, wxALIGN_CENTER_VERTICAL);
    steps->Add(dash_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    steps->Add(end_, 0, wxALIGN_CENTER_VERTICAL);
    steps->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    range->Add(whole_, 0, wxALL, 4);
    range->Add(stepRange_, 0, wxALL, 4);
    range->Add(steps, 0, wxALL, 4);

    auto* extra = new wxStaticBoxSizer(wxVERTICAL, this, T(kExtraGroup));
    wxWindow* extraBox = extra->GetStaticBox();
    device_ = new wxCheckBox(extraBox, print_id::kDeviceComments, T(kDeviceComments));
    block_ = new wxCheckBox(extraBox, print_id::kBlockComments, T(kBlockComments));
    output_ = new wxCheckBox(extraBox, print_id::kOutputComments, T(kOutputComments));
    names_ = new wxCheckBox(extraBox, print_id::kMachineNames, T(kMachineNames));
    extra->Add(device_, 0, wxALL, 4);
    extra->Add(block_, 0, wxALL, 4);
    extra->Add(output_, 0, wxALL, 4);
    extra->Add(names_, 0, wxALL, 4);
    // On the instruction-list page replace_ and beside_ stay null, so any use of them must be
    // guarded by ladderPage_.
    if (ladderPage_) {
        replace_ = new wxRadioButton(extraBox, print_id::kReplaceNames, T(kReplace), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
        beside_ = new wxRadioButton(extraBox, print_id::kNamesBeside, T(kBeside));
        auto* modes = new wxBoxSizer(wxHORIZONTAL);
        modes->Add(replace_, 0, wxRIGHT, 12);
        modes->Add(beside_);
        extra->Add(modes, 0, wxLEFT | wxALL, 4);
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(range, 1, wxEXPAND | wxALL, 6);
    top->Add(extra, 1, wxEXPAND | wxALL, 6);
    SetSizer(top);

    // A radio button reports its own selection but not its loss, so both buttons of the pair need
    // the handler.
    whole_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    stepRange_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    names_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
}

// The handler tells the edits apart by id: kStartStep uses startAccepted_, and any other id uses
// endAccepted_. A third edit would therefore share the end edit's text.
wxTextCtrl* ProPrintPage::AddStepEdit(wxWindow* parent, int id)
{
    auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    edit->Bind(wxEVT_TEXT, [this, edit, id](wxCommandEvent&) {
        FilterDigits(*edit, id == print_id::kStartStep ? startAccepted_ : endAccepted_);
    });
    return edit;
}

// Judges the whole text after each change, so a paste with one bad character is refused entirely.
// With "12" accepted, typing "a" at the end gives "12a" and caret 3; the text returns to "12" and
// the caret is clamped to 2.
void ProPrintPage::FilterDigits(wxTextCtrl& edit, wxString& accepted)
{
    const wxString text = edit.GetValue();
    if (PrintRange::IsStepText(platform::WxToGbk(text))) {
        accepted = text;
        return;
    }
    // Put the last accepted text back; the caret stays where it was in the
    // refused one.
    const long caret = edit.GetInsertionPoint();
    // ChangeValue sends no wxEVT_TEXT. SetValue would call this handler again from inside itself.
    edit.ChangeValue(accepted);
    edit.SetInsertionPoint(std::min<long>(caret, static_cast<long>(accepted.length())));
}

// Derives everything from the current control states, so it can be called at any time after
// construction. Disabled edits keep their text, and Take still stores it.
void ProPrintPage::UpdateEnabling()
{
    const bool steps = stepRange_->GetValue();
    start_->Enable(steps);
    end_->Enable(steps);
    dash_->Enable(steps);
    unit_->Enable(steps);
    if (ladderPage_) {
        replace_->Enable(names_->GetValue());
        beside_->Enable(names_->GetValue());
    }
}

// Gives the same coding as the rangeMode option: 1 for a step range, 0 for the whole program.
int ProPrintPage::RangeMode() const
{
    return stepRange_->GetValue() ? 1 : 0;
}

std::string ProPrintPage::StartText() const
{
    return platform::WxToGbk(start_->GetValue());
}

std::string ProPrintPage::EndText() const
{
    return platform::WxToGbk(end_->GetValue());
}

void ProPrintPage::Load(const CPrintEngine::LadderOptions& options)
{
    (options.rangeMode == 1 ? stepRange_ : whole_)->SetValue(true);
    // The accepted texts must be set by hand, since ChangeValue raises no event to do it.
    // Otherwise the first refused key would bring back an older text instead of the loaded one.
    startAccepted_ = platform::GbkToWx(options.startStep);
    endAccepted_ = platform::GbkToWx(options.endStep);
    start_->ChangeValue(startAccepted_);
    end_->ChangeValue(endAccepted_);
    device_->SetValue(options.deviceComments != 0);
    block_->SetValue(options.blockComments != 0);
    output_->SetValue(options.outputComments != 0);
    names_->SetValue(options.machineNames != 0);
    if (ladderPage_) {
        (options.machineNameMode == 1 ? beside_ : replace_)->SetValue(true);
    }
    // Setting radio buttons and checkboxes from code sends no events, so the enabled states must
    // be refreshed here.
    UpdateEnabling();
}

// machineNameMode is not copied because this struct's page has no such control, and the other Load
// reads it on the ladder page alone. A field added to both option structs must be copied here and
// in the matching Take.
void ProPrintPage::Load(const CPrintEngine::InsListOptions& options)
{
    CPrintEngine::LadderOptions same;
    same.rangeMode = options.rangeMode;
    same.startStep = options.startStep;
    same.endStep = options.endStep;
    same.deviceComments = options.deviceComments;
    same.blockComments = options.blockComments;
    same.outputComments = options.outputComments;
    same.machineNames = options.machineNames;
    Load(same);
}

// The step texts are stored even when the whole range is chosen, so a range typed earlier returns
// at the next Load.
void ProPrintPage::Take(CPrintEngine::LadderOptions& options) const
{
    options.rangeMode = RangeMode();
    options.startStep = StartText();
    options.endStep = EndText();
    options.deviceComments = device_->GetValue() ? 1 : 0;
    options.blockComments = block_->GetValue() ? 1 : 0;
    options.outputComments = output_->GetValue() ? 1 : 0;
    options.machineNames = names_->GetValue() ? 1 : 0;
    // Without the mode buttons the caller's machineNameMode is left as it was.
    if (ladderPage_) {
        options.machineNameMode = beside_->GetValue() ? 1 : 0;
    }
}

// Fields are copied one by one, so anything else in the caller's options keeps its value.
void ProPrintPage::Take(CPrintEngine::InsListOptions& options) const
{
    CPrintEngine::LadderOptions same;
    Take(same);
    options.rangeMode = same.rangeMode;
    options.startStep = same.startStep;
    options.endStep = same.endStep;
    options.deviceComments = same.deviceComments;
    options.blockComments = same.blockComments;
    options.outputComments = same.outputComments;
    options.machineNames = same.machineNames;
}

} // namespace tools::gui
