// The menus, toolbars and prompts Vyra builds from its command table, read
// from the real windows, and the edit shortcuts that only the view may turn
// into edits. A menu opened with a click shows the main toolbar's pictures
// in front of its items although the desktop leaves menu pictures off, and
// takes the letters of its own items before the menu bar does.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/PropertyPanelLayout.h"
#include "screeneditor/gui/PropertyPanelControls.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/MenuKeyRows.h"
#include "testsupport/wx/RowWaits.h"
#include "testsupport/wx/XKeyboard.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace vyra::gui::guitest {
namespace {

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

std::vector<wxString> Labels(const wxMenu& menu)
{
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->GetItemLabel());
    return labels;
}

class CommandMenusTest : public VyraGuiTest {
protected:
    static wxMenu* TopMenu(const char* utf8)
    {
        wxMenuBar* bar = Frame()->GetMenuBar();
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
            if (bar->GetMenuLabel(i) == U(utf8))
                return bar->GetMenu(i);
        }
        return nullptr;
    }
    // The shortcut GTK shows beside an item, as (key value, modifiers).
    static std::pair<unsigned, unsigned> ShownShortcut(const wxMenuItem& item)
    {
        guint key = 0;
        auto mods = static_cast<GdkModifierType>(0);
        if (item.GetMenuItem() != nullptr)
            gtk_accel_label_get_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item.GetMenuItem()))), &key,
                                      &mods);
        return {key, static_cast<unsigned>(mods)};
    }
    // A key pressed with the right Ctrl key held, through the X server.
    static void RightCtrlChar(unsigned keysym)
    {
        testsupport::XKeyboard keyboard;
        ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
        keyboard.Press(testsupport::XKeyboard::kControlR);
        keyboard.TapKey(keysym);
        keyboard.Release(testsupport::XKeyboard::kControlR);
        Pump(100ms);
    }
};

// The colours a picture on the screen is drawn in.
std::set<wxUint32> ColoursOf(const wxImage& shown)
{
    std::set<wxUint32> colours;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x)
            colours.insert(static_cast<wxUint32>(shown.GetRed(x, y)) << 16 |
                           static_cast<wxUint32>(shown.GetGreen(x, y)) << 8 | shown.GetBlue(x, y));
    }
    return colours;
}

// A greyed item shows its picture as a flat silhouette: one colour, the
// same for every greyed item, on the menu's own background; an item that
// can be chosen shows its picture in its colours. First of the suite: a
// menu closed with Escape stays on the screen of a display without a window
// manager, where it would cover the pictures read here.
TEST_F(CommandMenusTest, AGreyedItemShowsItsPictureAsAFlatSilhouette)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    // A fresh screen with nothing copied: undo, redo and paste are greyed,
    // and with the elements selected cut, copy and delete can be chosen.
    Doc().SelectAll();
    ASSERT_TRUE(PumpUntil([] { return Frame()->CommandEnabled(cmd::kCut); }));
    ASSERT_FALSE(Frame()->CommandEnabled(cmd::kUndo));
    ASSERT_FALSE(Frame()->CommandEnabled(cmd::kPaste));
    wxMenu* edit = TopMenu("编辑(&E)");
    ASSERT_NE(edit, nullptr);
    const wxRect popup = testsupport::OpenMenuWithClick(*edit);
    ASSERT_FALSE(popup.IsEmpty()) << "the menu did not open";
    // The open menu takes its items' states and is drawn again.
    EXPECT_TRUE(PumpUntil([edit] {
        return edit->IsEnabled(CommandMenus::ToWxId(cmd::kCut)) &&
               !edit->IsEnabled(CommandMenus::ToWxId(cmd::kUndo));
    }));
    Pump(200ms);
    testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(popup),
                                      "CommandMenus_greyed_pictures");
    const auto coloursOf = [&](int id) {
        const wxMenuItem* item = edit->FindItem(CommandMenus::ToWxId(id));
        GtkWidget* image = item != nullptr ? testsupport::GtkMenuItemImage(item->GetMenuItem()) : nullptr;
        const wxRect at = testsupport::GtkScreenRect(image).Intersect(popup);
        return at.IsEmpty() ? std::set<wxUint32>{} : ColoursOf(testsupport::WxTestApp::GrabScreen(at));
    };
    std::set<wxUint32> silhouettes;
    for (int id : {cmd::kUndo, cmd::kRedo, cmd::kPaste}) {
        SCOPED_TRACE(id);
        const auto colours = coloursOf(id);
        EXPECT_EQ(colours.size(), 2u) << "the menu's background and the silhouette";
        silhouettes.insert(colours.begin(), colours.end());
    }
    EXPECT_EQ(silhouettes.size(), 2u) << "one background and one silhouette colour for every greyed item";
    for (int id : {cmd::kCut, cmd::kCopy, cmd::kDelete}) {
        SCOPED_TRACE(id);
        EXPECT_GT(coloursOf(id).size(), 2u) << "the picture in its own colours";
    }
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(
        PumpUntil([edit] { return !testsupport::GtkIsMapped(testsupport::GtkToplevel(edit->m_menu)); }));
    Pump(100ms);
}

TEST_F(CommandMenusTest, MenusShowTheirTextsShortcutsAndPrompts)
{
    wxMenu* edit = TopMenu("编辑(&E)");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Labels(*edit),
              (std::vector<wxString>{U("撤消(&U)\tCtrl+Z"), U("还原(&R)\tCtrl+Y"), U("剪切(&T)\tCtrl+X"),
                                     U("复制(&C)\tCtrl+C"), U("粘贴(&P)\tCtrl+V"), U("删除(&D)\tDELETE")}));
    // The shortcuts stay visible although no accelerator carries them.
    const wxMenuItem* undo = edit->FindItem(CommandMenus::ToWxId(cmd::kUndo));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(ShownShortcut(*undo), (std::pair<unsigned, unsigned>{'z', 1u << 2}))
        << "Ctrl+Z beside the item";

    wxMenu* settings = TopMenu("元件设置(&A)");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(Labels(*settings), (std::vector<wxString>{U("排列"), U("对齐")}));
    EXPECT_EQ(Labels(*settings->FindItemByPosition(0)->GetSubMenu()),
              (std::vector<wxString>{U("移至最前(&F)"), U("前移(&U)"), U("后移(&D)"), U("移至最后(&L)")}));
    EXPECT_EQ(Labels(*settings->FindItemByPosition(1)->GetSubMenu()),
              (std::vector<wxString>{U("元件左对齐(&L)"), U("元件右对齐(&R)"), U("元件上对齐(&U)"),
                                     U("元件下对齐(&D)")}));
    const wxMenuItem* front = settings->FindItem(CommandMenus::ToWxId(cmd::kBringToFront));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetHelp(), U("将选定元件移动到最前"));
    const wxMenuItem* clear = TopMenu("工程(&P)")->FindItem(CommandMenus::ToWxId(cmd::kClearRecent));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->GetHelp(), U("清除最近工程列表"));

    // The element context menu, read while it is open.
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    std::vector<wxString> context;
    std::vector<wxString> arrange;
    const auto onOpen = [&](wxMenuEvent& event) {
        if (event.IsPopup() && context.empty()) {
            context = Labels(*event.GetMenu());
            arrange = Labels(*event.GetMenu()->FindItemByPosition(8)->GetSubMenu());
            Frame()->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
        }
        event.Skip();
    };
    Frame()->Bind(wxEVT_MENU_OPEN, onOpen);
    wxUIActionSimulator sim;
    sim.MouseMove(OnCanvas(10, 10));
    Pump(30ms);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return !context.empty() && Editor().ContextMenuState() == 0; }));
    Frame()->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_EQ(context,
              (std::vector<wxString>{U("撤消(&U)\tCtrl+Z"), U("还原(&R)\tCtrl+Y"), U("剪切(&T)\tCtrl+X"),
                                     U("复制(&C)\tCtrl+C"), U("粘贴(&P)\tCtrl+V"), U("删除(&D)\tDELETE"),
                                     U("全选    CTRL + A"), U("不选    CTRL + D"), U("排列"), U("对齐")}));
    EXPECT_EQ(arrange,
              (std::vector<wxString>{U("移至最前(&F)"), U("前移(&U)"), U("后移(&D)"), U("移至最后(&L)")}));
}

TEST_F(CommandMenusTest, AMenuOpenedWithAClickShowsTheMainToolbarsPictures)
{
    wxMenu* project = TopMenu("工程(&P)");
    ASSERT_NE(project, nullptr);
    const wxRect shown = testsupport::OpenMenuWithClick(*project);
    ASSERT_FALSE(shown.IsEmpty()) << "the menu did not open";
    testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(shown), "CommandMenus_project_menu");
    const auto buttons = MainToolbarButtons();
    int pictures = 0;
    for (const wxMenuItem* item : project->GetMenuItems()) {
        if (item->IsSeparator() || item->IsSubMenu())
            continue;
        const int command = CommandMenus::ToCommand(item->GetId());
        if (std::find(buttons.begin(), buttons.end(), command) == buttons.end())
            continue;
        SCOPED_TRACE(item->GetItemLabelText());
        EXPECT_TRUE(testsupport::MenuItemPictureShown(*item, shown));
        ++pictures;
    }
    // New, open and save at least.
    EXPECT_GE(pictures, 3);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil(
        [project] { return !testsupport::GtkIsMapped(testsupport::GtkToplevel(project->m_menu)); }));
    Pump(100ms);
}

// "o" is the letter of 打开工程(O) in the project menu and of the bar's
// 元件(O): typed into the project menu opened with a click, it chooses the
// item and leaves the other menu shut.
TEST_F(CommandMenusTest, InAMenuOpenedWithAClickItsItemsLetterComesFirst)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    wxMenu* project = TopMenu("工程(&P)");
    wxMenu* elements = TopMenu("元件(&O)");
    ASSERT_NE(project, nullptr);
    ASSERT_NE(elements, nullptr);
    // The choice is caught at its menu and goes no further: no file dialog.
    int chosen = 0;
    auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = CommandMenus::ToCommand(event.GetId()); };
    project->Bind(wxEVT_MENU, catchChoice);
    ASSERT_FALSE(testsupport::OpenMenuWithClick(*project).IsEmpty()) << "the menu did not open";
    keyboard.Tap('o');
    EXPECT_TRUE(PumpUntil([&] { return chosen != 0; })) << "the letter chose nothing";
    EXPECT_EQ(chosen, cmd::kOpenProject);
    EXPECT_FALSE(testsupport::GtkIsMapped(testsupport::GtkToplevel(elements->m_menu)));
    project->Unbind(wxEVT_MENU, catchChoice);
    for (wxMenu* menu : {project, elements}) {
        if (testsupport::GtkIsMapped(testsupport::GtkToplevel(menu->m_menu))) {
            keyboard.TapKey(testsupport::XKeyboard::kEscape);
            EXPECT_TRUE(PumpUntil(
                [menu] { return !testsupport::GtkIsMapped(testsupport::GtkToplevel(menu->m_menu)); }));
        }
    }
    Pump(100ms);
}

// A sub-menu opened with the pointer has none of its items lit, and the
// letters of its items choose them, not the items of the menu above that
// have those letters: in the element menu "d" would delete the selection
// through 删除(&D) instead of moving it back through 后移(&D). The sub-menus
// of the bar and of the element menu, with one element selected (排列) and
// with several (对齐). The letters of greyed items stay in the sub-menu too
// and do nothing there: with one element selected 对齐 is greyed, and its
// "d" of 元件下对齐(&D) would delete the element through the element menu's
// 删除(&D); with all selected 排列 is greyed, and "u" and "d" of it would
// undo and delete. The elements, the selection and what can be undone stay
// as they are.
TEST_F(CommandMenusTest, ASubMenuOpenedWithThePointerTakesItsItemsLetters)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd"), Text(0, 40, "ef")});
    // Something to undo and to redo.
    Doc().SelectAll();
    ASSERT_TRUE(PumpUntil([] { return Frame()->CommandEnabled(cmd::kAlignLeft); }));
    Command(cmd::kAlignLeft);
    Command(cmd::kAlignTop);
    ASSERT_TRUE(PumpUntil([] { return Frame()->CommandEnabled(cmd::kUndo); }));
    Command(cmd::kUndo);
    ASSERT_TRUE(PumpUntil([] { return Store().CanUndo() && Store().CanRedo(); }));
    const CVyraDoc::Rect middle = Doc().GetElementRect(Store().Element(2));
    const wxPoint onMiddle = OnCanvas((middle.left + middle.right) / 2, (middle.top + middle.bottom) / 2);
    const auto underneath = [] {
        std::string text = "selected " + std::to_string(Store().SelectedCount());
        for (const std::string& record : ElementRecords())
            text += "; " + record;
        return text + "; undo " + std::to_string(Store().CanUndo()) + ", redo " +
               std::to_string(Store().CanRedo());
    };
    // A command chosen is caught before it runs.
    int chosen = 0;
    const auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = event.GetId(); };
    Frame()->Bind(wxEVT_MENU, catchChoice);
    testsupport::RowWaits waits;
    testsupport::SubMenuLetters tried;
    // The element menu runs its own loop until it closes: what is done in
    // it is done from that loop, once it has opened on a right click on the
    // selection.
    wxMenu* context = Frame()->ElementMenu();
    const auto subMenuShown = [context] {
        const auto& items = context->GetMenuItems();
        return std::any_of(items.begin(), items.end(), [](const wxMenuItem* i) {
            return i->IsSubMenu() && testsupport::MenuShown(*i->GetSubMenu());
        });
    };
    const auto inElementMenu = [&](const std::function<void()>& whileOpen) {
        bool done = false;
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            if (event.GetMenu() != context)
                return;
            Frame()->CallAfter([&] {
                if (!testsupport::WaitUntilMenuStands(*context).IsEmpty())
                    whileOpen();
                for (int tries = 0; tries < 4 && testsupport::MenuShown(*context); ++tries) {
                    const bool sub = subMenuShown();
                    keyboard.TapKey(testsupport::XKeyboard::kEscape);
                    waits.Until([&] { return subMenuShown() != sub || !testsupport::MenuShown(*context); });
                }
                done = true;
            });
        };
        Frame()->Bind(wxEVT_MENU_OPEN, onOpen);
        wxUIActionSimulator sim;
        sim.MouseMove(onMiddle);
        Pump(30ms);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return done && Editor().ContextMenuState() == 0; }));
        Frame()->Unbind(wxEVT_MENU_OPEN, onOpen);
        EXPECT_FALSE(testsupport::MenuShown(*context)) << "the element menu did not close";
    };

    const std::pair<const char*, std::function<void()>> selections[] = {
        {"one element selected",
         [&] {
             Doc().SelectNone();
             wxUIActionSimulator sim;
             sim.MouseMove(onMiddle);
             Pump(30ms);
             sim.MouseClick();
             ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 1; }));
         }},
        {"all selected", [] { Doc().SelectAll(); }},
    };
    wxMenuBar* bar = Frame()->GetMenuBar();
    for (const auto& [selection, select] : selections) {
        SCOPED_TRACE(selection);
        select();
        // The view's tick enables the commands the selection allows.
        Pump(300ms);
        const testsupport::SubMenuLetters inBar = testsupport::ExpectSubMenuLettersAnsweredInTheBar(
            *bar, chosen, underneath, keyboard, waits, tried.chosen == 0 ? "CommandMenus_sub_menu" : nullptr);
        tried.chosen += inBar.chosen;
        tried.greyed += inBar.greyed;
        for (wxMenuItem* parent : context->GetMenuItems()) {
            if (!parent->IsSubMenu())
                continue;
            std::vector<testsupport::LetteredItem> items;
            std::vector<testsupport::LetteredItem> greyed;
            inElementMenu([&] {
                if (testsupport::OpenSubMenuWithPointer(*parent)) {
                    items = testsupport::ItemsByTheirLetters(*parent->GetSubMenu());
                    greyed = testsupport::GreyedItemsByTheirLetters(*parent->GetSubMenu());
                }
            });
            for (const testsupport::LetteredItem& item : items) {
                inElementMenu(
                    [&] { testsupport::ExpectSubMenuLetterChooses(*parent, item, chosen, keyboard, waits); });
                ++tried.chosen;
            }
            for (const testsupport::LetteredItem& item : greyed) {
                inElementMenu([&] {
                    testsupport::ExpectSubMenuGreyedLetterStays(*parent, item, chosen, underneath, keyboard);
                });
                ++tried.greyed;
            }
        }
    }
    Frame()->Unbind(wxEVT_MENU, catchChoice);
    // 排列 and 对齐, four items each, in the bar and in the element menu,
    // with each selection one of them greyed.
    EXPECT_EQ(tried.chosen, 16);
    EXPECT_EQ(tried.greyed, 16);
}

TEST_F(CommandMenusTest, HighlightedItemAndToolbarButtonShowTheirPrompts)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    Doc().SelectAll();
    // The view's tick enables the align commands.
    ASSERT_TRUE(PumpUntil([] { return Frame()->CommandEnabled(cmd::kAlignLeft); }));
    // The context menu on the selection: the last entry ("对齐") and then
    // its first item are highlighted from the keyboard.
    wxString prompt;
    bool opened = false;
    // The keys wait until the open menu has taken the keyboard.
    wxTimer keysLater;
    keysLater.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        wxUIActionSimulator keys;
        keys.Char(WXK_UP);
        keys.Char(WXK_RIGHT);
    });
    const auto onOpen = [&](wxMenuEvent& event) {
        if (event.IsPopup() && !opened) {
            opened = true;
            keysLater.StartOnce(300);
        }
        event.Skip();
    };
    const auto onHighlight = [&](wxMenuEvent& event) {
        event.Skip();
        if (event.GetMenuId() == CommandMenus::ToWxId(cmd::kAlignLeft)) {
            Frame()->CallAfter([&] {
                prompt = Frame()->GetStatusBar()->GetStatusText(0);
                wxUIActionSimulator keys;
                keys.Char(WXK_ESCAPE);
                keys.Char(WXK_ESCAPE);
            });
        }
    };
    // Should the keys go astray, the menu is still closed.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
        keys.Char(WXK_ESCAPE);
    });
    Frame()->Bind(wxEVT_MENU_OPEN, onOpen);
    Frame()->Bind(wxEVT_MENU_HIGHLIGHT, onHighlight);
    guard.StartOnce(15000);
    wxUIActionSimulator sim;
    sim.MouseMove(OnCanvas(10, 10));
    Pump(30ms);
    // The right button held over several ticks: the menu waits for its
    // release, which would close a menu already open under it.
    sim.MouseDown(wxMOUSE_BTN_RIGHT);
    Pump(400ms);
    EXPECT_FALSE(opened);
    sim.MouseUp(wxMOUSE_BTN_RIGHT);
    const bool done = PumpUntil([&] { return !prompt.empty() && Editor().ContextMenuState() == 0; }, 20000ms);
    guard.Stop();
    Frame()->Unbind(wxEVT_MENU_OPEN, onOpen);
    Frame()->Unbind(wxEVT_MENU_HIGHLIGHT, onHighlight);
    ASSERT_TRUE(done);
    EXPECT_EQ(prompt, U("元件左对齐"));

    // A toolbar button: its tool tip, and its prompt while the pointer is
    // over it.
    wxAuiToolBar* bar = Frame()->MainBar();
    const int front = CommandMenus::ToWxId(cmd::kBringToFront);
    EXPECT_EQ(bar->GetToolShortHelp(front), U("最前"));
    EXPECT_EQ(bar->GetToolShortHelp(CommandMenus::ToWxId(cmd::kUndo)), U("撤消"));
    sim.MouseMove(bar->ClientToScreen(bar->GetToolRect(front).GetPosition() + wxPoint(5, 5)));
    EXPECT_TRUE(PumpUntil([] { return Pane(0) == platform::WxToGbk(U("将选定元件移动到最前")); }, 3000ms))
        << Pane(0);
    sim.MouseMove(OnCanvas(200, 100));
    // wx marks a status text it restores empty with a single NUL.
    EXPECT_TRUE(PumpUntil([] { return Pane(0).find_first_not_of('\0') == std::string::npos; }, 3000ms))
        << Pane(0);
    Screenshot(*Frame(), "CommandMenus_toolbar");
}

TEST_F(CommandMenusTest, EditShortcutsGoThroughTheViewOnly)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    wxUIActionSimulator sim;
    // A click on the first element selects it alone and shows its X field.
    const auto selectFirst = [&sim] {
        sim.MouseMove(OnCanvas(15, 5));
        Pump(30ms);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 1 && Store().Element(1)[0] == '1'; }));
        Pump(150ms);
    };
    wxWindow* x = Frame()->View().PanelControls().Control(ctl::kX);
    ASSERT_NE(x, nullptr);
    const auto inX = [&](int letter) {
        ASSERT_TRUE(x->IsShown());
        x->SetFocus();
        Pump(50ms);
        sim.Char(letter, wxMOD_CONTROL);
        testsupport::WxTestApp::DispatchDisplayEvents();
    };

    selectFirst();
    Canvas().SetFocus();
    Pump(30ms);
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([] { return Doc().Commands().IsOn(CmdState::kUndo); }));
    Command(cmd::kUndo);
    ASSERT_TRUE(PumpUntil([] { return Doc().Commands().IsOn(CmdState::kRedo); }));
    selectFirst();
    const std::vector<std::string> undone = ElementRecords();
    inX('Y');
    EXPECT_EQ(ElementRecords(), undone) << "Ctrl+Y in the X field is the field's";

    Canvas().SetFocus();
    Pump(150ms);
    Command(cmd::kRedo);
    ASSERT_TRUE(PumpUntil([] { return Doc().Commands().IsOn(CmdState::kUndo); }));
    selectFirst();
    const std::vector<std::string> redone = ElementRecords();
    ASSERT_NE(redone, undone);
    inX('Z');
    EXPECT_EQ(ElementRecords(), redone) << "Ctrl+Z in the X field is the field's";
    inX('D');
    EXPECT_EQ(ElementRecords(), redone) << "Ctrl+D in the X field keeps the selection";

    Canvas().SetFocus();
    Pump(150ms);
    RightCtrlChar('z');
    testsupport::WxTestApp::DispatchDisplayEvents();
    EXPECT_EQ(ElementRecords(), redone) << "the right Ctrl key gives no shortcut";
    // The left one does.
    sim.Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return ElementRecords() != redone; }));
}

} // namespace
} // namespace vyra::gui::guitest
