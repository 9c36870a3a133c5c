#pragma once
// Vyra's project commands apart from the windows: new, open, save, save as,
// the recent list, a dropped file, the command line, closing, and the
// screen commands. A prompt to save goes on only when the project was saved
// or the user chose not to save: a cancelled or failed save stops the
// command, so no answer loses a project.

#include "screeneditor/CRecentProjectList.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/VyraHost.h"

#include <string>
#include <vector>

namespace vyra {

class VyraProjectFlows {
public:
    enum class SaveResult {
        kSaved,
        kFailed,    // the file was not written; the old one is untouched
        kCancelled, // the user cancelled the file dialog
    };

    VyraProjectFlows(CVyraDoc& doc, CanvasEditor& editor, CRecentProjectList& recent, VyraHost& host)
        : doc_(doc), editor_(editor), recent_(recent), host_(host)
    {}

    void NewProject();
    void OpenProject();
    SaveResult SaveProject();
    SaveResult SaveProjectAs();
    // Entry index 0-3 of the recent list.
    void OpenRecent(int index);
    void ClearRecent();
    // Opens the first file of the drop that names a project.
    void OpenDropped(const std::vector<std::string>& paths);
    // The file named on the command line: no question asked. One that
    // cannot be read leaves the title without its name.
    bool OpenCommandLine(const std::string& path);
    // The main window's close: false when the window stays open.
    bool Close();

    void NewScreen();
    void DeleteScreen();
    void CopyScreen();

    // "Vyra", then " - " and the project path, or " - 未命名".
    std::string Title() const;

private:
    // Asks to save a modified project; true when the command may go on.
    bool SaveIfWanted(const char* question);
    SaveResult WriteTo(const std::string& path);
    bool OpenPath(const std::string& path);
    void ShowOpenedProject();

    CVyraDoc& doc_;
    CanvasEditor& editor_;
    CRecentProjectList& recent_;
    VyraHost& host_;
};

} // namespace vyra
