#pragma once
// Ladix started as a person starts it, for the GUI tests: a fresh program
// folder without settings and a home of its own, the application's real
// start-up, and an event loop the test runs, so timers and posted events are
// dispatched as they are for a user. Modal dialogs and message boxes are
// answered by a script, file paths by a prompt.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/EnterOnShownBox.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/FileView.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/QuietNotice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <wx/choice.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace workbench::gui::guitest {

// Answers every modal dialog from a script: the new-project dialog with OK
// (its preselection), message boxes with a button; any other dialog runs its
// own modal loop with whileShown called inside it when that is set (so the
// dialog works as it does for a user until the test closes it), else it is
// answered through onOther (Cancel when not set).
class ScriptedDialogs : public wxModalDialogHook {
public:
    std::deque<int> answers;           // for message boxes, in order
    std::deque<std::string> paths;     // for the path prompts, in order
    std::vector<std::string> messages; // texts of the message boxes shown (GBK)
    std::function<void(CNewProDlg&)> onNewProject;
    // The new-project dialog shows as it does for a user, worked by
    // whileShown, instead of being answered at once.
    bool newProjectShows = false;
    std::function<void(wxDialog*)> whileShown;
    std::function<int(wxDialog&)> onOther;
    // Runs while a message box is up, before it is answered (a person takes
    // a moment to read it, and timers go on meanwhile).
    std::function<void()> whileMessage;
    // Message boxes show as they do for a user, and keys or clicks answer
    // them; their texts are kept all the same.
    bool messagesShow = false;
    // The message box up now while messagesShow holds, null when none is.
    wxDialog* shownBox = nullptr;
    // Runs as a shown dialog's modal run ends, before the code that ran it
    // goes on.
    std::function<void(wxDialog*)> whenEnded;

    std::optional<std::string> NextPath()
    {
        if (paths.empty())
            return std::nullopt;
        std::string path = paths.front();
        paths.pop_front();
        return path;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* newProject = dynamic_cast<CNewProDlg*>(dialog); newProject != nullptr && !newProjectShows) {
            if (onNewProject)
                onNewProject(*newProject);
            return wxID_OK;
        } else if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(platform::WxToGbk(box->GetMessage()));
            if (messagesShow) {
                shownBox = box;
                return wxID_NONE;
            }
            if (whileMessage)
                whileMessage();
            if (answers.empty())
                return wxID_OK;
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        if (whileShown) {
            dialog->CallAfter([this, dialog] { whileShown(dialog); });
            return wxID_NONE;
        }
        return onOther ? onOther(*dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shownBox)
            shownBox = nullptr;
        if (whenEnded)
            whenEnded(dialog);
    }
};

// Answers the next message box as a user does: it is shown (the script's
// messagesShow) and Enter is pressed on it (testsupport::EnterOnShownBox).
// Message boxes are answered by the script again once this is gone.
class EnterOnTheShownBox : public testsupport::EnterOnShownBox {
public:
    EnterOnTheShownBox(ScriptedDialogs& script, testsupport::XKeyboard& keyboard)
        : testsupport::EnterOnShownBox([&script] { return script.shownBox; }, keyboard), script_(script)
    {
        script_.messagesShow = true;
    }
    ~EnterOnTheShownBox() { script_.messagesShow = false; }
    EnterOnTheShownBox(const EnterOnTheShownBox&) = delete;
    EnterOnTheShownBox& operator=(const EnterOnTheShownBox&) = delete;

private:
    ScriptedDialogs& script_;
};

// The notice an input dialog shows beside it, or null.
inline QuietNotice* NoticeOf(wxWindow& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* notice = dynamic_cast<QuietNotice*>(child))
            return notice;
    }
    return nullptr;
}

// What the fresh program folder holds besides the settings Ladix writes.
enum class ProgramFiles {
    kCatalogOnly, // the instruction-system database alone: no link library, no tool
    kAll,         // every built program file but Ladix's own (settings, script)
};

class LadixGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartLadix({}); }
    static void TearDownTestSuite() { EndLadix(); }

    // Starts the application in a fresh program folder; beforeStart may
    // put files into that folder (given with its trailing slash) and set
    // the script up before the application starts, afterStart runs as soon
    // as its start-up returned, before any event is dispatched. Message
    // boxes of the start-up itself are answered by the script too.
    // arguments are Ladix's command line after its name.
    static void StartLadix(const std::function<void()>& afterStart,
                           ProgramFiles files = ProgramFiles::kCatalogOnly,
                           const std::function<void(const std::string&)>& beforeStart = {},
                           const std::vector<std::string>& arguments = {})
    {
        namespace fs = std::filesystem;
        folder_ = new testsupport::TempFolder;
        const std::string dir = folder_->Path() + "/";
        if (files == ProgramFiles::kAll) {
            for (const auto& entry : fs::directory_iterator(LADIX_PROGRAM_DIR)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("Ladix.", 0) != 0)
                    fs::create_symlink(entry.path(), dir + name);
            }
        } else {
            fs::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", dir + "InsSys.tql");
        }
        fs::create_directories(dir + "home");
        ::setenv("HOME", (dir + "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir + "home/.config").c_str(), 1);
        platform::SetProgramFolder(dir);
        // The script answers the start-up's own message boxes too.
        hook_ = new ScriptedDialogs;
        hook_->Register();
        if (beforeStart)
            beforeStart(dir);

        app_ = new CLadixApp;
        if (!testsupport::WxTestApp::Start(app_, "Ladix", arguments))
            RefusedStart();
        started_ = std::chrono::steady_clock::now();
        if (afterStart)
            afterStart();
        app_->MainFrame()->SetPathPrompt(
            [](bool, const std::string&) -> std::optional<std::string> { return hook_->NextPath(); });
        Pump(std::chrono::milliseconds(200));
    }
    // Ends the test after a start the library or the application refused
    // (the reason is on standard error): the exception fails the test, or
    // every test of the suite when thrown from SetUpTestSuite, before
    // anything reaches for the application that is not there.
    [[noreturn]] static void RefusedStart()
    {
        app_ = nullptr; // wx deleted it
        hook_->Unregister();
        delete hook_;
        hook_ = nullptr;
        platform::SetProgramFolder({});
        delete folder_;
        folder_ = nullptr;
        throw std::runtime_error("Ladix did not start (testsupport::WxTestApp::Start refused; the reason "
                                 "is on standard error)");
    }
    static void EndLadix()
    {
        if (app_ == nullptr)
            return;
        hook_->Unregister();
        delete hook_;
        // The test may have ended the program itself (its exit command).
        CMainFrame* frame = app_->MainFrame();
        if (frame != nullptr && wxTopLevelWindows.Find(frame) != nullptr)
            frame->Destroy();
        Pump(std::chrono::milliseconds(100));
        testsupport::WxTestApp::End();
        platform::SetProgramFolder({});
        delete folder_;
        folder_ = nullptr;
        app_ = nullptr;
        hook_ = nullptr;
    }

    static void Pump(std::chrono::milliseconds duration) { testsupport::WxTestApp::Pump(duration); }
    static bool PumpUntil(
        const std::function<bool()>& done,
        std::chrono::milliseconds limit = std::chrono::milliseconds(testsupport::WxTestApp::kLeastLimitMs))
    {
        return testsupport::WxTestApp::PumpUntil(done, limit);
    }

    // Sends a command as the menu does, through the frame's event handler.
    static void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, CMainFrame::WxIdOf(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        Pump(std::chrono::milliseconds(50));
    }
    // The state the menu item would get.
    static wxUpdateUIEvent UpdateOf(int id)
    {
        wxUpdateUIEvent event(CMainFrame::WxIdOf(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        return event;
    }
    // A new project of the series and the controller type (by its name),
    // chosen in the new-project dialog; the open project's changes are
    // dropped without the save question.
    static model::CLadixDoc* NewProjectOf(std::uint16_t series, const std::string& typeName)
    {
        if (model::CLadixDoc* before = Frame()->ActiveDoc())
            before->GetCommandStates().SetModified(false);
        hook_->onNewProject = [series, typeName](CNewProDlg& dialog) {
            const auto& catalog = app_->Catalog();
            for (std::size_t i = 0; i < catalog.GetSeries().size(); ++i) {
                if (catalog.GetSeries()[i].code == series) {
                    wxCommandEvent e(wxEVT_CHOICE, dialog.SeriesBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.SeriesBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
            const auto& names = dialog.Selection().TypeNames();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == typeName) {
                    wxCommandEvent e(wxEVT_CHOICE, dialog.TypeBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.TypeBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
        };
        Command(cmd::kNewProject);
        hook_->onNewProject = {};
        return Frame()->ActiveDoc();
    }
    // The open project closed, its changes dropped without the save
    // question (是 to "是否关闭工程?"): the program as it stands before any
    // project is opened.
    static void CloseTheProject()
    {
        if (model::CLadixDoc* doc = Frame()->ActiveDoc()) {
            doc->GetCommandStates().SetModified(false);
            hook_->answers = {wxID_YES};
            Command(cmd::kCloseProject);
            hook_->answers.clear();
        }
        ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    }
    // A new project (the dialog's preselection) holding the lines before
    // its END; null when it could not be made so.
    static model::CLadixDoc* NewProjectWithLines(const std::vector<std::string>& texts)
    {
        if (model::CLadixDoc* before = Frame()->ActiveDoc())
            before->GetCommandStates().SetModified(false);
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr ||
            !doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), texts), true))
            return nullptr;
        return doc;
    }
    // The active project made one of two lines before its END, unless it
    // is one already.
    static void KeepATwoLineProject()
    {
        if (Frame()->ActiveDoc() != nullptr && Frame()->ActiveDoc()->GetProgram().GetLineCount() == 3)
            return;
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(
            doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), {"LD X0", "OUT Y0"}), true));
        doc->RefreshLadderView(true);
        doc->GetCommandStates().SetModified(false);
    }
    // Runs `inside` in the modal dialog `open` brings up; the dialog is
    // cancelled afterwards. Whether it opened.
    static bool InDialog(const std::function<void()>& open, const std::function<void(wxDialog&)>& inside)
    {
        bool ended = false;
        bool shown = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            shown = true;
            if (testsupport::WxTestApp::WaitUntilPlaced(*dialog))
                inside(*dialog);
            else
                ADD_FAILURE() << "the dialog never stood still: " << dialog->GetClassInfo()->GetClassName();
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            ended = true;
        };
        open();
        PumpUntil([&] { return ended; });
        hook_->whileShown = {};
        Pump(std::chrono::milliseconds(200));
        return shown;
    }

    // The first window of the class at or below `window`.
    template <class View>
    static View* FindView(wxWindow* window)
    {
        if (auto* view = dynamic_cast<View*>(window))
            return view;
        for (wxWindow* child : window->GetChildren()) {
            if (View* view = FindView<View>(child))
                return view;
        }
        return nullptr;
    }
    static CMainFrame* Frame() { return app_->MainFrame(); }
    static std::string Dir() { return folder_->Path() + "/"; }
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
    // Saves what the window shows, once it has painted, as
    // <test output>/<name>.png; the file's path. A blank picture fails the
    // test.
    static std::string Screenshot(wxWindow& window, const std::string& name)
    {
        return testsupport::WxTestApp::Screenshot(window, name);
    }
    // Saves windows of their own (a dialog, its popups, its notice) in one
    // picture, each where it stands on the screen, as the user sees them.
    static std::string ScreenshotTogether(const std::vector<wxWindow*>& windows, const std::string& name)
    {
        wxRect area;
        for (wxWindow* w : windows)
            area.Union(wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize()));
        wxImage picture(area.width, area.height);
        picture.SetRGB(wxRect(0, 0, area.width, area.height), 255, 255, 255);
        for (wxWindow* w : windows) {
            const wxPoint at = w->ClientToScreen(wxPoint(0, 0)) - area.GetTopLeft();
            picture.Paste(testsupport::WxTestApp::Grab(*w), at.x, at.y);
        }
        EXPECT_FALSE(testsupport::WxTestApp::IsBlank(picture));
        return testsupport::WxTestApp::SaveImage(picture, name);
    }

    static inline testsupport::TempFolder* folder_ = nullptr;
    static inline CLadixApp* app_ = nullptr;
    static inline ScriptedDialogs* hook_ = nullptr;
    static inline std::chrono::steady_clock::time_point started_;
};

// Ladix under a window manager, as a user's desktop runs it: windows get
// title bars and frames, and the manager keeps them stacked as it does
// for a user. One Ladix for the whole suite.
class ManagedLadixGuiTest : public LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        StartLadix({});
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        testsupport::WindowManager::EndForSuite();
    }
};

// Ladix under a window manager, started afresh for each test, so that its
// first dialog is the first of the run. The start-up's own raise of the
// main window is held back: each test fires it where it wants it.
class FreshManagedLadixGuiTest : public ManagedLadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite() { testsupport::WindowManager::EndForSuite(); }
    void SetUp() override
    {
        StartLadix([] { Frame()->CancelRaise(); });
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
        EndLadix();
    }

    // The main window's raise after the start, now: the timer that does it
    // fires on the loop running now (a dialog's own while one runs).
    static void FireTheRaise()
    {
        Frame()->StartRaiseTimer(0);
        ASSERT_TRUE(PumpUntil([] { return !Frame()->RaisePending(); }));
        // What the raise asked of the display (activation, focus) has come back.
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(std::chrono::milliseconds(100));
    }
    // The view, with the keyboard's focus, in the active main window.
    static void FocusOn(wxWindow& view)
    {
        view.SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Frame()->IsActive() && wxWindow::FindFocus() == &view; }));
        Pump(std::chrono::milliseconds(100));
    }
    // The text of the program's line, empty past its end or without a project.
    static std::string LineText(int line)
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr || line >= doc->GetProgram().GetLineCount())
            return {};
        return doc->GetInsSys().BuildLineText(*doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
    }
    // The text the project's instruction system writes for a typed line.
    static std::string WrittenAs(const std::string& typed)
    {
        model::InsLine line;
        const model::InsSys& sys = Frame()->ActiveDoc()->GetInsSys();
        EXPECT_EQ(sys.ParseInsLine(typed, line, true), model::inssys::LineResult::kParsed);
        return sys.BuildLineText(line);
    }
    // The text of the line in the ladder's first cell, empty without one.
    static std::string FirstCellText()
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr)
            return {};
        std::uint16_t at = 1;
        const model::LadderCell& cell = doc->GetLadderModel().GetCell(0, model::kNone, 0, 1, at);
        return cell.line != nullptr ? doc->GetInsSys().BuildLineText(*cell.line) : std::string();
    }

    testsupport::XKeyboard keyboard_;
};

} // namespace workbench::gui::guitest
