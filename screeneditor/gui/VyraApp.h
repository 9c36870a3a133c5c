#pragma once
// Vyra's application: checks the library files beside the program, writes
// "Vyra.INI" and "Vyra.reg" when missing, owns the one document and the
// recent list, shows the main window and opens the project named on the
// command line.

#include "screeneditor/CRecentProjectList.h"
#include "screeneditor/CVyraDoc.h"

#include <wx/app.h>

#include <memory>
#include <string>

namespace vyra::gui {

class CMainFrame;

class CVyraApp : public wxApp {
public:
    CVyraApp();
    ~CVyraApp() override;

    bool OnInit() override;

    // The document, made once with the view's editor as its window.
    CVyraDoc& CreateDocument(VyraDocUi& view);
    CVyraDoc* Document() { return doc_.get(); }
    CRecentProjectList& Recent() { return recent_; }
    CMainFrame* MainFrame() const { return frame_; }
    void ShowAbout();

    // True when start-up ended because a library file is missing: the
    // program then exits with code 1.
    static bool StartFailed() { return startFailed_; }
    // The library check of the start: 0 when every library file is in the
    // folder, else 1 after the first missing one's message.
    static int CheckLibraries(const std::string& folder);

private:
    std::string folder_;
    std::unique_ptr<CVyraDoc> doc_;
    CRecentProjectList recent_;
    CMainFrame* frame_ = nullptr;
    static inline bool startFailed_ = false;
};

} // namespace vyra::gui
