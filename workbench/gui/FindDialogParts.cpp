/*
 * Builds the controls that several find and replace dialogs have in common and wires them to
 * callbacks the dialogs pass in. The class holds no state: the radio buttons and step fields go
 * back to the caller through reference parameters, and the handlers keep their own copies of the
 * callbacks. The windows made here belong to their wx parents. ReplaceFrame comes last, as it
 * takes the finished sizers and fits the dialog around them.
 */
#include "workbench/gui/FindDialogParts.h"

#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/InsSymbols.h"
#include "workbench/SearchRange.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

namespace {
constexpr int kFirstDirectionId = 1040;
constexpr int kStartStepId = 1008;
constexpr int kEndStepId = 1009;
} // namespace

wxString FindDialogParts::Text(const char* gbk)
{
    return platform::GbkToWx(gbk);
}

wxStaticBoxSizer* FindDialogParts::DirectionGroup(wxWindow* parent, const char* third,
                                                  std::array<wxRadioButton*, 3>& radios,
                                                  const std::function<void()>& clicked)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, Text(edittexts::kDirectionGroup));
    const std::array<const char*, 3> texts{edittexts::kFromStart, edittexts::kFromCursorDown, third};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        radios[i] =
            new wxRadioButton(group->GetStaticBox(), kFirstDirectionId + static_cast<int>(i), Text(texts[i]),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        // The callback is captured by value, because the handler runs long after the reference
        // parameter has gone.
        radios[i]->Bind(wxEVT_RADIOBUTTON, [clicked](wxCommandEvent&) { clicked(); });
        group->Add(radios[i], 0, wxALL, 3);
    }
    // SetValue sends no wxEVT_RADIOBUTTON, so `clicked` is not called for this first choice.
    radios[0]->SetValue(true);
    return group;
}

// The direction is the index of the checked button, 0 to 2, so the order of the texts in
// DirectionGroup must match the values the search expects.
int FindDialogParts::DirectionOf(const std::array<wxRadioButton*, 3>& radios)
{
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->GetValue())
            return static_cast<int>(i);
    return SearchRange::kFromStart;
}

wxChoice* FindDialogParts::SymbolList(wxWindow* parent, int id)
{
    auto* list = new wxChoice(parent, id, wxDefaultPosition, wxSize(90, -1));
    // Entries are appended in symbol order, so the selected index is also the symbol number that
    // InsSymbols::Text takes.
    for (int s = 0; s < InsSymbols::kCount; ++s)
        list->Append(Text(InsSymbols::Text(s)));
    list->SetSelection(0);
    return list;
}

wxSizer* FindDialogParts::StepFields(wxWindow* parent, wxTextCtrl*& start, wxTextCtrl*& end,
                                     const std::function<bool(const std::string&)>& filter)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    start = new wxTextCtrl(parent, kStartStepId, "0", wxDefaultPosition, wxSize(60, -1));
    end = new wxTextCtrl(parent, kEndStepId, "1", wxDefaultPosition, wxSize(60, -1));
    row->Add(start, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, Text(edittexts::kStepDash)), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    row->Add(end, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, Text(edittexts::kStepUnit)), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    // Each field gets its own kept text, held by a shared_ptr so that it lives as long as the
    // handler. The starting texts "0" and "1" are taken as valid without asking the filter.
    for (wxTextCtrl* field : {start, end}) {
        // The text the filter last took; a refused change goes back to it.
        auto kept = std::make_shared<wxString>(field->GetValue());
        field->Bind(wxEVT_TEXT, [field, kept, filter](wxCommandEvent&) {
            const wxString now = field->GetValue();
            if (filter(platform::WxToGbk(now))) {
                *kept = now;
                return;
            }
            // The caret moves back by the number of characters the refused change added. If "12"
            // became "1x2" with the caret at 2, one is dropped and it returns to 1. A refused
            // deletion gives a negative count and moves it right.
            const long caret = field->GetInsertionPoint();
            const long dropped = static_cast<long>(now.length()) - static_cast<long>(kept->length());
            // ChangeValue sends no wxEVT_TEXT; SetValue would run this handler again from inside
            // itself.
            field->ChangeValue(*kept);
            field->SetInsertionPoint(std::max(0L, caret - dropped));
        });
    }
    return row;
}

void FindDialogParts::FocusField(wxWindow* dialog, int id)
{
    // An id that is not found, or that belongs to something other than a text field, leaves the
    // focus where it is.
    if (auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id))) {
        field->SetFocus();
        field->SelectAll();
    }
}

void FindDialogParts::ReplaceFrame(wxWindow* dialog, wxSizer* fields, wxSizer* group,
                                   const std::array<int, 3>& ids, const std::function<void(int)>& press)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(fields, 0, wxALL | wxEXPAND, 6);
    left->Add(group, 0, wxALL | wxEXPAND, 6);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const std::array<const char*, 3> texts{edittexts::kFindNext, edittexts::kReplace, edittexts::kReplaceAll};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* button = new wxButton(dialog, ids[i], Text(texts[i]));
        // The id is copied into the handler, since `ids` is the caller's array and may be gone by
        // the time of a click.
        button->Bind(wxEVT_BUTTON, [press, id = ids[i]](wxCommandEvent&) { press(id); });
        buttons->Add(button, 0, wxALL | wxEXPAND, 4);
        if (i == 1)
            button->SetDefault();
    }
    // This button has no handler here; the dialog's own treatment of wxID_CANCEL applies.
    buttons->Add(new wxButton(dialog, wxID_CANCEL, Text(edittexts::kClose)), 0, wxALL | wxEXPAND, 4);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxALL, 4);
    top->Add(buttons, 0, wxALL, 6);
    dialog->SetSizerAndFit(top);
}

} // namespace workbench::gui
