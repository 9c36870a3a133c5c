#include "testsupport/wx/ExportPrintJobsTo.h"

#include <dlfcn.h>
#include <gtk/gtk.h>

namespace {

std::string g_exportFile; // empty: print as asked
std::function<void()> g_asItStarts;

} // namespace

// Stands in front of GTK's own for the programs that link this file: wx
// calls it by name.
extern "C" GtkPrintOperationResult gtk_print_operation_run(GtkPrintOperation* operation,
                                                           GtkPrintOperationAction action, GtkWindow* parent,
                                                           GError** error)
{
    static const auto real =
        reinterpret_cast<decltype(&gtk_print_operation_run)>(dlsym(RTLD_NEXT, "gtk_print_operation_run"));
    const bool prints =
        action == GTK_PRINT_OPERATION_ACTION_PRINT || action == GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG;
    if (prints && !g_exportFile.empty()) {
        if (g_asItStarts)
            g_asItStarts();
        gtk_print_operation_set_export_filename(operation, g_exportFile.c_str());
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
    }
    return real(operation, action, parent, error);
}

namespace testsupport {

void ExportPrintJobsTo(const std::string& pdf, std::function<void()> asItStarts)
{
    g_exportFile = pdf;
    g_asItStarts = pdf.empty() ? nullptr : std::move(asItStarts);
}

} // namespace testsupport
