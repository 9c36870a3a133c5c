/*
 * Paginates one print job for the page size wx reports, then draws its pages through the print
 * engine. OnPreparePrinting stores the page rectangle and the page count; GetPageInfo, HasPage and
 * OnPrintPage rely on that count, which is 0 until then, so no page can be drawn earlier. The kind
 * given at construction picks the matching engine calls for both pagination and drawing.
 */
#include "tools/gui/ProjectPrintout.h"

#include "platform/wx/WxText.h"
#include "tools/gui/WxPrintCanvas.h"

namespace tools::gui {

ProjectPrintout::ProjectPrintout(CPrintEngine& engine, const PrintSource& source, std::uint8_t kind,
                                 const PageMargins& margins)
    : wxPrintout(platform::GbkToWx(CPrintEngine::JobTitle(kind))), engine_(engine), source_(source),
      kind_(kind), margins_(margins)
{}

void ProjectPrintout::OnPreparePrinting()
{
    PrinterPage printer;
    GetPageSizePixels(&printer.widthPixels, &printer.heightPixels);
    GetPageSizeMM(&printer.widthMm, &printer.heightMm);
    page_ = CPrintEngine::GetPageRect(printer, margins_);
    pages_ = kind_ == CPrintEngine::kPrintLadder ? engine_.BeginLadderPrinting(source_, page_)
                                                 : engine_.BeginInsListPrinting(source_, page_);
}

void ProjectPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = pages_;
    *pageFrom = 1;
    *pageTo = pages_;
}

bool ProjectPrintout::HasPage(int page)
{
    // Pages count from 1, so a job of 0 pages has none.
    return page >= 1 && page <= pages_;
}

bool ProjectPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || !HasPage(page)) {
        return false;
    }
    // The engine draws in printer pixels; a preview draws the same page
    // into a smaller bitmap.
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    wxCoord dcWidth = 0;
    wxCoord dcHeight = 0;
    dc->GetSize(&dcWidth, &dcHeight);
    // With a page 4960 pixels wide and a bitmap 620 wide the factor is 0.125, and x 2480 lands at
    // 310. A zero page size would divide by zero, so the scale is then left alone.
    if (pageWidth > 0 && pageHeight > 0) {
        dc->SetUserScale(static_cast<double>(dcWidth) / pageWidth,
                         static_cast<double>(dcHeight) / pageHeight);
    }
    WxPrintCanvas canvas(*dc);
    if (kind_ == CPrintEngine::kPrintLadder) {
        engine_.PrintLadderPage(source_, canvas, page);
    } else {
        engine_.PrintInsListPage(source_, canvas, page);
    }
    return true;
}

} // namespace tools::gui
