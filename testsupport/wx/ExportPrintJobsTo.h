#pragma once
// GTK looks for a printer only among real ones when it prints without its
// dialog, and skips its print-to-file printer. While a file is set here, a
// job goes to GTK's PDF export of that file instead, through the same print
// operation, callbacks and printer device context wx uses for any printer;
// a job that would ask first in GTK's print dialog goes there too, as when
// the user chose to print to that file.

#include <functional>
#include <string>

namespace testsupport {

// `pdf` empty: jobs print as asked again. `asItStarts`, when given, runs as
// each job starts, before any page is printed.
void ExportPrintJobsTo(const std::string& pdf, std::function<void()> asItStarts = {});

} // namespace testsupport
