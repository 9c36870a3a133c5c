#pragma once
// Ladix started as a person starts it, for the GUI tests: a fresh program
// folder holding only the database, a home of its own, the application and
// its main window, and a running event loop that the tests pump so that
// timers and posted events are dispatched as they are for a user.

#include "platform/ProgramFolder.h"
#include "testsupport/TempFolder.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <wx/evtloop.h>

namespace workbench::gui::testing {

class LadixAppFixture : public ::testing::Test {
protected:
    static void StartApp()
    {
        namespace fs = std::filesystem;
        folder_ = new testsupport::TempFolder;
        const std::string dir = folder_->Path() + "/";
        fs::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", dir + "InsSys.tql");
        fs::create_directories(dir + "home");
        ::setenv("HOME", (dir + "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir + "home/.config").c_str(), 1);
        platform::SetProgramFolder(dir);

        static int argc = 1;
        static char name[] = "Ladix";
        static char* argv[] = {name, nullptr};
        app_ = new CLadixApp;
        wxApp::SetInstance(app_);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        // The program's own loop is not running: the test runs one.
        loop_ = new wxGUIEventLoop;
        wxEventLoopBase::SetActive(loop_);
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    static void StopApp()
    {
        if (app_->MainFrame() != nullptr)
            app_->MainFrame()->Destroy();
        Pump(std::chrono::milliseconds(100));
        wxTheApp->OnExit();
        wxEventLoopBase::SetActive(nullptr);
        delete loop_;
        wxEntryCleanup();
        platform::SetProgramFolder({});
        delete folder_;
    }

    static void Pump(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        do {
            while (loop_->Pending())
                loop_->Dispatch();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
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
    static CMainFrame* Frame() { return app_->MainFrame(); }
    static std::string Dir() { return folder_->Path() + "/"; }

    static inline testsupport::TempFolder* folder_ = nullptr;
    static inline CLadixApp* app_ = nullptr;
    static inline wxGUIEventLoop* loop_ = nullptr;
};

} // namespace workbench::gui::testing
