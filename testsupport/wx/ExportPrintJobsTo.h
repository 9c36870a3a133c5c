#pragma once
// GTK looks for a printer only among real ones when it prints without its
// dialog, and skips its print-to-file printer. While a file is set here, a
// job printed without a prompt goes to GTK's PDF export of that file
// instead, through the same print operation, callbacks and printer device
// context wx uses for any printer.

#include <string>

namespace testsupport {

// `pdf` empty: jobs print as asked again.
void ExportPrintJobsTo(const std::string& pdf);

} // namespace testsupport
