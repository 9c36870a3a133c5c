#include "testsupport/wx/ExportPrintJobsTo.h"

#include <dlfcn.h>
#include <gtk/gtk.h>

namespace {

std::string g_exportFile; // empty: print as asked

} // namespace

// Stands in front of GTK's own for the programs that link this file: wx
// calls it by name.
extern "C" GtkPrintOperationResult gtk_print_operation_run(GtkPrintOperation* operation,
                                                           GtkPrintOperationAction action, GtkWindow* parent,
                                                           GError** error)
{
    static const auto real =
        reinterpret_cast<decltype(&gtk_print_operation_run)>(dlsym(RTLD_NEXT, "gtk_print_operation_run"));
    if (action == GTK_PRINT_OPERATION_ACTION_PRINT && !g_exportFile.empty()) {
        gtk_print_operation_set_export_filename(operation, g_exportFile.c_str());
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
    }
    return real(operation, action, parent, error);
}

namespace testsupport {

void ExportPrintJobsTo(const std::string& pdf)
{
    g_exportFile = pdf;
}

} // namespace testsupport
