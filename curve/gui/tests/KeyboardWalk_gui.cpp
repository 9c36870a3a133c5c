// Grafel's windows walked with the keyboard as a person walks them, under a
// window manager: the main dialog as the program opens it, a curve file
// loaded through 查看数据曲线 and the toolkit's file dialog, the curve
// settings that open with it, and the register list opened with a click on
// 寄存器数据表. In each window the keyboard starts on a control, Tab and
// Shift+Tab visit every control that takes keys and can leave every grid;
// Escape and the close box end the window as its rules say. A failure names
// the window and the control the keys did not reach or could not leave.

#include "curve/CurveFile.h"
#include "curve/gui/CurveDisplayDlg.h"
#include "curve/gui/CurveSetDlg.h"
#include "curve/gui/GrafelDlg.h"
#include "curve/gui/RegListDlg.h"
#include "curve/gui/tests/GrafelGuiHarness.h"
#include "curve/tests/CurveDisplayFixtures.h"
#include "curve/tests/CurveTestDoubles.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/FileDialogScript.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace curve {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testsupport::GtkFileChooser;
using testsupport::NameOf;
using testsupport::NamesOf;
using testsupport::WxTestApp;
using testsupport::XKeyboard;

[[maybe_unused]] const auto* const kWx =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// How a window ends under Escape or its close box.
enum class Ends {
    kCloses,
    kStays
};

struct Row {
    const char* name;
    // The window once it is open, else null.
    std::function<wxTopLevelWindow*()> shown;
    // The control the keyboard starts on.
    std::function<wxWindow*(wxTopLevelWindow&)> first;
    Ends escape;
    Ends closeBox;
};

class GrafelKeyboardWalkGui : public guitest::ManagedGrafelGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ManagedGrafelGuiTest::SetUp());
        ASSERT_TRUE(CurveFile::Save(curves_.File("ramp.txt"), 0, testing::Ramp(40), false, false));
        // Every modal window is worked from inside its own loop by the one
        // script that sees it open: a second hand on the same loop (an idle
        // handler) could begin a walk the script then held up, waiting for
        // the window the walk had not ended yet.
        script_.whileShown = [this](wxDialog& dialog) {
            auto& work = dynamic_cast<wxFileDialog*>(&dialog) != nullptr ? inFileDialog_ : inModal_;
            if (!work)
                return;
            // Taken before it runs: the work runs the loop again.
            const auto job = std::move(work);
            work = {};
            job(dialog);
        };
        script_.Register();
    }
    void TearDown() override
    {
        script_.Unregister();
        if (dialog_ != nullptr)
            dialog_->Close(true);
        WxTestApp::Pump(50ms);
    }

    // Runs `inside` once the row's modal window is shown, from inside its
    // loop, then ends the window where `inside` left it open.
    void WhenShown(const Row& row, std::function<void(wxTopLevelWindow&)> inside)
    {
        inModal_ = [&row, inside = std::move(inside)](wxDialog& dialog) {
            if (!WxTestApp::PumpUntil([&] { return row.shown() == &dialog; })) {
                ADD_FAILURE() << row.name << " did not open; another window did";
                return;
            }
            inside(dialog);
            if (auto* still = dynamic_cast<wxDialog*>(row.shown()); still != nullptr && still->IsModal())
                still->EndModal(wxID_CANCEL);
        };
    }

    // The main dialog as the program opens it; `configure` stands where the
    // curve settings open as a file is loaded.
    void StartGrafel(CCurveDisplayDlg::Configure configure)
    {
        dialog_ = new CGrafelDlg(
            root_.Path() + "/",
            [this](const std::string&, std::uint16_t) { return std::make_unique<testing::FakeLink>(link_); },
            nullptr, std::move(configure));
        dialog_->Show();
        ASSERT_TRUE(
            WxTestApp::PumpUntil([this] { return dialog_->IsActive() && dialog_->Main().LinkBound(); }));
    }

    // Walks the open window and checks the walk; a screenshot after it.
    void CheckWalk(const Row& row, wxTopLevelWindow& window)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WxTestApp::WaitUntilPlaced(window));
        const testsupport::KeyboardWalk walk = testsupport::WalkKeyboard(window, keyboard_);
        ASSERT_TRUE(walk.active) << row.name << " never had the keyboard";
        EXPECT_EQ(walk.first, row.first(window))
            << row.name << " opened with the keyboard on " << NameOf(walk.first) << ", not on "
            << NameOf(row.first(window));
        testsupport::ExpectWalkVerdicts(walk, row.name);
        WxTestApp::Screenshot(window, std::string("GrafelKeyboardWalk-") + row.name);
    }

    // Escape (or the close box when `key` is false) on the open window: what
    // it did. A window that stays is given a while, as a person waits.
    Ends Press(wxTopLevelWindow& window, bool key)
    {
        wxWeakRef<wxTopLevelWindow> ref(&window);
        auto* modal = dynamic_cast<wxDialog*>(&window);
        const bool wasModal = modal != nullptr && modal->IsModal();
        const auto ended = [&] {
            if (ref.get() == nullptr)
                return true;
            return wasModal ? !static_cast<wxDialog*>(ref.get())->IsModal() : !ref->IsShown();
        };
        if (key)
            keyboard_.TapKey(XKeyboard::kEscape);
        else
            testsupport::PressCloseBox(window);
        WxTestApp::DispatchDisplayEvents();
        return WxTestApp::PumpUntil(ended, 1500ms) ? Ends::kCloses : Ends::kStays;
    }
    void CheckEnd(const Row& row, wxTopLevelWindow& window, bool key)
    {
        const Ends expected = key ? row.escape : row.closeBox;
        const Ends got = Press(window, key);
        EXPECT_EQ(got, expected) << row.name << ": " << (key ? "Escape" : "the close box")
                                 << (got == Ends::kCloses ? " closed it" : " left it open");
    }

    // Clicks 查看数据曲线 and loads the curve file through the file dialog.
    void LoadCurveFile()
    {
        bool done = false;
        inFileDialog_ = [&](wxDialog& dialog) {
            if (WxTestApp::PumpUntil([&] { return dialog.IsShownOnScreen(); }))
                EXPECT_TRUE(GtkFileChooser::Accept(dialog, keyboard_, curves_.File("ramp.txt")));
            else
                ADD_FAILURE() << "the file dialog of 查看数据曲线 never came up on the screen";
            done = true;
        };
        dialog_->Raise();
        WxTestApp::PumpUntil([this] { return !WxTestApp::IsCovered(*dialog_); });
        testsupport::Click(*dialog_->view);
        EXPECT_TRUE(WxTestApp::PumpUntil([&] { return done; })) << "查看数据曲线 opened no file dialog";
        WxTestApp::Pump(200ms);
        inFileDialog_ = {};
    }

    testsupport::TempFolder curves_;
    testsupport::ScopedCurrentFolder inCurves_{curves_.Path()};
    testsupport::FileDialogScript script_;
    std::shared_ptr<testing::FakeLink::Script> link_ = std::make_shared<testing::FakeLink::Script>();
    CGrafelDlg* dialog_ = nullptr;
    std::function<void(wxDialog&)> inFileDialog_;
    std::function<void(wxDialog&)> inModal_;
};

template <class Window>
Window* ShownWindow()
{
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<Window*>(w); found != nullptr && found->IsShownOnScreen())
            return found;
    }
    return nullptr;
}

TEST_F(GrafelKeyboardWalkGui, EveryWindowStartsOnAControlLetsTheKeysThroughAndEndsAsItsKeysSay)
{
    const Row main{"Grafel", [] { return ShownWindow<CGrafelDlg>(); },
                   [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<CGrafelDlg&>(w).startEdit; },
                   Ends::kCloses, Ends::kCloses};
    const Row settings{
        "曲线参数配置", [] { return ShownWindow<CCurveSetDlg>(); },
        [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<CCurveSetDlg&>(w).countList; },
        Ends::kCloses, Ends::kCloses};
    const Row display{
        "曲线显示", [] { return ShownWindow<CCurveDisplayDlg>(); },
        [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<CCurveDisplayDlg&>(w).Plot(); },
        Ends::kStays, Ends::kCloses};
    const Row list{"数据列表", [] { return ShownWindow<CRegListDlg>(); },
                   [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<CRegListDlg&>(w).grid; },
                   Ends::kCloses, Ends::kCloses};

    // The curve settings open modally as the file loads: walked from inside
    // their loop, ended with Escape the first time and the close box the
    // second.
    int settingsOpened = 0;
    StartGrafel([&](CCurveDisplayDlg& dlg, CurveDisplay& d) {
        const bool withKey = settingsOpened++ == 0;
        WhenShown(settings, [&, withKey](wxTopLevelWindow& window) {
            if (withKey)
                CheckWalk(settings, window);
            CheckEnd(settings, window, withKey);
        });
        CCurveDisplayDlg::RunCurveSettings(dlg, d);
    });
    EXPECT_NE(testsupport::KeyboardBackInAControl(), nullptr)
        << settings.name << " has gone and no control holds the keyboard";
    CheckWalk(main, *dialog_);

    for (bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "ended with Escape" : "ended with the close box");
        ASSERT_NO_FATAL_FAILURE(LoadCurveFile());
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return display.shown() != nullptr; }));
        wxTopLevelWindow& shown = *display.shown();
        if (withKey)
            CheckWalk(display, shown);

        // The register list is modal: walked and ended from inside its loop.
        bool listSeen = false;
        WhenShown(list, [&, withKey](wxTopLevelWindow& window) {
            listSeen = true;
            if (withKey)
                CheckWalk(list, window);
            CheckEnd(list, window, withKey);
        });
        ASSERT_TRUE(WxTestApp::WaitUntilPlaced(shown));
        testsupport::Click(*static_cast<CCurveDisplayDlg&>(shown).Button(CCurveDisplayDlg::kRegisterTable));
        EXPECT_TRUE(WxTestApp::PumpUntil([&] { return listSeen && list.shown() == nullptr; }));
        inModal_ = {};
        WxTestApp::Pump(200ms);
        EXPECT_NE(testsupport::KeyboardBackInAControl(), nullptr)
            << list.name << " has gone and no control holds the keyboard";

        CheckEnd(display, shown, withKey);
        if (CCurveDisplayDlg* left = ShownWindow<CCurveDisplayDlg>())
            left->Close(true);
        WxTestApp::Pump(100ms);
        EXPECT_NE(testsupport::KeyboardBackInAControl(), nullptr)
            << display.name << " has gone and no control holds the keyboard";
    }
    EXPECT_EQ(settingsOpened, 2);

    // The main dialog last: Escape ends the program as the close box does.
    for (bool withKey : {true, false}) {
        if (dialog_ == nullptr) {
            ASSERT_NO_FATAL_FAILURE(StartGrafel({}));
        }
        wxWeakRef<CGrafelDlg> ref(dialog_);
        CheckEnd(main, *dialog_, withKey);
        if (ref.get() == nullptr)
            dialog_ = nullptr;
    }
}

} // namespace
} // namespace curve
