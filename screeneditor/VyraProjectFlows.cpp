/*
 * Runs each command as a fixed sequence of calls on the document, the editor, the recent list and
 * the host. Commands that replace or leave the current project pass the save question first,
 * except the command line, which opens its file directly. Every save ends in one shared write
 * step, and every opened file goes through one shared load and refresh step. Title text is built
 * from the document's path, so it has to be asked for after that path has changed.
 */
#include "screeneditor/VyraProjectFlows.h"

#include "screeneditor/ProjectFileName.h"
#include "screeneditor/VyraTexts.h"

namespace vyra {

namespace {

constexpr const char* kProduct = "Vyra";

} // namespace

std::string VyraProjectFlows::Title() const
{
    if (doc_.ProjectPath().empty())
        return std::string(kProduct) + texts::kUntitled;
    return std::string(kProduct) + " - " + doc_.ProjectPath();
}

// The pending edit is committed before the modified check, otherwise a text typed a moment ago
// could be dropped without a question. An unmodified project goes on without a prompt.
bool VyraProjectFlows::SaveIfWanted(const char* question)
{
    // A state text still being typed is a change to save.
    editor_.BeforeScreenEdit();
    if (!doc_.Modified())
        return true;
    switch (host_.AskYesNoCancel(question)) {
    case Answer::kYes:
        // Failure and a cancelled file dialog both count as "do not go on", so the caller stops
        // and the project stays as it was.
        return SaveProject() == SaveResult::kSaved;
    case Answer::kNo:
        return true;
    case Answer::kCancel:
        break;
    }
    return false;
}

VyraProjectFlows::SaveResult VyraProjectFlows::WriteTo(const std::string& path)
{
    // Nothing is selected any more: no element's fields stay offered.
    editor_.CommitScreen();
    if (!doc_.WriteProjectTo(path))
        return SaveResult::kFailed;
    // Reached only after a successful write; a failed one leaves the title alone.
    host_.ShowTitle(Title());
    return SaveResult::kSaved;
}

VyraProjectFlows::SaveResult VyraProjectFlows::SaveProject()
{
    if (!doc_.ProjectPath().empty())
        return WriteTo(doc_.ProjectPath());
    // A project without a path has nowhere to go yet, so its first save asks for a file just as
    // save as does.
    const auto path = host_.AskSavePath(texts::kSaveTitle);
    if (!path)
        return SaveResult::kCancelled;
    return WriteTo(WithProjectExtension(*path));
}

VyraProjectFlows::SaveResult VyraProjectFlows::SaveProjectAs()
{
    const auto path = host_.AskSavePath(texts::kSaveAsTitle);
    if (!path)
        return SaveResult::kCancelled;
    return WriteTo(WithProjectExtension(*path));
}

void VyraProjectFlows::NewProject()
{
    // The flag is raised before the question and the dialog run, and each way out of this method
    // has to lower it again.
    doc_.SetNewProjectPending(true);
    if (editor_.Ready() && !SaveIfWanted(texts::kSaveBeforeNew)) {
        doc_.SetNewProjectPending(false);
        return;
    }
    // Both model choices are kept and then set to -1 before the dialog runs; a dialog that is
    // cancelled gets the old pair put back.
    const int display = doc_.DisplayIndex();
    const int device = doc_.DeviceIndex();
    doc_.SetDisplayIndex(-1);
    doc_.SetDeviceIndex(-1);
    const bool ok = host_.RunPanelSettings();
    // OK alone is not enough: the pending flag must also still be set when the dialog returns.
    if (!ok || !doc_.NewProjectPending()) {
        doc_.SetDisplayIndex(display);
        doc_.SetDeviceIndex(device);
        doc_.SetNewProjectPending(false);
        return;
    }
    CScreenStore& store = doc_.Store();
    store.LoadScreen(1);
    store.ResetUndo();
    editor_.ResetDefaultSizes();
    editor_.SetActiveTool(CanvasEditor::kNoTool);
    editor_.ShowPropertyPanel(editor_.PanelKind(), panel::kScreen);
    editor_.FillScreenList();
    doc_.EnableProjectCommands();
    editor_.UpdateScreenButtons();
    // Forgetting the path comes before the title is built, which then shows the untitled text
    // instead of the former project's path.
    doc_.ForgetProjectPath();
    host_.ShowTitle(Title());
    doc_.SetNewProjectPending(false);
    // The new project is shown: the canvas paints and the timed work runs.
    editor_.SetReady();
    editor_.Relayout();
    host_.ShowModels();
}

bool VyraProjectFlows::OpenPath(const std::string& path)
{
    if (!doc_.OpenProjectPath(path))
        return false;
    ShowOpenedProject();
    return true;
}

void VyraProjectFlows::ShowOpenedProject()
{
    editor_.SetActiveTool(CanvasEditor::kNoTool);
    editor_.SetReady();
    editor_.Relayout();
    editor_.UpdateScreenButtons();
    host_.ShowModels();
    // A list that cannot be written stays in the menu for this run; the
    // project itself is open either way.
    recent_.AddToFront(doc_.ProjectPath());
    host_.RecentChanged();
    host_.ShowTitle(Title());
}

void VyraProjectFlows::OpenProject()
{
    const auto path = host_.AskOpenPath();
    if (!path)
        return;
    // The name is checked before the save question, so a wrong choice costs the user one message
    // and no needless save.
    if (!IsProjectFileName(*path)) {
        host_.ShowMessage(texts::kInvalidProjectFile);
        return;
    }
    if (!SaveIfWanted(texts::kSaveBeforeOpen))
        return;
    OpenPath(*path);
}

void VyraProjectFlows::OpenRecent(int index)
{
    // With two entries only 0 and 1 pass; any other index is ignored silently.
    if (index < 0 || index >= recent_.Count())
        return;
    // The entry is copied: opening reorders the list.
    const std::string path = recent_.Entry(index);
    if (!SaveIfWanted(texts::kSaveBeforeOpen))
        return;
    OpenPath(path);
}

void VyraProjectFlows::ClearRecent()
{
    recent_.Clear();
    host_.RecentChanged();
}

void VyraProjectFlows::OpenDropped(const std::vector<std::string>& paths)
{
    const std::string* chosen = nullptr;
    for (const auto& path : paths) {
        // The first match wins: of "a.txt" and two projects, the earlier project is opened and the
        // later one ignored.
        if (IsProjectFileName(path)) {
            chosen = &path;
            break;
        }
    }
    if (chosen == nullptr) {
        host_.ShowMessage(texts::kOpenFailed);
        return;
    }
    const std::string path = *chosen;
    if (!SaveIfWanted(texts::kSaveBeforeOpen))
        return;
    OpenPath(path);
}

bool VyraProjectFlows::OpenCommandLine(const std::string& path)
{
    if (OpenPath(path))
        return true;
    // The start named the file in the title before reading it: a file that
    // was not opened leaves the title of what is shown.
    host_.ShowTitle(editor_.Ready() ? Title() : kProduct);
    return false;
}

bool VyraProjectFlows::Close()
{
    if (!SaveIfWanted(texts::kSaveBeforeClose))
        return false;
    if (!doc_.ProjectPath().empty()) {
        recent_.AddToFront(doc_.ProjectPath());
        host_.RecentChanged();
    }
    return true;
}

void VyraProjectFlows::NewScreen()
{
    // At the screen limit the command ends silently, before any pending edit is touched.
    if (doc_.Store().ScreenCount() >= CScreenStore::kMaxScreens)
        return;
    editor_.BeforeScreenEdit();
    doc_.NewScreen();
    editor_.ShowPropertyPanel(editor_.PanelKind(), panel::kScreen);
    editor_.UpdateScreenButtons();
}

void VyraProjectFlows::DeleteScreen()
{
    // One screen must always remain: with two the question is asked, with one the command returns
    // first.
    if (doc_.Store().ScreenCount() < 2)
        return;
    if (!host_.AskYesNo(texts::kDeleteScreenAsk))
        return;
    doc_.DeleteScreen();
    editor_.UpdateScreenButtons();
}

void VyraProjectFlows::CopyScreen()
{
    editor_.BeforeScreenEdit();
    host_.RunCopyScreen();
    // The dialog reports no result, so the buttons are refreshed whether or not a copy was made.
    editor_.UpdateScreenButtons();
}

} // namespace vyra
