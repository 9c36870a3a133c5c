/*
 * Shows a packed 32-bit IPv4 address as four number fields and packs it again on request. The
 * constructor takes the address apart, most significant byte first, and ReadControls joins the
 * fields in the same order; the two must stay in step. The port travels as plain text and is not
 * checked here.
 */
#include "workbench/gui/CommSetDtuDlg.h"

#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"
#include "workbench/CommSetTexts.h"
#include "workbench/LocalHostInfo.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

CCommSetDtuDlg::CCommSetDtuDlg(wxWindow* parent, const CommSetChoices& choices) : wxPanel(parent, 366)
{
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kIpLabel)), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    // For 0xC0A8010A the shifts 24, 16, 8 and 0 give 192, 168, 1 and 10. The ids go up in tens,
    // 1133, 1143, 1153 and 1163, and so miss 1134 and 1135, which the button and the port field
    // use.
    for (std::size_t i = 0; i < address_.size(); ++i) {
        // The first field is the address's most significant byte.
        const int value = static_cast<int>((choices.dtuAddress >> (8 * (3 - i))) & 0xFF);
        // The toolkit's own width: the widest value with both arrows; a
        // narrower field loses its "+" and makes GTK complain.
        address_[i] = new wxSpinCtrl(this, kAddressId + static_cast<int>(i) * 10, wxEmptyString,
                                     wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 255, value);
        // A dot goes before each field except the first.
        if (i > 0)
            fields->Add(new wxStaticText(this, wxID_ANY, "."), 0, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
        fields->Add(address_[i]);
    }
    grid->Add(fields);
    grid->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kNetPortLabel)), 0,
              wxALIGN_CENTER_VERTICAL);
    port_ = new wxTextCtrl(this, kPortId, platform::GbkToWx(choices.dtuPortText));
    grid->Add(port_, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The frame around the page keeps the space at its sides.
    sizer->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    auto* show = new wxButton(this, kShowLocalId, platform::GbkToWx(texts::kShowLocalIp));
    show->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShowLocalAddress(); });
    sizer->Add(show, 0, wxTOP | wxBOTTOM, 4);
    SetSizerAndFit(sizer);
}

void CCommSetDtuDlg::ReadControls(CommSetChoices& choices) const
{
    // Each field pushes the earlier ones up a byte: 192, 168, 1, 10 builds 0xC0, 0xC0A8, 0xC0A801,
    // 0xC0A8010A. The mask keeps a value from spilling into its neighbour's byte.
    std::uint32_t address = 0;
    for (const wxSpinCtrl* field : address_)
        address = (address << 8) | static_cast<std::uint32_t>(field->GetValue() & 0xFF);
    choices.dtuAddress = address;
    choices.dtuPortText = platform::WxToGbk(port_->GetValue());
}

void CCommSetDtuDlg::OnShowLocalAddress()
{
    platform::ShowMessageBox(this, LocalHostInfo::Describe(), "Ladix", wxOK | wxICON_INFORMATION);
}

} // namespace workbench::gui
