// Every window of Vyra opened as a user opens it (a menu item or a toolbar
// button clicked, an accelerator typed, a dialog's button clicked) and
// walked with the real Tab and Shift+Tab keys: the keyboard starts on the
// window's first control, the keys visit every control that takes them and
// leave every list, and no key stops on what a person cannot see hold it (a
// toolbar, a frame, a picture). Enter, Escape and the close box end each
// dialog as its buttons do; a window without a confirming button (the
// managers, the toolbox) stays open on Enter. The main window ends with
// neither key, and its close box asks about an unsaved project.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/gui/AlarmSetDlg.h"
#include "screeneditor/gui/CopyScreenDlg.h"
#include "screeneditor/gui/DeviceManageDlg.h"
#include "screeneditor/gui/DeviceParaDlg.h"
#include "screeneditor/gui/DisplayKeyDlg.h"
#include "screeneditor/gui/DisplayManageDlg.h"
#include "screeneditor/gui/DisplayParaDlg.h"
#include "screeneditor/gui/DownloadDlg.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/PanelRecipeDlg.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/SetStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/StylePreviewCtrl.h"
#include "screeneditor/gui/SysLibSetDlg.h"
#include "screeneditor/gui/SysManageDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/GbkText.h"
#include "testsupport/PanelEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/XKeyboard.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <deque>
#include <memory>

namespace vyra::gui::guitest {
namespace {

using testsupport::KeyboardWalk;
using testsupport::NameOf;
using testsupport::NamesOf;
using testsupport::XKeyboard;

std::string Gbk(const char* utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// How a key or the close box left a window.
enum class Ends {
    kConfirmed,    // closed as its confirming button closes it
    kCancelled,    // closed as its cancel button closes it
    kOpen,         // still open, nothing else opened
    kOpensAnother, // still open, and another window opened over it
};

const char* NameOf(Ends e)
{
    switch (e) {
    case Ends::kConfirmed:
        return "closed as by its confirming button";
    case Ends::kCancelled:
        return "closed as by its cancel button";
    case Ends::kOpen:
        return "left open";
    case Ends::kOpensAnother:
        return "opened another window over it";
    }
    return "";
}

void PrintTo(Ends e, std::ostream* out)
{
    *out << NameOf(e);
}

// The expected controls of a walk that no key reached, and the controls
// the keys stopped on that are to take no keys.
void ExpectWalked(const KeyboardWalk& walk, wxWindow* first, const std::vector<wxWindow*>& noStops)
{
    ASSERT_TRUE(walk.active) << "the window never had the keyboard";
    EXPECT_EQ(walk.first, first) << "the keyboard starts on " << NameOf(walk.first) << ", not on "
                                 << NameOf(first);
    EXPECT_TRUE(walk.Missed(walk.forward).empty())
        << "Tab never reaches " << NamesOf(walk.Missed(walk.forward));
    EXPECT_TRUE(walk.Missed(walk.backward).empty())
        << "Shift+Tab never reaches " << NamesOf(walk.Missed(walk.backward));
    EXPECT_TRUE(walk.stuck.empty()) << "the keys cannot leave " << NamesOf(walk.stuck);
    EXPECT_FALSE(walk.leftTheWindow) << "a key left the keyboard on no control; Tab went "
                                     << NamesOf(walk.forward) << "; Shift+Tab went "
                                     << NamesOf(walk.backward);
    std::vector<wxWindow*> stopped;
    for (wxWindow* control : noStops) {
        if (std::find(walk.forward.begin(), walk.forward.end(), control) != walk.forward.end() ||
            std::find(walk.backward.begin(), walk.backward.end(), control) != walk.backward.end() ||
            walk.first == control)
            stopped.push_back(control);
    }
    EXPECT_TRUE(stopped.empty()) << "the keyboard stops on " << NamesOf(stopped)
                                 << ", which shows a person nothing of it";
}

class KeyboardWalkTest : public ManagedVyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ManagedVyraGuiTest::SetUpTestSuite();
        keyboard_ = new XKeyboard;
    }
    static void TearDownTestSuite()
    {
        delete keyboard_;
        ManagedVyraGuiTest::TearDownTestSuite();
    }
    static XKeyboard& Keys()
    {
        EXPECT_TRUE(keyboard_->Ready()) << "the X server's test extension is needed by this test";
        return *keyboard_;
    }

    // The user's ways into a window of the main window.
    static std::function<void()> ByMenu(int command)
    {
        return [command] {
            EXPECT_TRUE(
                testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CommandMenus::ToWxId(command)))
                << "the menu did not open";
        };
    }
    static std::function<void()> ByTool(int command)
    {
        return [command] {
            wxAuiToolBar& bar = *Frame()->MainBar();
            const int id = CommandMenus::ToWxId(command);
            // The bar greys and enables its tools when the loop is idle.
            EXPECT_TRUE(PumpUntil([&] { return bar.GetToolEnabled(id); })) << "the tool stays greyed";
            const wxRect r = bar.GetToolRect(id);
            testsupport::ClickAt(bar, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
        };
    }
    static std::function<void()> ByCtrl(char letter)
    {
        return [letter] {
            Activate(*Frame());
            // The keys go where the display's keyboard is: the window manager
            // gives it back to the main window as a dialog closes.
            ASSERT_TRUE(PumpUntil([] {
                return gtk_window_is_active(GTK_WINDOW(Frame()->GetHandle())) != FALSE;
            })) << "the main window never had the keyboard";
            XKeyboard& keys = Keys();
            keys.Press(XKeyboard::kControlL);
            keys.Tap(letter);
            keys.Release(XKeyboard::kControlL);
        };
    }
    // A click on a button of the dialog on the way.
    static std::function<void(wxDialog&)> ByButton(int id)
    {
        return [id](wxDialog& dialog) {
            wxWindow* button = dialog.FindWindow(id);
            ASSERT_NE(button, nullptr) << id;
            ASSERT_TRUE(PumpUntil([&] { return button->IsEnabled(); })) << NameOf(button) << " stays greyed";
            Click(*button);
        };
    }
    // The management password typed into 系统管理 and Return, for the
    // displays or, with the other radio button clicked first, the devices.
    static std::function<void(wxDialog&)> ByPassword(bool devices)
    {
        return [devices](wxDialog& dialog) {
            auto& manage = dynamic_cast<CSysManageDlg&>(dialog);
            if (devices)
                Click(*manage.DevicesButton());
            Click(*manage.PasswordField());
            ASSERT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(*manage.PasswordField()); }));
            Keys().Type("qeltrop");
            ASSERT_TRUE(PumpUntil([&] { return manage.PasswordField()->GetValue() == "qeltrop"; }));
            Keys().TapKey(XKeyboard::kReturn);
        };
    }
    // A click on the first row of a manager's list, then on its modify
    // button.
    static std::function<void(wxDialog&)> ByModifyingTheFirstRow()
    {
        return [](wxDialog& dialog) {
            CSortListCtrl* list = nullptr;
            wxButton* modify = nullptr;
            if (auto* devices = dynamic_cast<CDeviceManageDlg*>(&dialog)) {
                list = devices->List();
                modify = devices->ModifyButton();
            } else if (auto* displays = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
                list = displays->List();
                modify = displays->ModifyButton();
            }
            ASSERT_NE(list, nullptr) << "not a manager";
            ClickFirstRow(*list);
            ASSERT_TRUE(PumpUntil([&] { return modify->IsEnabled(); }));
            Click(*modify);
        };
    }

    // Where a key or the close box left the dialog: closed (as which
    // button), or still open, with another window over it or not.
    static Ends EndsAfter(wxDialog& dialog, int othersBefore)
    {
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(200ms);
        if (!dialog.IsModal())
            return dialog.GetReturnCode() == wxID_CANCEL ? Ends::kCancelled : Ends::kConfirmed;
        return others_ > othersBefore ? Ends::kOpensAnother : Ends::kOpen;
    }
    static Ends Press(wxDialog& dialog, unsigned long keysym)
    {
        const int others = others_;
        Keys().TapKey(keysym);
        return EndsAfter(dialog, others);
    }
    static Ends PressTheCloseBox(wxDialog& dialog)
    {
        const int others = others_;
        testsupport::PressCloseBox(dialog);
        return EndsAfter(dialog, others);
    }

    // The window manager has placed the window just opened and given it the
    // display's keyboard: a click or a key meant for it goes nowhere else.
    static void WaitForKeyboard(wxDialog& dialog)
    {
        testsupport::WxTestApp::WaitUntilPlaced(dialog);
        EXPECT_TRUE(PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) != FALSE; }))
            << "the window never had the keyboard";
    }

    // Runs each of `works` (which a work may add to) in an opening of its
    // own of the window: `open` in the main window, then `through` in each
    // dialog on the way, each opening the next. The dialog the window
    // opens from opens it again for the next work while it stays open;
    // else the way is taken again from the main window. A window a work's
    // keys open over the window is closed again and counted. Every dialog
    // still open afterwards is cancelled, the way back included.
    static void InWindow(const std::function<void()>& open,
                         const std::vector<std::function<void(wxDialog&)>>& through,
                         std::deque<std::function<void(wxDialog&)>>& works)
    {
        std::size_t done = 0;    // the works run
        std::size_t started = 0; // the steps of the way taken since the last open
        bool working = false;
        hook_->whileShown = [&](wxDialog& dialog) {
            if (working) {
                ++others_;
                if (dialog.IsModal())
                    dialog.EndModal(wxID_CANCEL);
                return;
            }
            WaitForKeyboard(dialog);
            if (started < through.size()) {
                const std::size_t level = started++;
                const bool opensTheWindow = level + 1 == through.size();
                for (;;) {
                    const std::size_t before = done;
                    through[level](dialog);
                    // The dialogs after it run their loops inside this wait.
                    PumpUntil([&] { return done > before || !dialog.IsModal(); }, 60000ms);
                    if (!opensTheWindow || done == before || done == works.size() || !dialog.IsModal())
                        break;
                    WaitForKeyboard(dialog);
                }
            } else if (done < works.size()) {
                working = true;
                works[done](dialog);
                working = false;
                ++done;
            }
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        };
        while (done < works.size()) {
            const std::size_t before = done;
            started = 0;
            open();
            // The dialogs run their loops inside this wait: when it ends, all
            // of them are closed.
            if (!PumpUntil([&] { return done > before; }, 60000ms)) {
                ADD_FAILURE() << "the window did not open";
                break;
            }
        }
        hook_->whileShown = nullptr;
        Pump(100ms);
    }

    static inline XKeyboard* keyboard_ = nullptr;
    static inline int others_ = 0;
};

// A window of the table: how the user opens it, where the keyboard starts,
// what does not take it, and what Enter, Escape and the close box do.
struct WindowCase {
    const char* name;
    std::function<void()> open;
    std::vector<std::function<void(wxDialog&)>> through;
    std::function<wxWindow*(wxDialog&)> first;
    Ends enter;
    const char* enterMessage; // the box Enter brings up (UTF-8); null when none
    Ends escape;
    // Not tried where another row of the window tries it.
    std::optional<Ends> closeBox;
    // Controls the keyboard is not to stop on.
    std::function<std::vector<wxWindow*>(wxDialog&)> noStops = nullptr;
    // What the user did in the window before the walk.
    std::function<void(wxDialog&)> before = nullptr;
    // The state the window is opened in, kept until the row is done.
    std::function<std::shared_ptr<void>()> setUp = nullptr;
    // Controls (by id) Tab visits one after the other, as they stand.
    std::vector<int> tabOrder = {};
};

// The ids of the controls Tab visited, in order.
std::vector<int> Ids(const std::vector<wxWindow*>& controls)
{
    std::vector<int> ids;
    for (const wxWindow* control : controls)
        ids.push_back(control->GetId());
    return ids;
}

// Whether `run` is a consecutive part of `ids`.
bool HasRun(const std::vector<int>& ids, const std::vector<int>& run)
{
    return std::search(ids.begin(), ids.end(), run.begin(), run.end()) != ids.end();
}

template <typename Dialog, typename Control>
std::function<wxWindow*(wxDialog&)> FirstIs(Control* (Dialog::*accessor)() const)
{
    return [accessor](wxDialog& dialog) -> wxWindow* { return (dynamic_cast<Dialog&>(dialog).*accessor)(); };
}

std::function<wxWindow*(wxDialog&)> FirstIsId(int id)
{
    return [id](wxDialog& dialog) { return dialog.FindWindow(id); };
}

// The first child of the dialog of that class, in the dialog's order.
template <typename Control>
std::function<wxWindow*(wxDialog&)> FirstOfClass()
{
    return [](wxDialog& dialog) -> wxWindow* {
        for (wxWindow* child : dialog.GetChildren()) {
            if (dynamic_cast<Control*>(child) != nullptr)
                return child;
        }
        return nullptr;
    };
}

template <typename Dialog>
std::function<std::vector<wxWindow*>(wxDialog&)> PreviewPane()
{
    return [](wxDialog& dialog) -> std::vector<wxWindow*> {
        return {dynamic_cast<Dialog&>(dialog).PreviewPane()};
    };
}

class VyraKeyboardWalk : public KeyboardWalkTest {
protected:
    void SetUp() override
    {
        pty_ = std::make_unique<testsupport::PtyHarness>();
        pty_->MapAsCom(1);
        ASSERT_TRUE(panel_.Start(*pty_));
    }
    void TearDown() override
    {
        panel_.Stop();
        pty_.reset();
    }

    // 编译下载 clicked, and the compile (and the download it starts) over.
    static void CompileToTheEnd(wxDialog& dialog)
    {
        auto& download = dynamic_cast<CDownloadDlg&>(dialog);
        CDownloadSession& session = download.Session();
        Click(*dialog.FindWindow(CDownloadDlg::kCompileButton));
        ASSERT_TRUE(PumpUntil([&] { return !session.Log().empty(); })) << "the click did not compile";
        ASSERT_TRUE(PumpUntil(
            [&] { return !session.CompileTimerRunning() && !session.DownloadTimerRunning(); }, 60000ms))
            << session.Log();
        Pump(100ms);
    }

    std::unique_ptr<testsupport::PtyHarness> pty_;
    testsupport::PanelEmulator panel_;
};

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
        std::vector<std::string> records;
        for (int i = 1; i <= Store().ElementCount(); ++i)
            records.push_back(Store().Element(i));
        return std::tuple{Store().ScreenCount(), Store().CurrentScreen(), records, Doc().Modified()};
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

TEST_F(VyraKeyboardWalk, EachDialogIsWalkedAndEndedWithTheKeys)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    const auto offScreen = [] {
        // A text far beyond the right edge: the compile stops at its check.
        const std::vector<std::string> kept = {Store().Element(1), Store().Element(2)};
        Show({Text(0x400, 0, "ABC")});
        return std::shared_ptr<void>(nullptr, [kept](void*) { Show(kept); });
    };
    const auto noPort = [] {
        return std::shared_ptr<void>(new testsupport::ScopedEnv("COM1", "/nonexistent/vyra-port"),
                                     [](void* env) { delete static_cast<testsupport::ScopedEnv*>(env); });
    };
    const auto devices = ByPassword(true);
    const auto displays = ByPassword(false);
    const auto modify = ByModifyingTheFirstRow();
    using E = Ends;
    const WindowCase cases[] = {
        {"关于 Vyra",
         ByMenu(cmd::kAbout),
         {},
         FirstIsId(wxID_OK),
         E::kConfirmed,
         nullptr,
         E::kConfirmed,
         E::kConfirmed},
        {"字符屏设置",
         ByMenu(cmd::kPanelSettings),
         {},
         FirstIs(&CPanelSetDlg::DisplayList),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"系统管理",
         ByCtrl('m'),
         {},
         FirstIs(&CSysManageDlg::PasswordField),
         E::kOpen,
         "请输入正确的管理口令!",
         E::kCancelled,
         E::kCancelled},
        {"通讯设备管理",
         ByCtrl('m'),
         {devices},
         FirstIs(&CDeviceManageDlg::List),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"通讯设备参数",
         ByCtrl('m'),
         {devices, modify},
         FirstIs(&CDeviceParaDlg::NameField),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"添加位变量",
         ByCtrl('m'),
         {devices, modify, ByButton(CDeviceParaDlg::kAddBitId)},
         FirstOfClass<wxTextCtrl>(),
         E::kOpen,
         "变量名为空!",
         E::kCancelled,
         E::kCancelled},
        {"添加字节变量",
         ByCtrl('m'),
         {devices, modify, ByButton(CDeviceParaDlg::kAddByteId)},
         FirstOfClass<wxTextCtrl>(),
         E::kOpen,
         "变量名为空!",
         E::kCancelled,
         E::kCancelled},
        {"显示器管理",
         ByCtrl('m'),
         {displays},
         FirstIs(&CDisplayManageDlg::List),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"显示器参数",
         ByCtrl('m'),
         {displays, modify},
         FirstIsId(CDisplayParaDlg::kNameId),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         nullptr,
         nullptr,
         nullptr,
         {CDisplayParaDlg::kHeightId, CDisplayParaDlg::kRatioId, CDisplayParaDlg::kSpacingId}},
        {"添加显示器按键",
         ByCtrl('m'),
         {displays, modify, ByButton(CDisplayParaDlg::kAddKeyId)},
         FirstIs(&CDisplayKeyDlg::NameField),
         E::kOpen,
         "按键名称为空!",
         E::kCancelled,
         E::kCancelled},
        {"报警设置",
         ByTool(cmd::kAlarmList),
         {},
         FirstIs(&CAlarmSetDlg::ResourceList),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"样式选择",
         ByTool(cmd::kAlarmList),
         {ByButton(CAlarmSetDlg::kAddBitmapId)},
         FirstIs(&CSelectStyleDlg::List),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         PreviewPane<CSelectStyleDlg>()},
        {"画面复制",
         ByTool(cmd::kCopyScreen),
         {},
         FirstIs(&CCopyScreenDlg::TargetField),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"元件工具箱",
         ByCtrl('t'),
         {},
         FirstIs(&CElementToolboxDlg::List),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         PreviewPane<CElementToolboxDlg>()},
        {"添加样式",
         ByCtrl('t'),
         {ByButton(CElementToolboxDlg::kAddId)},
         FirstIsId(CSetStyleDlg::kChooseBitmapId),
         E::kOpensAnother,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         PreviewPane<CSetStyleDlg>()},
        {"工程设置",
         ByTool(cmd::kProjectSettings),
         {},
         FirstOfClass<wxTextCtrl>(),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"配方设置",
         ByTool(cmd::kRecipeSettings),
         {},
         FirstIs(&CPanelRecipeDlg::LinkList),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"工程下载",
         ByTool(cmd::kDownload),
         {},
         FirstIs(&CDownloadDlg::PortBox),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"工程下载 after a whole download",
         ByTool(cmd::kDownload),
         {},
         FirstIsId(CDownloadDlg::kCompileButton),
         E::kOpen,
         nullptr,
         E::kCancelled,
         std::nullopt,
         nullptr,
         CompileToTheEnd},
        {"工程下载 after a compile stopped by an error",
         ByTool(cmd::kDownload),
         {},
         FirstIsId(CDownloadDlg::kCompileButton),
         E::kOpen,
         nullptr,
         E::kCancelled,
         std::nullopt,
         nullptr,
         CompileToTheEnd,
         offScreen},
        {"工程下载 after a port that cannot be opened",
         ByTool(cmd::kDownload),
         {},
         FirstIsId(CDownloadDlg::kCompileButton),
         E::kOpen,
         nullptr,
         E::kCancelled,
         std::nullopt,
         nullptr,
         CompileToTheEnd,
         noPort},
        {"内部专用库设置",
         ByTool(cmd::kDownload),
         {ByButton(CDownloadDlg::kLibraryButton)},
         FirstIs(&CSysLibSetDlg::NotUsedRadio),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<void> state = c.setUp ? c.setUp() : nullptr;
        const auto prepare = [&c](wxDialog& dialog) {
            if (c.before)
                c.before(dialog);
        };
        std::optional<Ends> escape;
        std::optional<Ends> closeBox;
        const auto pressEscape = [&](wxDialog& dialog) {
            prepare(dialog);
            escape = Press(dialog, XKeyboard::kEscape);
        };
        const auto pressCloseBox = [&](wxDialog& dialog) {
            prepare(dialog);
            closeBox = PressTheCloseBox(dialog);
        };
        // A deque: the first work adds to it while it runs.
        std::deque<std::function<void(wxDialog&)>> works;
        works.push_back([&](wxDialog& dialog) {
            prepare(dialog);
            const KeyboardWalk walk = testsupport::WalkKeyboard(dialog, Keys());
            testsupport::WxTestApp::Screenshot(dialog, std::string("keyboard-walk ") + c.name);
            ExpectWalked(walk, c.first(dialog), c.noStops ? c.noStops(dialog) : std::vector<wxWindow*>{});
            if (!c.tabOrder.empty()) {
                EXPECT_TRUE(HasRun(Ids(walk.forward), c.tabOrder))
                    << "Tab goes " << NamesOf(walk.forward) << ", not "
                    << ::testing::PrintToString(c.tabOrder) << " one after the other";
            }
            const std::size_t messages = hook_->messages.size();
            wxWindow* at = testsupport::HoldingTheKeyboard(dialog);
            const Ends enter = Press(dialog, XKeyboard::kReturn);
            EXPECT_EQ(enter, c.enter) << "Enter on " << NameOf(at);
            if (c.enterMessage != nullptr) {
                EXPECT_TRUE(hook_->messages.size() > messages &&
                            hook_->messages.back() == Gbk(c.enterMessage))
                    << "Enter did not tell " << c.enterMessage;
            }
            // Escape in the same opening when Enter left the window open.
            if (enter == Ends::kOpen || enter == Ends::kOpensAnother)
                escape = Press(dialog, XKeyboard::kEscape);
            else
                works.push_back(pressEscape);
            if (c.closeBox)
                works.push_back(pressCloseBox);
        });
        InWindow(c.open, c.through, works);
        EXPECT_EQ(escape, c.escape) << "Escape";
        if (c.closeBox) {
            EXPECT_EQ(closeBox, c.closeBox) << "the close box";
        }
    }
}

} // namespace
} // namespace vyra::gui::guitest
