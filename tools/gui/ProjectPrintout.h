#pragma once
// The printout both program views print through: wx's print and preview
// machinery asks it for the page count and for each page, and it hands both
// to the project's print engine. The job is paginated once the page size is
// known, before wx asks for the page range.

#include "tools/PrintEngine.h"

#include <cstdint>

#include <wx/print.h>

namespace tools::gui {

class ProjectPrintout : public wxPrintout {
public:
    // kind: CPrintEngine::kPrintLadder or kPrintInsList.
    ProjectPrintout(CPrintEngine& engine, const PrintSource& source, std::uint8_t kind,
                    const PageMargins& margins);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // Pages of the job, known once it was prepared.
    int PageCount() const { return pages_; }
    // The printable rectangle of the job, in printer pixels.
    const PageRect& Page() const { return page_; }

private:
    CPrintEngine& engine_;
    PrintSource source_;
    std::uint8_t kind_;
    PageMargins margins_;
    PageRect page_;
    int pages_ = 0;
};

} // namespace tools::gui
