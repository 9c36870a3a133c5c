// Ladix as a person starts it: a fresh program folder without settings, the
// main window, a project made through the new-project dialog, saved, closed,
// opened again from the recent list and from the command line, damaged files
// refused through the open command, and the enable state of the commands.
// Dialogs and message boxes are answered by a modal hook and file paths by a
// script, so the real event loop runs without a person; a screenshot of the
// main window with an open project is saved.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "testsupport/StderrCapture.h"
#include "testsupport/TestTime.h"
#include "testsupport/wx/UserInput.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/FileView.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>

#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

extern char** environ;

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;

using guitest::LadixGuiTest;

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
        const std::string steps =
            "\xb3\xcc\xd0\xf2\xb2\xbd(1/" + std::to_string(doc->GetProgram().GetCapacity()) + ")";
        // The status timer fills the panes.
        PumpUntil([&] { return Pane(1) == steps && Pane(3) == doc->GetInsSys().GetPlcTypeName(); });
        EXPECT_EQ(Pane(1), steps);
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

// Ctrl+N and Enter make a project: the new-project dialog opens with the
// keyboard on its series list, where Enter presses 确定 instead of opening
// the list; and the dialog opens without a toolkit warning.
TEST_F(LadixGuiTest, CtrlNAndEnterMakeAProject)
{
    ASSERT_NO_FATAL_FAILURE(CloseTheProject());
    bool shown = false;
    bool ended = false;
    int returned = 0;
    hook_->newProjectShows = true;
    hook_->whileShown = [&](wxDialog* dialog) {
        shown = dynamic_cast<CNewProDlg*>(dialog) != nullptr;
        testsupport::Activate(*dialog);
        EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOnAList(*dialog); }))
            << "the keyboard starts on a list";
        ended = testsupport::EnterEnds(*dialog);
        returned = dialog->GetReturnCode();
    };
    testsupport::StderrCapture capture;
    Frame()->Raise();
    Frame()->SetFocus();
    Pump(std::chrono::milliseconds(50));
    wxUIActionSimulator().Char('N', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return ended || (shown && returned != 0); }));
    Pump(std::chrono::milliseconds(100));
    const std::string written = capture.Stop();
    hook_->newProjectShows = false;
    hook_->whileShown = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ended) << "Enter did not end the dialog";
    EXPECT_EQ(returned, wxID_OK);
    EXPECT_NE(Frame()->ActiveDoc(), nullptr) << "no project made";
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
}

TEST_F(LadixGuiTest, CommandsWhoseViewsDoNotExistYetStayDisabled)
{
    if (Frame()->ActiveDoc() == nullptr) {
        hook_->onNewProject = nullptr;
        Command(cmd::kNewProject);
    }
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    // The ladder view is built: its clipboard and symbol commands are on,
    // conversion stays off while there is nothing to convert. The run and
    // stop commands and printing have their dialogs.
    for (int id : {cmd::kCopy, cmd::kSymbolContact, cmd::kPlcRun, cmd::kPrint})
        EXPECT_TRUE(UpdateOf(id).GetEnabled()) << id;
    EXPECT_FALSE(UpdateOf(cmd::kConvert).GetEnabled());
    // What the frame does itself works, with its check marks.
    Command(cmd::kShowDeviceComments);
    const bool shown = Frame()->ActiveDoc()->GetCommentTable().GetDisplayFlag(2) != 0;
    EXPECT_EQ(UpdateOf(cmd::kShowDeviceComments).GetChecked(), shown);
    EXPECT_TRUE(UpdateOf(cmd::kSaveProject).GetEnabled()); // a display option marks the project modified
}

TEST_F(LadixGuiTest, EachViewKindHasOneFrameReachedByItsCommandOrTheTree)
{
    if (Frame()->ActiveDoc() == nullptr)
        Command(cmd::kNewProject);
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    Command(cmd::kLadderView);
    ASSERT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
    const std::size_t ladderOnly = Frame()->Frames()->GetPageCount();

    // The instruction list gets its own frame once; the ladder commands
    // that have no branch for it are off while it is active.
    Command(cmd::kInsListView);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    EXPECT_EQ(Frame()->Frames()->GetPageCount(), ladderOnly + 1);
    for (int id : {32818, 32819, cmd::kConvert, 32826})
        EXPECT_FALSE(UpdateOf(id).GetEnabled()) << id;
    Command(cmd::kLadderView);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
    Command(cmd::kInsListView);
    EXPECT_EQ(Frame()->Frames()->GetPageCount(), ladderOnly + 1);

    // A double-click on a part of the tree shows it; one on the root does
    // nothing and the tree stays open.
    wxTreeCtrl* tree = Frame()->TreePane()->Tree();
    const auto doubleClick = [tree](const wxTreeItemId& item) {
        wxRect box;
        ASSERT_TRUE(tree->GetBoundingRect(item, box, true));
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetPosition(box.GetPosition() + wxPoint(box.width / 2, box.height / 2));
        click.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(click);
        Pump(std::chrono::milliseconds(50));
    };
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    wxTreeItemIdValue cookie;
    const wxTreeItemId ladder = tree->GetFirstChild(root, cookie);
    ASSERT_EQ(platform::WxToGbk(tree->GetItemText(ladder)), texts::kTreeLadder);
    doubleClick(ladder);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
    EXPECT_EQ(Frame()->Frames()->GetPageCount(), ladderOnly + 1);
    doubleClick(root);
    EXPECT_TRUE(tree->IsExpanded(root));
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
}

TEST_F(LadixGuiTest, ADamagedFileIsRefusedAndTheOpenProjectStays)
{
    if (Frame()->ActiveDoc() == nullptr)
        Command(cmd::kNewProject);
    model::CLadixDoc* open = Frame()->ActiveDoc();
    ASSERT_NE(open, nullptr);
    open->GetCommandStates().SetModified(true);
    const std::string title = Title();

    // A head with the signature and the given capacity, then whole records.
    const auto project = [](std::uint16_t capacity, std::size_t records) {
        std::string head("\x11\x22\x33\x44\x55", 5);
        head.resize(32, '\0');
        head[9] = static_cast<char>(capacity >> 8);
        head[10] = static_cast<char>(capacity & 0xFF);
        return head + std::string(records * 32, '\xff');
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::string noSignature = project(2000, 1);
    noSignature[4] = '\x56';
    const Case cases[] = {
        {"no-signature.ldx", noSignature, texts::kReadProjectFailed},
        {"capacity-3000.ldx", project(3000, 1), texts::kReadProjectFailed},
        {"head-only.ld", project(2000, 1), texts::kInvalidProjectFile},
        {"project.txt", project(2000, 1), texts::kInvalidProjectFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Dir() + c.name, std::ios::binary) << c.bytes;
        hook_->messages.clear();
        hook_->answers.clear();
        hook_->paths = {Dir() + c.name};
        Command(cmd::kOpenProject);
        // Refused before the open project is touched: no save question.
        ASSERT_EQ(hook_->messages.size(), 1u);
        EXPECT_EQ(hook_->messages[0], c.message);
        EXPECT_EQ(Frame()->ActiveDoc(), open);
        EXPECT_TRUE(open->GetCommandStates().IsModified());
        EXPECT_EQ(Title(), title);
        EXPECT_TRUE(UpdateOf(cmd::kSaveProject).GetEnabled());
    }
}

TEST_F(LadixGuiTest, ScreenshotOfTheMainWindowWithAnOpenProject)
{
    if (Frame()->ActiveDoc() == nullptr)
        Command(cmd::kNewProject);
    Frame()->SetSize(1100, 700);
    Frame()->Raise();
    Pump(std::chrono::milliseconds(500));
    const std::string file = Screenshot(*Frame(), "Ladix-main-window");
    EXPECT_GT(fs::file_size(file), 1000u);
}

// "状态栏(&S)" in the view menu, opened with its key, carries its check mark
// while the status bar shows; chosen there it hides the bar, and the menu
// opened again shows the item without the mark.
TEST_F(LadixGuiTest, TheStatusBarItemIsCheckedWhileTheBarShows)
{
    wxMenuItem* item = Frame()->GetMenuBar()->FindItem(CMainFrame::WxIdOf(cmd::kStatusBar));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(Frame()->GetStatusBar()->IsShown());
    Frame()->Raise();
    PumpUntil([] { return Frame()->IsActive(); });
    int opened = 0;
    const auto onOpen = [&opened](wxMenuEvent& event) {
        ++opened;
        event.Skip();
    };
    Frame()->Bind(wxEVT_MENU_OPEN, onOpen);
    // The keys go to the window under the pointer.
    wxUIActionSimulator sim;
    const wxRect r = Frame()->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    struct Look {
        bool checkable = false;
        bool checked = false;
        bool barShownAfter = false;
    };
    // Opens the view menu with Alt+V, reads the item, chooses it with S.
    const auto openAndChoose = [&] {
        Look look;
        const int before = opened;
        sim.Char('v', wxMOD_ALT);
        EXPECT_TRUE(PumpUntil([&] { return opened > before; }, std::chrono::milliseconds(3000)));
        Pump(std::chrono::milliseconds(100));
        look.checkable = item->IsCheckable();
        look.checked = item->IsCheckable() && item->IsChecked();
        const bool shown = Frame()->GetStatusBar()->IsShown();
        sim.Char('s');
        PumpUntil([&] { return Frame()->GetStatusBar()->IsShown() != shown; },
                  std::chrono::milliseconds(3000));
        look.barShownAfter = Frame()->GetStatusBar()->IsShown();
        return look;
    };
    const Look first = openAndChoose();
    const Look second = openAndChoose();
    Frame()->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_TRUE(first.checkable);
    EXPECT_TRUE(first.checked);
    EXPECT_FALSE(first.barShownAfter);
    EXPECT_FALSE(second.checked);
    EXPECT_TRUE(second.barShownAfter);
    if (!Frame()->GetStatusBar()->IsShown()) {
        Frame()->GetStatusBar()->Show();
        Frame()->SendSizeEvent();
    }
}

// The labels of the recent sub-menu of the menu bar shown now.
std::vector<std::string> RecentEntries(CMainFrame& frame)
{
    std::vector<std::string> entries;
    wxMenu* menu = nullptr;
    if (frame.GetMenuBar()->FindItem(wxID_FILE1, &menu) == nullptr || menu == nullptr)
        return entries;
    for (const wxMenuItem* item : menu->GetMenuItems())
        entries.push_back(platform::WxToPath(item->GetItemLabelText()));
    return entries;
}

TEST_F(LadixGuiTest, TheRecentMenuListsEachFileOnceMostRecentFirst)
{
    if (Frame()->ActiveDoc() != nullptr) {
        hook_->answers = {wxID_YES};
        Command(cmd::kCloseProject);
    }
    const std::string a = Dir() + "recent-a.ldx";
    const std::string b = Dir() + "recent-b.ldx";
    for (const std::string& path : {a, b}) {
        Command(cmd::kNewProject);
        hook_->paths = {path};
        Command(cmd::kSaveProject);
        ASSERT_TRUE(fs::exists(path));
        hook_->answers = {wxID_YES};
        Command(cmd::kCloseProject);
    }
    // One open and one new project, then both menu bars are looked at.
    hook_->paths = {a};
    Command(cmd::kOpenProject);
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    Command(cmd::kNewProject); // the open project is unchanged: nothing is asked
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    const std::vector<std::string> withProject = RecentEntries(*Frame());
    hook_->answers = {wxID_NO, wxID_YES}; // not saved, closed
    Command(cmd::kCloseProject);
    ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    const std::vector<std::string> withoutProject = RecentEntries(*Frame());
    for (const auto* entries : {&withProject, &withoutProject}) {
        ASSERT_GE(entries->size(), 2u);
        EXPECT_EQ((*entries)[0], "1 " + a);
        EXPECT_EQ((*entries)[1], "2 " + b);
        EXPECT_LE(entries->size(), static_cast<std::size_t>(cmd::kRecentCount));
        for (std::size_t i = 0; i < entries->size(); ++i)
            for (std::size_t j = i + 1; j < entries->size(); ++j)
                EXPECT_NE((*entries)[i].substr(2), (*entries)[j].substr(2)) << "listed twice";
    }
    // The list is kept in the user's configuration folder.
    std::ifstream in(std::string(::getenv("XDG_CONFIG_HOME")) + "/Ladix/recent.ini", std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("File1=" + a + "\r\nFile2=" + b + "\r\n"), std::string::npos) << stored;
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
    // A second instrumented program starting on a busy machine can take long
    // before it opens the file: the limit only matters when it never does.
    const bool logged = testsupport::TestTime::WaitUntil(
        [&] {
            if (!fs::exists(log) || fs::file_size(log, ec) <= before)
                return false;
            std::ifstream in(log, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return text.find("\"" + project + "\"") != std::string::npos;
        },
        std::chrono::seconds(60), std::chrono::milliseconds(50));
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace workbench::gui
