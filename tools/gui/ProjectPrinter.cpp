#include "tools/gui/ProjectPrinter.h"

#include "platform/wx/WxText.h"
#include "tools/gui/ProjectPrintout.h"

#include <wx/print.h>
#include <wx/weakref.h>

namespace tools::gui {

namespace {

wxWeakRef<wxPreviewFrame>& OpenPreview()
{
    static wxWeakRef<wxPreviewFrame> frame;
    return frame;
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
    const bool printed = printer.Print(parent, &printout, prompt);
    if (printed) {
        data = printer.GetPrintDialogData().GetPrintData();
    }
    return printed;
}

wxPrintPreview* ProjectPrinter::Preview(wxWindow* parent, CPrintEngine& engine, const PrintSource& source,
                                        std::uint8_t kind, wxPrintData& data, const PageMargins& margins)
{
    ClosePreview();
    // The second printout serves the preview's own print button.
    auto* preview = new wxPrintPreview(new ProjectPrintout(engine, source, kind, margins),
                                       new ProjectPrintout(engine, source, kind, margins), &data);
    if (!preview->IsOk()) {
        delete preview;
        return nullptr;
    }
    auto* frame = new wxPreviewFrame(preview, parent, platform::GbkToWx(CPrintEngine::JobTitle(kind)),
                                     wxDefaultPosition, wxSize(900, 700));
    frame->Initialize();
    frame->Show();
    OpenPreview() = frame;
    return preview;
}

} // namespace tools::gui
