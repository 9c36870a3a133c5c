#pragma once
// Ladix with its online windows at work: the series' program-transfer
// library, the fake link library and the fake simulator in its program
// folder, under a window manager, and the controller emulator answering on
// a pseudo-terminal mapped to the port of the settings.

#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <wx/aui/auibar.h>

namespace workbench::gui::guitest {

// The first shown top-level window of the class; null when none is.
template <class Window>
Window* ShownWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* w = dynamic_cast<Window*>(window); w != nullptr && w->IsShown())
            return w;
    }
    return nullptr;
}

class OnlineLadixGuiTest : public ManagedLadixGuiTest {
protected:
    static void SetUpTestSuite() { StartOnline(); }
    // The rig, with `morePrograms` adding files to the program folder
    // before Ladix starts.
    static void StartOnline(const std::function<void(const std::string&)>& morePrograms = {})
    {
        namespace fs = std::filesystem;
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        StartLadix({}, ProgramFiles::kCatalogOnly, [&morePrograms](const std::string& dir) {
            fs::create_directories(dir + "dll");
            fs::create_directories(dir + "relate");
            const std::string program = std::string(LADIX_PROGRAM_DIR) + "/";
            const std::string doubles = std::string(LADIX_TEST_DOUBLES_DIR) + "/";
            fs::copy_file(program + "dll/Serlo12.so", dir + "dll/Serlo12.so");
            for (const char* name : {"Serlo11.so", "Qentor1.so"})
                fs::copy_file(doubles + "fakelink/dll/" + name, dir + "dll/" + name);
            for (const char* name : {"InsSys0.tp", "InsSys1.tp"})
                fs::copy_file(program + "relate/" + name, dir + "relate/" + name);
            if (morePrograms)
                morePrograms(dir);
        });
        pty_ = new testsupport::PtyHarness;
        pty_->MapAsCom(app_->Settings().GetPort(0));
        plc_ = new testsupport::ControllerEmulator;
        ASSERT_TRUE(plc_->Start(*pty_));
    }
    static void TearDownTestSuite()
    {
        if (plc_ != nullptr)
            plc_->Stop();
        delete plc_;
        plc_ = nullptr;
        delete pty_;
        pty_ = nullptr;
        EndLadix();
        testsupport::WindowManager::EndForSuite();
    }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        hook_->answers.clear();
        hook_->messages.clear();
    }

    // The command chosen from its menu with two clicks; whether the menu
    // opened.
    static bool ChooseFromMenu(int command)
    {
        return testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CMainFrame::WxIdOf(command));
    }
    // The command's toolbar button clicked; whether a toolbar has one.
    static bool ClickToolButton(int command)
    {
        for (int index = 0; index < static_cast<int>(AllToolbars().size()); ++index) {
            wxAuiToolBar* bar = Frame()->Toolbar(index);
            const wxRect button = bar != nullptr ? bar->GetToolRect(CMainFrame::WxIdOf(command)) : wxRect();
            if (button.IsEmpty())
                continue;
            testsupport::ClickAt(*bar, button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
            return true;
        }
        return false;
    }

    testsupport::XKeyboard keyboard_;
    static inline testsupport::PtyHarness* pty_ = nullptr;
    static inline testsupport::ControllerEmulator* plc_ = nullptr;
};

} // namespace workbench::gui::guitest
