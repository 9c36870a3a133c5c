#pragma once
// The windows of this build, by kind: each feature registers, in its own
// file, the factory of its dialogs and views (FileWindows, ViewWindows,
// ...). The main frame answers "has this window" and "run this dialog" by
// looking the kind up; a kind nobody registered is a window this build
// lacks, and the commands that need it stay disabled.

#include "workbench/WorkbenchHost.h"

#include <functional>
#include <map>
#include <memory>

class wxWindow;

namespace model {
class CLadixDoc;
class ModelessWindow;
} // namespace model

namespace workbench {
class DtuModule;
class LadixSettings;
} // namespace workbench

namespace workbench::gui {

class CLadixApp;
class CMainFrame;

// What a dialog's factory is given.
struct WindowContext {
    CMainFrame& frame; // the parent, and the host the transfer dialogs report to
    CLadixApp& app;
    DtuModule& dtu; // the network unit's library the communication settings link
    // The window of ours the user opened the dialog from when it is not the
    // frame (a panel standing beside it): the dialog opens in front of it.
    wxWindow* owner = nullptr;
};

class WindowRegistry {
public:
    // Runs the dialog modally; true when it ended with OK.
    using Dialog = std::function<bool(const WindowContext&)>;
    // Makes the view a project frame shows.
    using View = std::function<wxWindow*(wxWindow* parent, model::CLadixDoc& doc,
                                         const LadixSettings& settings, WorkbenchHost& host)>;

    // Makes a modeless dialog the document keeps, shown.
    using Modeless =
        std::function<std::unique_ptr<model::ModelessWindow>(const WindowContext&, model::CLadixDoc&)>;

    // Each throws std::logic_error for a kind registered before or an empty factory.
    void AddDialog(Window window, Dialog run);
    void AddView(Window view, View make);
    void AddModeless(Window window, Modeless make);

    bool Has(Window window) const;
    // False when the dialog was cancelled or this build has no such dialog.
    bool RunModal(Window window, const WindowContext& context) const;
    // The new view, or null when this build has no view of that kind.
    wxWindow* MakeView(Window view, wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings,
                       WorkbenchHost& host) const;
    // The new dialog, or null when this build has no such dialog.
    std::unique_ptr<model::ModelessWindow> MakeModeless(Window window, const WindowContext& context,
                                                        model::CLadixDoc& doc) const;

private:
    struct Entry {
        Dialog dialog;
        View view;
        Modeless modeless;
    };
    void Insert(Window window, Entry entry);

    std::map<Window, Entry> entries_;
};

} // namespace workbench::gui
