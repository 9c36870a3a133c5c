/*
 * Shows what the assistant describes and reports the list's clicks and keys back to it. Each
 * ShowPopups call carries the whole state: the pick list is refilled if its names changed, a shown
 * tip is drawn into its bitmap, and all three windows go through Place, which hides them or sizes
 * and shows them. The tips reach the screen later, when their paint handler copies the bitmap.
 * Events run the other way through the attached assistant; while none is attached, choices and
 * selections are dropped and keys go on to the list box.
 */
#include "workbench/gui/InsAssistPopups.h"

#include "platform/wx/WxText.h"
#include "platform/wx/WxWindowGroup.h"

#include <gtk/gtk.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/settings.h>

namespace workbench::gui {

namespace {
constexpr const char* kTipFace = "WenQuanYi Zen Hei";
constexpr int kTipFontHeight = 12;
const wxColour kTipBorder(0xA7, 0xA6, 0xAA);
const wxColour kTipFill(0xFF, 0xFF, 0xE1);
// The rule lies between the second and third lines: 12-pixel text starting at 24 ends at 36, and
// the third line starts at 48.
constexpr int kRuleY = 41;
constexpr int kLineY[3] = {6, 24, 48};
constexpr int kBoldChars = 3;

// The height is in pixels, and width 0 leaves the width to the face.
wxFont TipFont(bool bold)
{
    return wxFont(wxFontInfo(wxSize(0, kTipFontHeight))
                      .Family(wxFONTFAMILY_SWISS)
                      .FaceName(kTipFace)
                      .Weight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
}
} // namespace

// --- tips -------------------------------------------------------------------------------

AssistTipPopup::AssistTipPopup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &AssistTipPopup::OnPaint, this);
}

void AssistTipPopup::ShowTip(const AssistantTip& tip)
{
    // A bitmap needs a positive size, so an empty place still gives a picture of 1 x 1.
    const int width = std::max(tip.place.width, 1);
    const int height = std::max(tip.place.height, 1);
    picture_ = wxBitmap(width, height, 24);
    wxMemoryDC dc(picture_);
    dc.SetPen(wxPen(kTipBorder, 1));
    dc.SetBrush(wxBrush(kTipFill));
    dc.DrawRectangle(0, 0, width, height);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(TypingAssistant::kTipMargin, kRuleY, tip.textWidth + TypingAssistant::kTipMargin, kRuleY);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxFont normal = TipFont(false);
    dc.SetFont(normal);
    const int x = TypingAssistant::kTipMargin;
    const int w = TypingAssistant::kCharWidth;
    for (int i = 0; i < 3; ++i) {
        const std::string& line = tip.lines[static_cast<std::size_t>(i)];
        // Only the middle line can have a bold part. A position that is negative or past the
        // line's end leaves the line plain, which also keeps the substr calls below in range.
        const bool bold =
            i == 1 && tip.boldPosition >= 0 && static_cast<std::size_t>(tip.boldPosition) < line.size();
        if (!bold) {
            dc.DrawText(platform::GbkToWx(line), x, kLineY[i]);
            continue;
        }
        // The operand under the caret in bold, at the column it has in the line.
        const auto at = static_cast<std::size_t>(tip.boldPosition);
        // Positions count GBK bytes and each byte takes one column of kCharWidth. With
        // boldPosition 4 in a line of 10 bytes, bytes 0 to 3 are drawn at x, 4 to 6 in bold at x +
        // 4w, and 7 to 9 at x + 7w. The columns are computed, not measured, so a wider bold face
        // does not shift the rest.
        dc.DrawText(platform::GbkToWx(line.substr(0, at)), x, kLineY[i]);
        dc.SetFont(TipFont(true));
        dc.DrawText(platform::GbkToWx(line.substr(at, kBoldChars)), x + w * tip.boldPosition, kLineY[i]);
        dc.SetFont(normal);
        // A bold part that reaches the line's end has no rest; past the end substr would throw.
        if (at + kBoldChars < line.size()) {
            dc.DrawText(platform::GbkToWx(line.substr(at + kBoldChars)),
                        x + w * tip.boldPosition + w * kBoldChars, kLineY[i]);
        }
    }
    // The bitmap has to leave this DC before the paint handler draws it.
    dc.SelectObject(wxNullBitmap);
    Refresh(false);
}

void AssistTipPopup::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (picture_.IsOk()) {
        dc.DrawBitmap(picture_, 0, 0);
    }
}

// --- the popups ---------------------------------------------------------------------------

InsAssistPopups::InsAssistPopups(wxWindow* dialog)
    : list_(new wxPopupWindow(dialog, wxBORDER_SIMPLE)), insTip_(new AssistTipPopup(dialog)),
      opTip_(new AssistTipPopup(dialog))
{
    // The size is only a start; ShowPopups sets the real one.
    listBox_ = new wxListBox(list_, wxID_ANY, wxPoint(0, 0), wxSize(80, 138), 0, nullptr,
                             wxLB_SINGLE | wxLB_ALWAYS_SB | wxLB_NEEDED_SB);
    listBox_->Bind(wxEVT_LISTBOX, &InsAssistPopups::OnSelect, this);
    listBox_->Bind(wxEVT_LISTBOX_DCLICK, &InsAssistPopups::OnChoose, this);
    listBox_->Bind(wxEVT_KEY_DOWN, &InsAssistPopups::OnListKey, this);
    // The list is clicked while its dialog runs modal, whose grab would
    // take the clicks; the tips are only looked at.
    platform::GiveOwnWindowGroup(*list_);
}

InsAssistPopups::~InsAssistPopups()
{
    // The popups are the dialog's children; they go with it.
    assistant_ = nullptr;
}

void InsAssistPopups::Place(wxPopupWindow& popup, const ScreenRect& place, bool shown)
{
    if (!shown) {
        popup.Hide();
        return;
    }
    // A popup already on the screen is only moved and resized here; the steps below are for one
    // that was hidden.
    popup.SetSize(place.x, place.y, place.width, place.height);
    if (popup.IsShown())
        return;
    popup.Show();
    // GTK maps a window shown again with the place and size it last asked
    // the display for, not those given while it was hidden, when the
    // display's answer to an earlier showing came only after it was hidden
    // (a list shown for a moment, then its dialog dragged; a tip shown for
    // a shorter text). Set on the mapped window, they take at once.
    gdk_window_move_resize(gtk_widget_get_window(static_cast<GtkWidget*>(popup.GetHandle())), place.x,
                           place.y, place.width, place.height);
}

void InsAssistPopups::ShowPopups(const AssistantPopups& popups)
{
    // Refilling would lose the box's scroll position, which FirstVisibleEntry reports, so equal
    // names leave it alone. A hidden list keeps its entries for the next showing.
    if (popups.listShown && popups.names != names_) {
        names_ = popups.names;
        listBox_->Freeze();
        listBox_->Clear();
        for (const std::string& name : names_) {
            listBox_->Append(platform::GbkToWx(name));
        }
        listBox_->Thaw();
    }
    // A selection outside the entries, such as -1, leaves the box as it is. SetSelection sends no
    // event, so the assistant does not hear of its own choice through OnSelect.
    if (popups.listShown && popups.selection >= 0 &&
        static_cast<unsigned>(popups.selection) < listBox_->GetCount()) {
        listBox_->SetSelection(popups.selection);
        listBox_->EnsureVisible(popups.selection);
    }
    // The popup has no sizer, so the box is fitted to it by hand.
    listBox_->SetSize(popups.listPlace.width, popups.listPlace.height);
    Place(*list_, popups.listPlace, popups.listShown);
    // The picture is made before Place shows the window, so its first paint already has the new
    // text.
    if (popups.insTipShown) {
        insTip_->ShowTip(popups.insTip);
    }
    Place(*insTip_, popups.insTip.place, popups.insTipShown);
    if (popups.opTipShown) {
        opTip_->ShowTip(popups.opTip);
    }
    Place(*opTip_, popups.opTip.place, popups.opTipShown);
}

int InsAssistPopups::FirstVisibleEntry() const
{
    // An unknown top item is reported as a negative number; it counts as the first entry.
    return std::max(listBox_->GetTopItem(), 0);
}

int InsAssistPopups::ScreenHeight() const
{
    // Measures the display the dialog stands on, or the first display when the dialog is on none.
    const int display = wxDisplay::GetFromWindow(list_->GetParent());
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry().GetHeight();
}

void InsAssistPopups::OnSelect(wxCommandEvent& event)
{
    if (assistant_ != nullptr) {
        assistant_->OnListSelect(event.GetSelection());
    }
}

void InsAssistPopups::OnChoose(wxCommandEvent&)
{
    if (assistant_ != nullptr) {
        assistant_->OnListChoose();
    }
}

void InsAssistPopups::OnListKey(wxKeyEvent& event)
{
    if (assistant_ == nullptr) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        assistant_->OnListChoose();
        return;
    case WXK_ESCAPE:
        assistant_->OnListEscape();
        return;
    default:
        // Other keys stay with the list box, which moves its selection by itself.
        event.Skip();
    }
}

} // namespace workbench::gui
