#pragma once
// Vyra started as a person starts it, for the GUI tests: a fresh program
// folder holding the built library files only, a home of its own, the
// application's real start-up and an event loop the test runs. Message
// boxes are answered by a script; the panel-settings and copy-screen
// dialogs run their own loops while the test works them; file paths come
// from a list.

#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/PanelSettings.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/CanvasControl.h"
#include "screeneditor/gui/CommandMenus.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/VyraApp.h"
#include "screeneditor/gui/VyraView.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace vyra::gui::guitest {

using namespace std::chrono_literals;

inline const std::vector<std::string> kLibraries = {"lamp.lib",  "funckey.lib", "user.lib",
                                                    "style.lib", "screen.lib",  "device.lib"};

// Presses a dialog's button as a click does.
inline void Press(wxDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

using testsupport::Activate;
using testsupport::Click;
using testsupport::EnterEnds;
using testsupport::PressKey;

// The width GTK gives a drop-down list's shown entry, -1 when it has none.
inline int ShownEntryWidth(wxWindow& list)
{
    if (list.GetHandle() == nullptr)
        return -1;
    GtkWidget* shown = gtk_bin_get_child(GTK_BIN(list.GetHandle()));
    return shown != nullptr ? gtk_widget_get_allocated_width(shown) : -1;
}

// Expects each entry of the drop-down list to fit the place the list shows
// its chosen entry in, so that none is cut to an ellipsis.
inline void ExpectEntriesShowWhole(wxChoice& list)
{
    // The text renderer keeps two pixels on either side.
    constexpr int kRendererPadding = 4;
    const int room = ShownEntryWidth(list);
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        const int needed = list.GetTextExtent(list.GetString(i)).x + kRendererPadding;
        EXPECT_LE(needed, room) << list.GetString(i).utf8_str() << " is cut";
    }
}

// Expects ExpectEntriesShowWhole of every drop-down list of the dialog.
inline void ExpectListsShowWhole(wxWindow& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* list = dynamic_cast<wxChoice*>(child)) {
            SCOPED_TRACE(list->GetStringSelection().utf8_str());
            ExpectEntriesShowWhole(*list);
        }
    }
}

// The ways out of a dialog a user has: its cancel button, the Escape key
// and the window's close box.
enum class WayOut {
    kButton,
    kEscape,
    kCloseBox
};
inline constexpr std::array<WayOut, 3> kWaysOut = {WayOut::kButton, WayOut::kEscape, WayOut::kCloseBox};

inline const char* WayOutName(WayOut way)
{
    switch (way) {
    case WayOut::kButton:
        return "cancel button";
    case WayOut::kEscape:
        return "Escape";
    case WayOut::kCloseBox:
        return "close box";
    }
    return "";
}

// No window manager draws a close box under Xvfb: GTK is asked to close
// the window as one asks it.
inline void PressCloseBox(wxTopLevelWindow& window)
{
    gtk_window_close(GTK_WINDOW(window.GetHandle()));
}

// Takes that way out with a real click or key, or the close box.
inline void LeaveBy(wxDialog& dialog, WayOut way)
{
    wxUIActionSimulator sim;
    switch (way) {
    case WayOut::kButton: {
        wxWindow* button = dialog.FindWindow(wxID_CANCEL);
        ASSERT_NE(button, nullptr);
        Click(*button);
        break;
    }
    case WayOut::kEscape:
        dialog.Raise();
        dialog.SetFocus();
        testsupport::WxTestApp::Pump(30ms);
        sim.Char(WXK_ESCAPE);
        break;
    case WayOut::kCloseBox:
        PressCloseBox(dialog);
        break;
    }
}

// A button that greys itself when clicked, in a manager or in the
// parameters dialog the manager opens for one of its rows: a case of the
// tables that show where the keyboard goes then.
struct GreyingButton {
    enum class Dialog {
        kManager,
        kParameters
    };
    Dialog dialog;
    int id;
    bool adds; // else it deletes the row clicked
    const char* name;
};

// Clicks the first row of a list as the mouse does.
inline void ClickFirstRow(CSortListCtrl& list)
{
    wxRect cell;
    ASSERT_TRUE(list.GetCellRect(0, 1, cell));
    testsupport::ClickAt(list, cell.GetPosition() + wxPoint(8, cell.height / 2));
}

// A click on a button that greys itself, and a letter typed after it: the
// first row of the list clicked (which enables `enabledByRow`), then the
// dialog's button `id`, which adds a row to the list (rowsAdded 1) or
// deletes the row clicked (-1). The keyboard is expected on the list then,
// where the letter is typed.
inline void ClickAButtonThatGreysItself(wxDialog& dialog, CSortListCtrl& list, wxWindow& enabledByRow, int id,
                                        int rowsAdded)
{
    using testsupport::WxTestApp;
    ClickFirstRow(list);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return enabledByRow.IsEnabled(); }));
    const int rows = list.GetItemCount();
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    Click(*button);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return list.GetItemCount() == rows + rowsAdded; }));
    EXPECT_FALSE(button->IsEnabled()) << "the button greyed itself";
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return testsupport::KeyboardOn(list); }))
        << "the keyboard is not on the list";
    wxUIActionSimulator().Text("Q");
    WxTestApp::Pump(std::chrono::milliseconds(100));
}

// Return, then Escape, where the keyboard is in a manager, which has no
// 确定; the manager is ended whatever they did, so that the run goes on.
struct ReturnThenEscape {
    bool returnLeftItOpen = false;
    bool escapeLeftIt = false;
};
inline ReturnThenEscape PressReturnThenEscape(wxDialog& manager)
{
    using testsupport::WxTestApp;
    ReturnThenEscape result;
    PressKey(WXK_RETURN);
    WxTestApp::Pump(std::chrono::milliseconds(300));
    result.returnLeftItOpen = manager.IsModal();
    PressKey(WXK_ESCAPE);
    result.escapeLeftIt = WxTestApp::PumpUntil([&] { return !manager.IsModal(); });
    if (manager.IsModal())
        manager.EndModal(wxID_CANCEL);
    return result;
}

class ScriptedDialogs : public wxModalDialogHook {
public:
    std::deque<int> answers;           // for message boxes, in order
    std::vector<std::string> messages; // texts of the message boxes shown (GBK)
    // Runs inside any other dialog's own loop; OK is pressed when unset.
    std::function<void(wxDialog&)> whileShown;
    int dialogsShown = 0;
    // Message boxes of this caption (GBK) are left on the screen for the
    // test to close as a user does; none when empty.
    std::string captionLeftOnScreen;
    // Message boxes show as they do for a user, and keys answer them; their
    // texts are kept all the same.
    bool messagesShow = false;
    // The message box up now while messagesShow holds, null when none is.
    wxDialog* shownBox = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(platform::WxToGbk(box->GetMessage()));
            if (!captionLeftOnScreen.empty() && platform::WxToGbk(box->GetCaption()) == captionLeftOnScreen)
                return wxID_NONE;
            if (messagesShow) {
                shownBox = box;
                return wxID_NONE;
            }
            if (answers.empty())
                return wxID_OK;
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        ++dialogsShown;
        dialog->CallAfter([this, dialog] {
            if (whileShown)
                whileShown(*dialog);
            else
                Press(*dialog, wxID_OK);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shownBox)
            shownBox = nullptr;
    }
};

// A program folder holding the built library files.
inline void CopyLibraries(const std::string& dir, const std::string& leaveOut = {})
{
    namespace fs = std::filesystem;
    for (const auto& name : kLibraries) {
        if (name != leaveOut)
            fs::copy_file(std::string(LADIX_PROGRAM_DIR) + "/" + name, dir + name);
    }
}

// A static text at a place in dots.
inline std::string Text(int xDots, int yDots, const std::string& text)
{
    StaticTextRecord r;
    r.head.x = xDots;
    r.head.y = yDots;
    r.text = text;
    return r.Encode();
}

// Writes a project on that display model (a name of the library), with
// one static text, the way New and Save write one.
inline void WriteProject(const std::string& programDir, const std::string& path,
                         const std::string& display = {})
{
    CVyraDoc doc(programDir, nullptr);
    PanelSettings settings;
    ASSERT_EQ(settings.Load(doc), PanelSettings::LoadResult::kOk);
    doc.SetNewProjectPending(true);
    PanelChoice choice = settings.Initial(doc);
    if (!display.empty()) {
        const auto names = settings.DisplayNames();
        const auto found = std::find(names.begin(), names.end(), display);
        ASSERT_NE(found, names.end()) << display;
        choice.display = static_cast<int>(found - names.begin());
    }
    settings.Apply(doc, choice);
    doc.AddElement(0, 18, 18);
    ASSERT_TRUE(doc.WriteProjectTo(path));
}

class VyraGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MakeProgramFolder();
        StartVyra({});
        if (app_ != nullptr)
            Pump(200ms);
    }
    // A fresh program folder holding the library files, and a home of its
    // own; message boxes answered by the script from here on.
    static void MakeProgramFolder()
    {
        namespace fs = std::filesystem;
        folder_ = new testsupport::TempFolder;
        const std::string dir = Dir();
        CopyLibraries(dir);
        fs::create_directories(dir + "home");
        ::setenv("HOME", (dir + "home").c_str(), 1);
        platform::SetProgramFolder(dir);
        hook_ = new ScriptedDialogs;
        hook_->Register();
    }
    // Vyra's real start with that command line after the program's name;
    // no event has been handled yet when it returns.
    static void StartVyra(const std::vector<std::string>& arguments)
    {
        app_ = new CVyraApp;
        if (!testsupport::WxTestApp::Start(app_, "Vyra", arguments)) {
            app_ = nullptr; // wx deleted it; the suite's tests are skipped
            FAIL() << "Vyra did not start (the reason is on standard error)";
        }
        AnswerPathsFromTheList();
    }
    // The frame's path prompts take their answers from paths_, in order.
    static void AnswerPathsFromTheList()
    {
        Frame()->SetPathPrompt([](bool) -> std::optional<std::string> {
            if (paths_.empty())
                return std::nullopt;
            auto p = paths_.front();
            paths_.pop_front();
            return p;
        });
    }
    static void TearDownTestSuite()
    {
        hook_->Unregister();
        delete hook_;
        if (app_ != nullptr && wxTheApp->GetTopWindow() != nullptr)
            wxTheApp->GetTopWindow()->Destroy();
        Pump(100ms);
        testsupport::WxTestApp::End();
        platform::SetProgramFolder({});
        delete folder_;
    }

    static void Pump(std::chrono::milliseconds d) { testsupport::WxTestApp::Pump(d); }
    static bool PumpUntil(
        const std::function<bool()>& done,
        std::chrono::milliseconds limit = std::chrono::milliseconds(testsupport::WxTestApp::kLeastLimitMs))
    {
        return testsupport::WxTestApp::PumpUntil(done, limit);
    }
    static CMainFrame* Frame() { return app_->MainFrame(); }
    static CVyraDoc& Doc() { return Frame()->Doc(); }
    static CScreenStore& Store() { return Doc().Store(); }
    // The records of the current screen's elements, in their order.
    static std::vector<std::string> ElementRecords()
    {
        std::vector<std::string> records;
        for (int i = 1; i <= Store().ElementCount(); ++i)
            records.push_back(Store().Element(i));
        return records;
    }
    static CanvasEditor& Editor() { return Frame()->View().Editor(); }
    static CanvasControl& Canvas() { return *Frame()->View().Canvas(); }
    static std::string Dir() { return folder_->Path() + "/"; }
    static std::string Title() { return platform::WxToGbk(Frame()->GetTitle()); }
    static std::string Pane(int pane)
    {
        return platform::WxToGbk(Frame()->GetStatusBar()->GetStatusText(pane));
    }
    // Sends a command as the menu does.
    static void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, CommandMenus::ToWxId(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        Pump(50ms);
    }
    static bool Enabled(int id)
    {
        wxUpdateUIEvent event(CommandMenus::ToWxId(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    // A point of the canvas in screen coordinates.
    static wxPoint OnCanvas(int x, int y) { return Canvas().ClientToScreen(wxPoint(x, y)); }
    // A new project on the first display and device models.
    static void NewProject()
    {
        hook_->whileShown = nullptr;
        hook_->answers.push_back(wxID_NO);
        Command(cmd::kNewProject);
        ASSERT_TRUE(PumpUntil([] { return Editor().Ready() && !Doc().NewProjectPending(); }));
        hook_->answers.clear();
        Pump(50ms);
    }
    // Puts elements on the current screen as an opened project holds them:
    // the element list shows them.
    static void Show(const std::vector<std::string>& records)
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            Store().Element(static_cast<int>(i) + 1) = records[i];
        Store().SetElementCount(static_cast<int>(records.size()));
        Store().SetSelectedCount(0);
        Store().ResetUndo();
        Editor().FillElementList();
        Editor().MarkCanvas();
        Pump(30ms);
    }
    // Where the showcase places its elements, by kind, in canvas pixels.
    static constexpr std::pair<float, float> kShowcasePlaces[kElementKinds] = {
        {0, 0}, {0, 45}, {0, 90}, {180, 0}, {225, 0}, {270, 0}, {315, 45}};
    // A showcase screen: one element of each kind, placed apart.
    static void Showcase()
    {
        for (int kind = 0; kind < kElementKinds; ++kind) {
            if (kind == 3 || kind == 4) {
                // The styles a placed key or lamp brings.
                for (const auto& [name, lib, entry] :
                     {std::tuple{"L0000", 0, 0}, std::tuple{"L0001", 0, 1}, std::tuple{"H0000", 1, 0}}) {
                    if (Doc().Bitmaps().Find(name) < 0)
                        Doc().Bitmaps().Add(name, Doc().ReadStyleEntry(lib, entry));
                }
            }
            Doc().AddElement(kind, kShowcasePlaces[kind].first, kShowcasePlaces[kind].second);
        }
        Doc().SelectNone();
        Pump(150ms);
    }
    static std::string Screenshot(wxWindow& window, const std::string& name)
    {
        return testsupport::WxTestApp::Screenshot(window, name);
    }

    static inline testsupport::TempFolder* folder_ = nullptr;
    static inline CVyraApp* app_ = nullptr;
    static inline ScriptedDialogs* hook_ = nullptr;
    static inline std::deque<std::optional<std::string>> paths_;
};

// Vyra under a window manager, as a user's desktop runs it: each dialog
// gets the keyboard as it comes up.
class ManagedVyraGuiTest : public VyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        VyraGuiTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        VyraGuiTest::TearDownTestSuite();
        testsupport::WindowManager::EndForSuite();
    }
};

} // namespace vyra::gui::guitest
