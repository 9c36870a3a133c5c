/*
 * Lets the user choose the number of curves, the way registers are divided, and each curve's width
 * and radix. Each control writes its choice into settings_, and the texts and buttons that depend
 * on it are read back from there. The display given as the target receives the choices only
 * through Confirm(), which OK calls before the dialog ends. Building the curves is left to the
 * caller.
 */
#include "curve/gui/CurveSetDlg.h"

#include "curve/GrafelText.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace curve {

using platform::GbkToWx;

namespace {

// A label followed by one or two controls; the controls must already be children of the same
// parent as the label.
wxBoxSizer* Row(wxWindow* parent, const char* label, wxWindow* a, wxWindow* b = nullptr)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, GbkToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(a, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    if (b != nullptr) {
        row->Add(b, 0, wxALIGN_CENTER_VERTICAL);
    }
    return row;
}

} // namespace

// The target is held by reference until the dialog ends. The handlers are bound before the first
// values are set, which is harmless because setting them from code sends no events.
CCurveSetDlg::CCurveSetDlg(wxWindow* parent, CurveDisplay& target)
    : wxDialog(parent, wxID_ANY, GbkToWx(text::kSetCaption)), target_(target), settings_(target)
{
    auto* overall = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kOverallGroup));
    wxWindow* box1 = overall->GetStaticBox();
    registerSamples_ = new wxStaticText(box1, wxID_ANY, wxEmptyString);
    countList = new wxChoice(box1, wxID_ANY);
    for (const char* n : {"1", "2", "3", "4"}) {
        countList->Append(n);
    }
    pointByPoint = new wxRadioButton(box1, wxID_ANY, GbkToWx(text::kPointByPoint), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    byArea = new wxRadioButton(box1, wxID_ANY, GbkToWx(text::kByArea));
    overall->Add(registerSamples_, 0, wxALL, 4);
    overall->Add(Row(box1, text::kCurveCountLabel, countList), 0, wxALL, 4);
    overall->Add(Row(box1, text::kMethodLabel, pointByPoint, byArea), 0, wxALL, 4);

    auto* perCurve = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kCurveSetGroup));
    wxWindow* box2 = perCurve->GetStaticBox();
    curveList = new wxChoice(box2, wxID_ANY);
    curveSamples_ = new wxStaticText(box2, wxID_ANY, wxEmptyString);
    bits16 = new wxRadioButton(box2, wxID_ANY, GbkToWx(text::kBits16), wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    bits32 = new wxRadioButton(box2, wxID_ANY, GbkToWx(text::kBits32));
    // wxRB_GROUP starts a second group in the same box. Without it the four buttons would form one
    // group, and choosing a radix would clear the width.
    decimal = new wxRadioButton(box2, wxID_ANY, GbkToWx(text::kDecimal), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    hex = new wxRadioButton(box2, wxID_ANY, GbkToWx(text::kHexadecimal));
    perCurve->Add(Row(box2, text::kCurveChoiceLabel, curveList), 0, wxALL, 4);
    perCurve->Add(curveSamples_, 0, wxALL, 4);
    perCurve->Add(Row(box2, text::kWidthLabel, bits16, bits32), 0, wxALL, 4);
    perCurve->Add(Row(box2, text::kRadixLabel, decimal, hex), 0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, GbkToWx(text::kOk));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, GbkToWx(text::kCancel)));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(overall, 0, wxEXPAND | wxALL, 6);
    top->Add(perCurve, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(top);

    countList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The list index starts at 0, so the entry "3" at index 2 sets three curves. The curve
        // list is filled again before the state is shown, as it must offer exactly the curves that
        // now exist.
        settings_.SetCurveCount(countList->GetSelection() + 1);
        FillCurveList();
        ShowState();
    });
    curveList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        settings_.SelectCurve(curveList->GetSelection());
        ShowState();
    });
    bits16->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        // The width is set for the selected curve, and ShowState() then reads the sample texts
        // again. The radix and method handlers below store their choice without a refresh.
        settings_.SetWidth(width::k16);
        ShowState();
    });
    bits32->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        settings_.SetWidth(width::k32);
        ShowState();
    });
    decimal->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { settings_.SetRadix(radix::kDecimal); });
    hex->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { settings_.SetRadix(radix::kHex); });
    pointByPoint->Bind(wxEVT_RADIOBUTTON,
                       [this](wxCommandEvent&) { settings_.SetMethod(method::kPointByPoint); });
    byArea->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { settings_.SetMethod(method::kByArea); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Applied before EndModal(), so a caller that sees wxID_OK finds the target already
            // updated. Cancel has no handler here and gets the standard one of wxDialog, which
            // ends without Confirm().
            Confirm();
            EndModal(wxID_OK);
        },
        wxID_OK);

    // Enter confirms from any control, also from the curve count list that
    // holds the keyboard when the dialog opens.
    platform::EnterPressesDefault(*this);

    // Undoes the + 1 of the handler above: three curves select index 2.
    countList->SetSelection(settings_.CurveCount() - 1);
    (settings_.Method() == method::kByArea ? byArea : pointByPoint)->SetValue(true);
    FillCurveList();
    ShowState();
    Centre();
}

void CCurveSetDlg::FillCurveList()
{
    curveList->Clear();
    for (int k = 0; k < settings_.CurveCount(); ++k) {
        curveList->Append(GbkToWx(CurveName(k)));
    }
    // Clear() drops the selection, so it is set again from the settings, which know the curve now
    // selected.
    curveList->SetSelection(settings_.Selected());
}

// Shows the curve selected in settings_, so it runs after each change of curve, count or width.
// Setting one radio button clears the other of its group, which is why only the chosen one is set.
void CCurveSetDlg::ShowState()
{
    const int k = settings_.Selected();
    registerSamples_->SetLabel(GbkToWx(settings_.RegisterSamplesText()));
    curveSamples_->SetLabel(GbkToWx(settings_.CurveSamplesText()));
    (settings_.Width(k) == width::k32 ? bits32 : bits16)->SetValue(true);
    (settings_.Radix(k) == radix::kHex ? hex : decimal)->SetValue(true);
    // The new texts may be wider or narrower than the old ones, so the sizers place the controls
    // again.
    Layout();
}

bool CCurveSetDlg::Confirm()
{
    settings_.Apply(target_);
    return true;
}

} // namespace curve
