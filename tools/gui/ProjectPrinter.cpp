#include "tools/gui/ProjectPrinter.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"
#include "tools/ToolTexts.h"
#include "tools/gui/ProjectPrintout.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/weakref.h>

namespace tools::gui {

namespace {

wxWeakRef<wxPreviewFrame>& OpenPreview()
{
    static wxWeakRef<wxPreviewFrame> frame;
    return frame;
}

// The space the preview leaves around a page, at each side.
constexpr int kPageMargin = 40;
// The zooms the preview's own list offers up to 100 %, in steps of 5.
constexpr int kZoomStep = 5;
constexpr int kLeastZoom = 10;

// A page's size on the screen at the zoom, in pixels: the paper of the
// print data, as the preview draws it at the screen's resolution.
wxSize PageOnScreen(const wxPrintData& data, int zoom)
{
    wxSize paperMM = data.GetPaperSize();
    if (paperMM.x <= 0 || paperMM.y <= 0) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
        paperMM = paper != nullptr ? paper->GetSize() / 10 : wxSize(210, 297); // tenths of a millimetre
    }
    if (data.GetOrientation() == wxLANDSCAPE)
        paperMM = wxSize(paperMM.y, paperMM.x);
    const wxSize ppi = wxGetDisplayPPI();
    return wxSize(paperMM.x * ppi.x * zoom / 2540, paperMM.y * ppi.y * zoom / 2540);
}

// The preview stands over the window it was asked from, as large as that
// window and at least as large as a whole page needs, within the display;
// on a display too small for the page at the preview's zoom the zoom comes
// down until the page fits.
void PlaceOverParent(wxPreviewFrame& frame, wxWindow* parent, wxPrintPreview& preview)
{
    const int displayIndex = parent != nullptr ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect display =
        wxDisplay(displayIndex != wxNOT_FOUND ? static_cast<unsigned>(displayIndex) : 0u).GetClientArea();
    const wxRect over = parent != nullptr ? parent->GetScreenRect() : display;
    // The frame's borders and bars around the page's canvas, and the
    // canvas's own space around the page. The canvas is not laid out yet:
    // its share is what the bars leave.
    wxSize chrome = frame.GetSize() - frame.GetClientSize() + wxSize(2 * kPageMargin, 2 * kPageMargin);
    if (const wxWindow* bar = frame.GetControlBar())
        chrome.y += bar->GetBestSize().y;
    if (const wxWindow* status = frame.GetStatusBar())
        chrome.y += status->GetBestSize().y;
    const auto fits = [&](int zoom) {
        const wxSize needed = PageOnScreen(preview.GetPrintDialogData().GetPrintData(), zoom) + chrome;
        return needed.x <= display.width && needed.y <= display.height;
    };
    int zoom = preview.GetZoom();
    while (zoom > kLeastZoom && !fits(zoom))
        zoom = std::max((zoom - 1) / kZoomStep * kZoomStep, kLeastZoom);
    if (zoom != preview.GetZoom()) {
        preview.SetZoom(zoom);
        // The bar's zoom box took the zoom the preview had as the frame was
        // made: it shows the zoom the page is drawn at.
        if (wxPreviewControlBar* bar = frame.GetControlBar())
            bar->SetZoomControl(zoom);
    }
    const wxSize needed = PageOnScreen(preview.GetPrintDialogData().GetPrintData(), zoom) + chrome;
    wxRect place(wxPoint(), wxSize(std::min(std::max(over.width, needed.x), display.width),
                                   std::min(std::max(over.height, needed.y), display.height)));
    place = place.CentreIn(over);
    place.x = std::clamp(place.x, display.x, display.GetRight() + 1 - place.width);
    place.y = std::clamp(place.y, display.y, display.GetBottom() + 1 - place.height);
    // A preview as large as the display is maximised: given the display's
    // size, the frame passed through the least size of its bars on its way
    // to the screen, and the toolkit warned of every button of the bar laid
    // out shorter than its border.
    if (place.width >= display.width && place.height >= display.height) {
        frame.SetSize(display.Deflate(display.width / 10, display.height / 10));
        frame.Maximize();
        return;
    }
    frame.SetSize(place);
}

// The preview's own print button closes the preview, then prints the job as
// the print command does. The preview goes with its window, so the job is
// started once the button's click is over.
class ProjectPreview : public wxPrintPreview {
public:
    ProjectPreview(wxWindow* parent, CPrintEngine& engine, const PrintSource& source, std::uint8_t kind,
                   wxPrintData& data, const PageMargins& margins)
        // The second printout only shows the print button; the job prints
        // from a printout of its own.
        : wxPrintPreview(new ProjectPrintout(engine, source, kind, margins),
                         new ProjectPrintout(engine, source, kind, margins), &data),
          parent_(parent), engine_(engine), source_(source), kind_(kind), data_(data), margins_(margins)
    {}

    bool Print(bool interactive) override
    {
        if (wxTheApp == nullptr)
            return false;
        wxTheApp->CallAfter([parent = parent_, &engine = engine_, source = source_, kind = kind_,
                             &data = data_, margins = margins_, interactive] {
            ProjectPrinter::Print(parent.get(), engine, source, kind, data, margins, interactive);
        });
        return true;
    }

private:
    wxWeakRef<wxWindow> parent_;
    CPrintEngine& engine_;
    PrintSource source_;
    std::uint8_t kind_;
    wxPrintData& data_;
    PageMargins margins_;
};

// The page's canvas takes the keyboard (its keys turn and scroll the
// pages) but draws no mark of it: the space around the page takes the
// colour of chosen things while the canvas holds the keyboard.
void ShowsTheKeyboard(wxWindow& canvas)
{
    const wxColour normal = canvas.GetBackgroundColour();
    const auto follow = [&canvas, normal](wxFocusEvent& event) {
        event.Skip();
        const bool holds = event.GetEventType() == wxEVT_SET_FOCUS;
        const wxColour marked = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        canvas.SetBackgroundColour(holds ? marked.ChangeLightness(160) : normal);
        canvas.Refresh();
    };
    canvas.Bind(wxEVT_SET_FOCUS, follow);
    canvas.Bind(wxEVT_KILL_FOCUS, follow);
}

} // namespace

void ProjectPrinter::ClosePreview()
{
    if (wxPreviewFrame* frame = OpenPreview().get()) {
        frame->Close(true);
        OpenPreview() = nullptr;
    }
}

bool ProjectPrinter::Print(wxWindow* parent, CPrintEngine& engine, const PrintSource& source,
                           std::uint8_t kind, wxPrintData& data, const PageMargins& margins, bool prompt)
{
    ClosePreview();
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    ProjectPrintout printout(engine, source, kind, margins);
    bool printed = false;
    {
        // wx's own note of a failed job is an English line that often ends
        // before its reason; the user is told in a box of the program's own.
        const wxLogNull quiet;
        printed = printer.Print(parent, &printout, prompt);
    }
    if (printed) {
        data = printer.GetPrintDialogData().GetPrintData();
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        platform::ShowMessageBox(parent, texts::kPrintFailed, "Ladix", wxOK | wxICON_INFORMATION);
    }
    return printed;
}

wxPrintPreview* ProjectPrinter::Preview(wxWindow* parent, CPrintEngine& engine, const PrintSource& source,
                                        std::uint8_t kind, wxPrintData& data, const PageMargins& margins)
{
    ClosePreview();
    auto* preview = new ProjectPreview(parent, engine, source, kind, data, margins);
    if (!preview->IsOk()) {
        delete preview;
        return nullptr;
    }
    auto* frame = new wxPreviewFrame(preview, parent, platform::GbkToWx(CPrintEngine::JobTitle(kind)),
                                     wxDefaultPosition, wxSize(900, 700));
    // The preview greys the program's other windows while it is up: the
    // control of the main window that held the keyboard takes it back once
    // the preview has gone, before the greying takes it away.
    platform::KeyboardReturnsToOwnerOnClose(*frame);
    frame->Initialize();
    ShowsTheKeyboard(*preview->GetCanvas());
    PlaceOverParent(*frame, parent, *preview);
    // Opened as the print dialog closes: the keyboard would stay with the
    // main window under it.
    platform::TakesKeyboardOnceShown(*frame);
    frame->Show();
    OpenPreview() = frame;
    return preview;
}

} // namespace tools::gui
