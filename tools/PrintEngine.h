#pragma once
// The print engine of a project: the print options the print dialog fills,
// the pagination of the ladder diagram and of the instruction list from the
// printer's page, and the drawing of one page onto a PrintCanvas. The
// document owns one and resets it with the program; the printout of the
// views drives one job at a time through Begin... and Print...Page.
//
// Every size is derived from the printable width in device pixels, so that
// the same number of half-width characters fits across the page whatever
// the printer's resolution.

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/UserPro.h"
#include "tools/PrintCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class CLadixDoc;
}

namespace tools {

// The four page margins in tenths of a millimetre, as the application keeps
// them for the run.
struct PageMargins {
    static constexpr int kDefault = 50;
    int left = kDefault;
    int top = kDefault;
    int right = kDefault;
    int bottom = kDefault;
};

// The printable page as the printer reports it.
struct PrinterPage {
    int widthPixels = 0;
    int heightPixels = 0;
    int widthMm = 0;
    int heightMm = 0;
};

struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PageRect&) const = default;
};

// What a job prints from: the project's models and the comment display
// rows of the application's settings.
struct PrintSource {
    const model::CLadderModel& ladder;
    const model::CUserPro& program;
    const model::InsSys& sys;
    const model::CCommentTable& comments;
    int deviceCommentRows = 3; // 1..3
    int outputCommentRows = 4; // 1..4
};

class CPrintEngine : public model::PrintEngineLink {
public:
    // Gives the active project document, or null when there is none.
    using ActiveDocumentFn = model::CLadixDoc* (*)();

    static constexpr std::uint8_t kPrintInsList = 0;
    static constexpr std::uint8_t kPrintLadder = 1;

    struct LadderOptions {
        int rangeMode = 0; // 0 whole program, 1 step range
        int blockComments = 0;
        std::string endStep;
        int outputComments = 0;
        int machineNameMode = 0; // 0 replaces the device text, 1 beside it
        std::string startStep;
        int deviceComments = 0;
        int machineNames = 0;
    };
    struct InsListOptions {
        int rangeMode = 0;
        std::string startStep;
        std::string endStep;
        int deviceComments = 0;
        int machineNames = 0;
        int blockComments = 0;
        int outputComments = 0;
    };

    struct LadderMetrics {
        int unit = 0;        // U, also the font height
        int column = 0;      // V
        int line = 0;        // L
        int footer = 0;      // F
        int body = 0;        // usable body height H'
        int rowLines = 0;    // lines of one ladder row
        int rowHeight = 0;   // R
        int machineLine = 0; // s: the line for machine names beside the device text
    };
    struct InsListMetrics {
        int unit = 0;   // U, also the font height
        int line = 0;   // L
        int footer = 0; // F
        int body = 0;   // H'
        int lineChars = 0;
    };

    // A page of the ladder: from (first block, first row) to (last block,
    // last row), both inclusive.
    struct LadderPage {
        std::uint16_t firstBlock = 0;
        std::uint8_t firstRow = 0;
        std::uint16_t lastBlock = 0;
        std::uint8_t lastRow = 0;
        bool operator==(const LadderPage&) const = default;
    };
    struct InsListPage {
        std::uint16_t firstLine = 0;
        std::uint16_t lastLine = 0;
        bool operator==(const InsListPage&) const = default;
    };

    explicit CPrintEngine(ActiveDocumentFn activeDocument = nullptr);

    // Takes the active document and puts the print options back to their
    // defaults: ladder printing, whole program, no option set, texts empty.
    void Reset() override;

    // The job name and the preview's title of a print kind (GBK).
    static std::string JobTitle(std::uint8_t kind);

    // The printable rectangle: each margin in whole millimetres (a margin of
    // 55 counts as 5 mm) turned into pixels of its direction. A printer that
    // reports no size in millimetres gives margins of 0 pixels.
    static PageRect GetPageRect(const PrinterPage& page, const PageMargins& margins);

    LadderMetrics ComputeLadderMetrics(int width, int height, int deviceCommentRows,
                                       int outputCommentRows) const;
    InsListMetrics ComputeInsListMetrics(int width, int height) const;

    // A job: the page rectangle, then the page count of blocks firstBlock..
    // lastBlock or of lines firstLine..lastLine. The page table is rebuilt.
    int BeginLadderPrinting(const PrintSource& source, const PageRect& page);
    int BeginInsListPrinting(const PrintSource& source, const PageRect& page);
    // Draws page `page` (1-based) of the job begun last; a page outside the
    // job is a programming error (std::out_of_range).
    void PrintLadderPage(const PrintSource& source, PrintCanvas& canvas, int page);
    void PrintInsListPage(const PrintSource& source, PrintCanvas& canvas, int page);

    int PageCount() const;
    const std::vector<LadderPage>& LadderPages() const { return ladderPages_; }
    const std::vector<InsListPage>& InsListPages() const { return insListPages_; }
    const LadderMetrics& Ladder() const { return ladderMetrics_; }
    const InsListMetrics& InsList() const { return insListMetrics_; }

    // --- texts ----------------------------------------------------------------
    // The step column of the instruction list: right-aligned in six
    // characters, then three blanks.
    static std::string StepColumn(std::uint16_t step);
    // One blank, the text, blanks up to 15 characters of text (a longer
    // text stays whole).
    static std::string PadColumn(std::string_view text);
    // A comment one character at a time in lines of ten half-width columns:
    // a double-byte character never starts in the last column; nothing past
    // maxLines.
    struct WrappedChar {
        std::string text;
        int column = 0;
        int line = 0;
        bool operator==(const WrappedChar&) const = default;
    };
    static std::vector<WrappedChar> WrapText(std::string_view gbk, int maxLines);
    // The instruction-list line of a program line, without comments.
    std::string InsListLineText(const PrintSource& source, std::uint16_t line) const;

    model::CLadixDoc* document = nullptr;
    std::uint16_t firstBlock = 0;
    std::uint16_t lastBlock = 0;
    std::uint16_t firstLine = 0;
    std::uint16_t lastLine = 0;
    std::uint8_t printKind = kPrintLadder; // the program form printed last
    LadderOptions ladder;
    InsListOptions insList;

private:
    struct RowPos {
        std::uint16_t block = 0;
        std::uint8_t row = 0;
    };
    bool BlockCommentPrinted(const PrintSource& source, std::uint16_t block) const;
    int InsListEntryHeight(const PrintSource& source, std::uint16_t line) const;
    void DrawFooter(PrintCanvas& canvas, int page, int footer) const;
    int DrawLadderRow(const PrintSource& source, PrintCanvas& canvas, std::uint16_t block, std::uint8_t row,
                      int y) const;
    void DrawLadderCell(const PrintSource& source, PrintCanvas& canvas, int a, int d,
                        const model::LadderCell& cell) const;
    void DrawInstruction(const PrintSource& source, PrintCanvas& canvas, int a, int d,
                         const model::InsLine& line) const;
    void DrawCoilOrBox(const PrintSource& source, PrintCanvas& canvas, int a, int d,
                       const model::InsLine& line, std::uint8_t elemKind) const;
    void DrawContinuation(PrintCanvas& canvas, int a, int d, const model::LadderCell& cell) const;
    std::string GetOperandText(const PrintSource& source, PrintCanvas& canvas, int left, int top, int right,
                               int bottom, bool centred, int operand, const model::InsLine& line) const;
    void DrawDeviceComments(const PrintSource& source, PrintCanvas& canvas, int top, int baseColumn,
                            const model::InsLine& line) const;
    void DrawOutputComment(const PrintSource& source, PrintCanvas& canvas, int a,
                           const model::InsLine& line) const;
    void DrawWrappedText(PrintCanvas& canvas, std::string_view text, int left, int top, int lineHeight,
                         int maxLines, int unit) const;
    void DrawPageEndVerticals(PrintCanvas& canvas, const model::RungBlock& block, std::uint8_t row,
                              int y) const;
    int LinePen() const { return ladderMetrics_.unit / 16; }

    ActiveDocumentFn activeDocument_;
    PageRect page_;
    std::uint8_t jobKind_ = kPrintLadder;
    LadderMetrics ladderMetrics_;
    InsListMetrics insListMetrics_;
    std::vector<LadderPage> ladderPages_;
    std::vector<InsListPage> insListPages_;
};

} // namespace tools
