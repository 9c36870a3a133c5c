#pragma once
// Starts a print or a print preview of a project through wx's printing on
// the application's print data. One preview is open at a time: a new print
// or preview closes the one before.

#include "tools/PrintEngine.h"

#include <cstdint>

class wxPrintData;
class wxPrintPreview;
class wxWindow;

namespace tools::gui {

class ProjectPrinter {
public:
    // Prints the job; with prompt, wx's print dialog asks first. True when
    // the job was printed.
    static bool Print(wxWindow* parent, CPrintEngine& engine, const PrintSource& source, std::uint8_t kind,
                      wxPrintData& data, const PageMargins& margins, bool prompt);
    // Opens the preview window, one page at a time; the preview its frame
    // owns, or null when the job could not be previewed.
    static wxPrintPreview* Preview(wxWindow* parent, CPrintEngine& engine, const PrintSource& source,
                                   std::uint8_t kind, wxPrintData& data, const PageMargins& margins);
    // Closes the open preview, if any.
    static void ClosePreview();
};

} // namespace tools::gui
