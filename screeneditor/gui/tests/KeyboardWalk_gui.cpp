// Vyra's main window walked with the real Tab and Shift+Tab keys in each
// state a user meets it: the keyboard starts on the screen list, the keys
// visit every control that takes them and leave every list, and no key stops
// on what a person cannot see hold it (a toolbar, the frame around the
// canvas). The main window ends with neither Enter nor Escape, and its close
// box asks about an unsaved project. Its dialogs are walked in
// KeyboardWalkSettings_gui, KeyboardWalkManagers_gui and
// KeyboardWalkDownload_gui.

#include "screeneditor/gui/tests/KeyboardWalkHarness.h"

#include <typeinfo>

namespace vyra::gui::guitest {
namespace {

// The main window in each state a user meets it: before a project, with a
// new project, with an element of each kind clicked on the canvas (the
// property panel shows its fields), and with a screen added, which brings
// the keyboard to the screen list. Enter and Escape change nothing of the
// project; the close box asks about the unsaved project, and Cancel keeps
// the window.
TEST_F(VyraKeyboardWalk, TheMainWindowIsWalkedAndKeepsItsProjectUnderEnterAndEscape)
{
    CVyraView& view = Frame()->View();
    // The white frame around the canvas: a window of the view's own, no
    // control.
    wxWindow* canvasFrame = nullptr;
    for (wxWindow* child : view.GetChildren()) {
        if (typeid(*child) == typeid(wxWindow))
            canvasFrame = child;
    }
    ASSERT_NE(canvasFrame, nullptr);
    const std::vector<wxWindow*> noStops = {Frame()->MainBar(), Frame()->ElementBar(), canvasFrame};
    // A real click on the showcase's element of that kind.
    const auto clickElement = [](int kind) {
        return [kind] {
            const auto [x, y] = kShowcasePlaces[kind];
            testsupport::ClickAt(Canvas(), wxPoint(static_cast<int>(x) + 4, static_cast<int>(y) + 4));
            ASSERT_TRUE(PumpUntil([kind] { return Editor().PanelKind() == kind; }))
                << "the click chose nothing";
            Pump(200ms);
        };
    };
    struct MainCase {
        const char* name;
        std::function<void()> toState;
        wxWindow* first;
        bool asksOnClose; // else the close box is not tried: it would end the program
    };
    wxWindow* screens = view.ScreenList();
    const MainCase cases[] = {
        {"主窗口 before a project", [] {}, screens, false},
        {"主窗口 with a new project", [] { NewProject(); }, screens, true},
        {"主窗口, 静态信息 clicked",
         [&] {
             Showcase();
             clickElement(0)();
         },
         &Canvas(), true},
        {"主窗口, 动态信息 clicked", clickElement(1), &Canvas(), true},
        {"主窗口, 数据显示 clicked", clickElement(2), &Canvas(), true},
        {"主窗口, 功能按键 clicked", clickElement(3), &Canvas(), true},
        {"主窗口, 指示灯 clicked", clickElement(4), &Canvas(), true},
        {"主窗口, 柱状图 clicked", clickElement(5), &Canvas(), true},
        {"主窗口, 趋势图 clicked", clickElement(6), &Canvas(), true},
        {"主窗口 after 新建画面 clicked",
         [&view] {
             const int count = Store().ScreenCount();
             Click(*view.NewScreenButton());
             ASSERT_TRUE(PumpUntil([&] { return Store().ScreenCount() == count + 1; }))
                 << "the click made no screen";
             Pump(200ms);
         },
         screens, true},
    };
    const auto project = [] {
        return std::tuple{Store().ScreenCount(), Store().CurrentScreen(), ElementRecords(), Doc().Modified()};
    };
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.toState();
        const KeyboardWalk walk = testsupport::WalkKeyboard(*Frame(), Keys());
        testsupport::WxTestApp::Screenshot(*Frame(), std::string("keyboard-walk ") + c.name);
        ExpectWalked(walk, c.first, noStops);

        const auto before = project();
        wxWindow* at = testsupport::HoldingTheKeyboard(*Frame());
        for (const unsigned long key : {XKeyboard::kReturn, XKeyboard::kEscape}) {
            Keys().TapKey(key);
            testsupport::WxTestApp::DispatchDisplayEvents();
            Pump(200ms);
            EXPECT_TRUE(project() == before) << (key == XKeyboard::kReturn ? "Enter" : "Escape") << " on "
                                             << NameOf(at) << " changed the project";
            EXPECT_TRUE(Frame()->IsShown());
        }
        if (c.asksOnClose) {
            ASSERT_TRUE(Doc().Modified());
            const std::size_t messages = hook_->messages.size();
            hook_->answers.push_back(wxID_CANCEL);
            testsupport::PressCloseBox(*Frame());
            EXPECT_TRUE(PumpUntil([&] { return hook_->messages.size() > messages; }))
                << "the close box asked nothing";
            hook_->answers.clear();
            Pump(200ms);
            if (hook_->messages.size() > messages) {
                EXPECT_EQ(hook_->messages.back(), Gbk("当前工程未保存,退出工程前需要保存吗?"));
            }
            EXPECT_TRUE(Frame()->IsShown()) << "Cancel did not keep the window";
        }
    }
}

} // namespace
} // namespace vyra::gui::guitest
