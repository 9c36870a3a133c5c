/*
 * Draws what the typing assistant describes in three popup windows, a list box for names and two
 * painted tips. ShowPopups takes a whole description at a time, keeps the tip texts and shows or
 * hides each window; the paint handlers later draw from the kept texts. Selections and double
 * clicks in the list go back to the assistant once SetAssistant has supplied one.
 */
#include "workbench/gui/WxAssistantPopups.h"

#include "platform/wx/WxText.h"
#include "workbench/TypingAssistant.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

namespace workbench::gui {

namespace {

constexpr int kListBoxId = 1136;

// Draws a tip's three lines, the bold run of the operand tip in bold.
void PaintTip(wxPopupWindow* window, const AssistantTip& tip)
{
    wxAutoBufferedPaintDC dc(window);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
    dc.Clear();
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    wxFont font = window->GetFont();
    // The height between the two margins is shared equally by three lines; integer division drops
    // the remainder.
    const int lineHeight = (TypingAssistant::kTipHeight - 2 * TypingAssistant::kTipMargin) / 3;
    for (std::size_t i = 0; i < tip.lines.size(); ++i) {
        const int y = TypingAssistant::kTipMargin + static_cast<int>(i) * lineHeight;
        const std::string& line = tip.lines[i];
        // Only the third line can hold a bold run. A negative position, or one at or past the end
        // of the line, draws it plain.
        if (i != 2 || tip.boldPosition < 0 || static_cast<std::size_t>(tip.boldPosition) >= line.size()) {
            dc.SetFont(font);
            dc.DrawText(platform::GbkToWx(line), TypingAssistant::kTipMargin, y);
            continue;
        }
        const auto at = static_cast<std::size_t>(tip.boldPosition);
        const std::string head = line.substr(0, at);
        // The run is three bytes of the GBK text, or fewer at the end of the line. With "ABCDEFG"
        // and position 2 the head is "AB", the bold part "CDE" and the tail "FG".
        const std::string bold = line.substr(at, 3);
        const std::string tail = at + 3 < line.size() ? line.substr(at + 3) : std::string();
        int x = TypingAssistant::kTipMargin;
        dc.SetFont(font);
        dc.DrawText(platform::GbkToWx(head), x, y);
        // Each part is measured while its own font is still set, since bold text has other widths;
        // the next part starts where this one ends.
        x += dc.GetTextExtent(platform::GbkToWx(head)).x;
        dc.SetFont(font.Bold());
        dc.DrawText(platform::GbkToWx(bold), x, y);
        x += dc.GetTextExtent(platform::GbkToWx(bold)).x;
        dc.SetFont(font);
        dc.DrawText(platform::GbkToWx(tail), x, y);
    }
}

void Place(wxWindow* window, const ScreenRect& place)
{
    window->SetSize(place.x, place.y, place.width, place.height);
}

} // namespace

WxAssistantPopups::WxAssistantPopups(wxWindow* owner)
    : list_(new wxPopupWindow(owner)), insTip_(new wxPopupWindow(owner)), opTip_(new wxPopupWindow(owner))
{
    names_ = new wxListBox(list_, kListBoxId, wxPoint(0, 0), wxSize(80, 138), 0, nullptr, wxLB_SINGLE);
    names_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        // The assistant is made after the popups, so the pointer is null until SetAssistant.
        if (assistant_ != nullptr)
            assistant_->OnListSelect(event.GetSelection());
    });
    names_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (assistant_ != nullptr)
            assistant_->OnListChoose();
    });
    // wxAutoBufferedPaintDC requires this background style, and PaintTip clears the background
    // itself.
    for (wxPopupWindow* tip : {insTip_, opTip_})
        tip->SetBackgroundStyle(wxBG_STYLE_PAINT);
    insTip_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintTip(insTip_, insTipText_); });
    opTip_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintTip(opTip_, opTipText_); });
}

WxAssistantPopups::~WxAssistantPopups()
{
    // The list box is a child of list_ and goes with it.
    for (wxPopupWindow* window : {list_, insTip_, opTip_})
        window->Destroy();
}

bool WxAssistantPopups::ListShown() const
{
    return list_->IsShown();
}

void WxAssistantPopups::ShowTip(wxPopupWindow* window, const AssistantTip& tip, bool shown)
{
    if (!shown) {
        window->Hide();
        return;
    }
    Place(window, tip.place);
    window->Show();
    window->Refresh();
}

void WxAssistantPopups::ShowPopups(const AssistantPopups& popups)
{
    if (popups.listShown) {
        names_->Set(wxArrayString());
        for (const std::string& name : popups.names)
            names_->Append(platform::GbkToWx(name));
        // A selection outside the names, such as -1, leaves no row selected. SetSelection sends no
        // event, so the assistant is not called back from here.
        if (popups.selection >= 0 && popups.selection < static_cast<int>(names_->GetCount()))
            names_->SetSelection(popups.selection);
        Place(list_, popups.listPlace);
        names_->SetSize(0, 0, popups.listPlace.width, popups.listPlace.height);
        list_->Show();
    } else {
        list_->Hide();
    }
    // Stored before the tips are shown, because painting happens later and reads these members,
    // not the argument.
    insTipText_ = popups.insTip;
    opTipText_ = popups.opTip;
    ShowTip(insTip_, insTipText_, popups.insTipShown);
    ShowTip(opTip_, opTipText_, popups.opTipShown);
}

int WxAssistantPopups::FirstVisibleEntry() const
{
    return names_->GetTopItem();
}

int WxAssistantPopups::ScreenHeight() const
{
    // Measures the display with index 0, whichever display the popups are on.
    return wxDisplay(0u).GetGeometry().height;
}

} // namespace workbench::gui
