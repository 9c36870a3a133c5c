// Ladix as a person starts it: a fresh program folder without settings, the
// main window, a project made through the new-project dialog, saved, closed,
// opened again from the recent list and from the command line, a damaged
// file refused, and the enable state of the commands. Dialogs and message
// boxes are answered by a modal hook and file paths by a script, so the real event loop runs without a
// person; a screenshot of the main window with an open project is saved.

#include "model/LadixDoc.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "testsupport/TempFolder.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/FileView.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/tests/LadixAppFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

extern char** environ;

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;

// Answers every modal dialog from a script: the new-project dialog with OK
// (its preselection), file dialogs with a path, message boxes with a button.
class ScriptedDialogs : public wxModalDialogHook {
public:
    std::deque<int> answers;       // for message boxes, in order
    std::deque<std::string> paths; // for the path prompts, in order

    std::optional<std::string> NextPath()
    {
        if (paths.empty())
            return std::nullopt;
        std::string path = paths.front();
        paths.pop_front();
        return path;
    }
    std::vector<std::string> messages; // texts of the message boxes shown (GBK)
    std::function<void(CNewProDlg&)> onNewProject;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* newProject = dynamic_cast<CNewProDlg*>(dialog)) {
            if (onNewProject)
                onNewProject(*newProject);
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(platform::WxToGbk(box->GetMessage()));
            if (answers.empty())
                return wxID_OK;
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class LadixGuiTest : public testing::LadixAppFixture {
protected:
    static void SetUpTestSuite()
    {
        StartApp();
        hook_ = new ScriptedDialogs;
        hook_->Register();
        app_->MainFrame()->SetPathPrompt(
            [](bool, const std::string&) -> std::optional<std::string> { return hook_->NextPath(); });
        Pump(std::chrono::milliseconds(200));
    }
    static void TearDownTestSuite()
    {
        hook_->Unregister();
        delete hook_;
        StopApp();
    }

    static std::string Title() { return platform::WxToGbk(Frame()->GetTitle()); }
    static std::string Pane(int pane)
    {
        return platform::WxToGbk(Frame()->GetStatusBar()->GetStatusText(pane));
    }
    static std::string TreeRoot()
    {
        wxTreeCtrl* tree = Frame()->TreePane()->Tree();
        return tree->GetRootItem().IsOk() ? platform::WxToGbk(tree->GetItemText(tree->GetRootItem())) : "";
    }

    static inline ScriptedDialogs* hook_ = nullptr;
};

TEST_F(LadixGuiTest, AFreshProgramFolderGetsItsSettingsAndAnEmptyWindow)
{
    EXPECT_TRUE(fs::exists(Dir() + "Ladix.INI"));
    EXPECT_TRUE(fs::exists(Dir() + "Ladix.reg"));
    EXPECT_EQ(Title(), "Ladix");
    EXPECT_EQ(TreeRoot(), "");
    for (int pane = 1; pane < CMainFrame::kStatusPanes; ++pane)
        EXPECT_EQ(Pane(pane), "") << pane;
    EXPECT_TRUE(UpdateOf(cmd::kNewProject).GetEnabled());
    EXPECT_FALSE(UpdateOf(cmd::kSaveProject).GetEnabled());
}

TEST_F(LadixGuiTest, ProjectsAreMadeSavedClosedAndOpenedAgainForEachControllerType)
{
    const std::pair<std::uint16_t, std::uint16_t> types[] = {{1, 10}, {1, 11}, {1, 12}, {0, 1}};
    int n = 0;
    for (auto [series, type] : types) {
        SCOPED_TRACE(type);
        hook_->onNewProject = [series = series, type = type](CNewProDlg& dialog) {
            // Pick the series and the type as the user does.
            const auto& catalog = app_->Catalog();
            for (std::size_t i = 0; i < catalog.GetSeries().size(); ++i) {
                if (catalog.GetSeries()[i].code == series) {
                    dialog.SeriesBox()->SetSelection(static_cast<int>(i));
                    wxCommandEvent e(wxEVT_CHOICE, dialog.SeriesBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.SeriesBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
            const auto& names = dialog.Selection().TypeNames();
            for (std::size_t i = 0; i < names.size(); ++i) {
                for (const auto& t : catalog.GetPlcTypes()) {
                    if (t.code == type && t.name == names[i]) {
                        wxCommandEvent e(wxEVT_CHOICE, dialog.TypeBox()->GetId());
                        e.SetInt(static_cast<int>(i));
                        dialog.TypeBox()->GetEventHandler()->ProcessEvent(e);
                    }
                }
            }
        };
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetInsSys().GetPlcType(), type);
        EXPECT_EQ(TreeRoot(), texts::kTreeNoProject);
        EXPECT_TRUE(UpdateOf(cmd::kSaveProject).GetEnabled()); // a new project is modified
        Pump(std::chrono::milliseconds(300));                  // the status timer
        EXPECT_EQ(Pane(1),
                  "\xb3\xcc\xd0\xf2\xb2\xbd(1/" + std::to_string(doc->GetProgram().GetCapacity()) + ")");
        EXPECT_EQ(Pane(3), doc->GetInsSys().GetPlcTypeName());

        const std::string path = Dir() + "p" + std::to_string(n++) + ".ldx";
        hook_->paths = {path};
        Command(cmd::kSaveProject);
        ASSERT_TRUE(fs::exists(path));
        EXPECT_NE(Title().find(path), std::string::npos);
        EXPECT_FALSE(UpdateOf(cmd::kSaveProject).GetEnabled());

        hook_->answers = {wxID_YES}; // "是否关闭工程?"
        Command(cmd::kCloseProject);
        EXPECT_EQ(Frame()->ActiveDoc(), nullptr);
        EXPECT_EQ(TreeRoot(), "");

        // The recent list's first entry is the file just saved.
        wxCommandEvent recent(wxEVT_MENU, wxID_FILE1);
        Frame()->GetEventHandler()->ProcessEvent(recent);
        Pump(std::chrono::milliseconds(50));
        ASSERT_NE(Frame()->ActiveDoc(), nullptr);
        EXPECT_EQ(Frame()->ActiveDoc()->GetProjectPath(), path);
        EXPECT_EQ(Frame()->ActiveDoc()->GetInsSys().GetPlcType(), type);
        EXPECT_FALSE(UpdateOf(cmd::kSaveProject).GetEnabled()); // an opened project is not modified
    }
}

TEST_F(LadixGuiTest, CommandsWhoseViewsDoNotExistYetStayDisabled)
{
    if (Frame()->ActiveDoc() == nullptr) {
        hook_->onNewProject = nullptr;
        Command(cmd::kNewProject);
    }
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    for (int id : {57635, 57634, 32826, 32888, 32848, cmd::kPlcRun, cmd::kPrint})
        EXPECT_FALSE(UpdateOf(id).GetEnabled()) << id;
    // What the frame does itself works, with its check marks.
    Command(cmd::kShowDeviceComments);
    const bool shown = Frame()->ActiveDoc()->GetCommentTable().GetDisplayFlag(2) != 0;
    EXPECT_EQ(UpdateOf(cmd::kShowDeviceComments).GetChecked(), shown);
    EXPECT_TRUE(UpdateOf(cmd::kSaveProject).GetEnabled()); // a display option marks the project modified
}

TEST_F(LadixGuiTest, ADamagedFileIsRefusedAndTheOpenProjectStays)
{
    if (Frame()->ActiveDoc() == nullptr)
        Command(cmd::kNewProject);
    model::CLadixDoc* open = Frame()->ActiveDoc();
    ASSERT_NE(open, nullptr);
    std::ofstream(Dir() + "bad.ldx", std::ios::binary)
        << std::string("\x11\x22\x33\x44\x55\x00\x01\x00\x0a\x0b\xb8", 11) << std::string(21, '\xff')
        << std::string(7, 'x');
    hook_->messages.clear();
    Frame()->Commands().OpenProjectFile(Dir() + "bad.ldx");
    Pump(std::chrono::milliseconds(50));
    ASSERT_EQ(hook_->messages.size(), 1u);
    EXPECT_EQ(hook_->messages[0], texts::kReadProjectFailed);
    EXPECT_EQ(Frame()->ActiveDoc(), open);
}

TEST_F(LadixGuiTest, ScreenshotOfTheMainWindowWithAnOpenProject)
{
    if (Frame()->ActiveDoc() == nullptr)
        Command(cmd::kNewProject);
    Frame()->SetSize(1100, 700);
    Frame()->Raise();
    Pump(std::chrono::milliseconds(500));
    wxClientDC client(Frame());
    const wxSize size = Frame()->GetClientSize();
    wxBitmap shot(size);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    fs::create_directories(LADIX_TEST_OUTPUT_DIR);
    const std::string file = std::string(LADIX_TEST_OUTPUT_DIR) + "/Ladix-main-window.png";
    ASSERT_TRUE(shot.SaveFile(platform::PathToWx(file), wxBITMAP_TYPE_PNG));
    EXPECT_GT(fs::file_size(file), 1000u);
}

TEST_F(LadixGuiTest, ThePathOnTheCommandLineIsOpened)
{
    // The built program, started as a user starts it, logs the open.
    const std::string project = Dir() + "p0.ldx";
    ASSERT_TRUE(fs::exists(project));
    const std::string ladix = std::string(LADIX_PROGRAM_DIR) + "/Ladix";
    const std::string log = std::string(LADIX_PROGRAM_DIR) + "/Ladix.LOG";
    std::error_code ec;
    const auto before = fs::exists(log) ? fs::file_size(log, ec) : 0;
    char* args[] = {const_cast<char*>(ladix.c_str()), const_cast<char*>(project.c_str()), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, ladix.c_str(), nullptr, nullptr, args, environ), 0);
    bool logged = false;
    for (int i = 0; i < 300 && !logged; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fs::exists(log) && fs::file_size(log, ec) > before) {
            std::ifstream in(log, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            logged = text.find("\"" + project + "\"") != std::string::npos;
        }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace workbench::gui
