// The window list in a running Ladix, reached as a user reaches it: a click
// on the tab row's list button, the last entry of the list chosen with the
// keyboard, rows and buttons of the dialog clicked. Activating, closing and
// saving frames there ask what a click on a tab, its close button and the
// save command ask; the script answers the questions.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/WindowListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

constexpr char kLadderTitle[] = "\xcc\xdd\xd0\xce\xcd\xbc"; // 梯形图
constexpr char kListTitle[] = "\xd6\xb8\xc1\xee\xb1\xed";   // 指令表
constexpr char kEntry[] = "\xb4\xb0\xbf\xda(&W)...";        // 窗口(&W)...

class WindowListGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        Frame()->SetSize(1270, 900);
        Pump(200ms);
    }

    void SetUp() override
    {
        hook_->messages.clear();
        hook_->answers.clear();
        hook_->whileShown = nullptr;
    }
    void TearDown() override
    {
        hook_->whileShown = nullptr;
        // The next test's new project asks nothing about this one.
        if (model::CLadixDoc* doc = Frame()->ActiveDoc()) {
            if (!doc->IsConverted())
                doc->RevertUnconvertedLadder();
            doc->GetCommandStates().SetModified(false);
        }
    }

    // A new project showing its ladder and its instruction list, the ladder's
    // tab active.
    static model::CLadixDoc* TwoFrames()
    {
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr)
            return nullptr;
        Frame()->SwitchView(Window::kInsListView);
        Frame()->SwitchView(Window::kLadderView);
        Pump(100ms);
        // Without a link library the new project says that monitoring is
        // unavailable; the test looks at the questions that follow.
        hook_->messages.clear();
        return doc;
    }
    static std::vector<std::string> Tabs()
    {
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < Frame()->Frames()->GetPageCount(); ++i)
            titles.push_back(platform::WxToGbk(Frame()->Frames()->GetPageText(i)));
        return titles;
    }

    static void ClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        Pump(30ms);
        sim.MouseClick();
        Pump(60ms);
    }
    static void Click(wxWindow& window)
    {
        const wxRect r = window.GetScreenRect();
        ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    }
    static void Key(int key)
    {
        wxUIActionSimulator sim;
        sim.Char(key);
        Pump(60ms);
    }

    // Clicks the tab row's list button and, once its list has opened, presses
    // the keys there; the labels the list showed. With a name, what the
    // screen shows under the button is saved first.
    static std::vector<std::string> FromTabList(const std::vector<int>& keys,
                                                const std::string& screenshot = {})
    {
        // Closing the project from the list's dialog takes the tab row with it.
        wxWeakRef<wxAuiTabCtrl> tabs = Frame()->Frames()->GetActiveTabCtrl();
        const wxRect button = guitest::TabListButton(*tabs);
        EXPECT_FALSE(button.IsEmpty()) << "no list button on the tab row";
        const wxPoint at =
            tabs->ClientToScreen(button.GetPosition() + wxSize(button.width / 2, button.height / 2));
        std::vector<std::string> labels;
        bool opened = false;
        // The list runs a loop of its own until it closes: the keys are
        // pressed from inside it, once it is on the screen.
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            if (opened || event.GetMenu() == nullptr)
                return;
            opened = true;
            for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                labels.push_back(platform::WxToGbk(item->GetItemLabel()));
            wxTheApp->CallAfter([keys, screenshot, under = wxRect(at.x - 300, at.y, 340, 160)] {
                if (!screenshot.empty()) {
                    wxScreenDC screen;
                    wxBitmap picture(under.GetSize());
                    wxMemoryDC memory(picture);
                    memory.Blit(0, 0, under.width, under.height, &screen, under.x, under.y);
                    memory.SelectObject(wxNullBitmap);
                    testsupport::WxTestApp::SaveImage(picture.ConvertToImage(), screenshot);
                }
                wxUIActionSimulator sim;
                for (int key : keys)
                    sim.Char(key);
            });
        };
        tabs->Bind(wxEVT_MENU_OPEN, onOpen);
        ClickAt(at);
        EXPECT_TRUE(PumpUntil([&] { return opened; })) << "the tab row's list did not open";
        Pump(100ms);
        if (tabs)
            tabs->Unbind(wxEVT_MENU_OPEN, onOpen);
        return labels;
    }

    // Opens the window list from the tab row and runs `act` inside it; false
    // when no window list was shown. The dialog ends with its close button
    // when act leaves it open.
    static bool InWindowList(const std::function<void(WindowListDlg&)>& act,
                             const std::string& screenshot = {})
    {
        bool shown = false;
        bool ended = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* list = dynamic_cast<WindowListDlg*>(dialog);
            if (list == nullptr) {
                ADD_FAILURE() << "another dialog than the window list";
                dialog->EndModal(wxID_CANCEL);
                ended = true;
                return;
            }
            shown = true;
            EXPECT_TRUE(PumpUntil([list] { return list->IsShownOnScreen(); }, 3000ms));
            Pump(100ms);
            act(*list);
            if (list->IsModal()) {
                Click(*list->CloseButton());
                EXPECT_TRUE(PumpUntil([list] { return !list->IsModal(); }, 3000ms));
            }
            ended = true;
        };
        const std::vector<std::string> labels = FromTabList({WXK_UP, WXK_RETURN}, screenshot);
        EXPECT_TRUE(PumpUntil([&] { return ended; })) << "the window list did not open or end";
        hook_->whileShown = nullptr;
        if (shown) {
            EXPECT_FALSE(labels.empty());
        }
        if (!labels.empty()) {
            EXPECT_EQ(labels.back(), kEntry);
        }
        return shown;
    }

    static std::vector<std::string> Rows(const WindowListDlg& dialog)
    {
        std::vector<std::string> rows;
        for (unsigned i = 0; i < dialog.FrameList()->GetCount(); ++i)
            rows.push_back(platform::WxToGbk(dialog.FrameList()->GetString(i)));
        return rows;
    }
    static std::vector<int> Selected(const WindowListDlg& dialog)
    {
        wxArrayInt rows;
        dialog.FrameList()->GetSelections(rows);
        return std::vector<int>(rows.begin(), rows.end());
    }
    // Clicks a row of the dialog's list.
    static void ClickRow(WindowListDlg& dialog, int row)
    {
        wxListBox& list = *dialog.FrameList();
        const wxSize size = list.GetClientSize();
        int first = -1;
        int last = -1;
        for (int y = 0; y < size.y; ++y) {
            if (list.HitTest(wxPoint(size.x / 2, y)) == row) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        ASSERT_GE(first, 0) << "row " << row << " is not shown";
        ClickAt(list.ClientToScreen(wxPoint(size.x / 2, (first + last) / 2)));
        EXPECT_TRUE(PumpUntil([&] { return Selected(dialog) == std::vector<int>{row}; }, 3000ms));
    }
};

TEST_F(WindowListGui, FromTheTabListTheSecondFrameIsActivatedAndTheFirstClosedAsItsTabClosesIt)
{
    model::CLadixDoc* doc = TwoFrames();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Tabs(), (std::vector<std::string>{kLadderTitle, kListTitle}));
    // A ladder edit that waits for conversion: closing the ladder's frame
    // asks whether to drop it.
    ASSERT_TRUE(
        doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), {"LD X0", "OUT Y0"}), true));
    doc->RefreshLadderView(true);
    CLadixView* ladder = guitest::FindViewWindow<CLadixView>(*Frame());
    ASSERT_NE(ladder, nullptr);
    Click(*ladder);
    Key(WXK_RIGHT);
    Key(WXK_F9); // a horizontal line over the contact
    ASSERT_TRUE(PumpUntil([doc] { return !doc->IsConverted(); }, 3000ms));

    // The second frame activated.
    const bool shown = InWindowList(
        [](WindowListDlg& dialog) {
            EXPECT_EQ(Rows(dialog), (std::vector<std::string>{kLadderTitle, kListTitle}));
            EXPECT_EQ(Selected(dialog), std::vector<int>{0}); // the active frame
            Screenshot(dialog, "window_list");
            ClickRow(dialog, 1);
            EXPECT_TRUE(dialog.ActivateButton()->IsEnabled());
            Click(*dialog.ActivateButton());
            EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }, 3000ms)) << "activating ends the dialog";
        },
        "window_list_tab_menu");
    ASSERT_TRUE(shown);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    EXPECT_TRUE(hook_->messages.empty());

    // The first frame closed: the question its tab's close button asks,
    // answered No (the frame stays), then Yes.
    InWindowList([doc](WindowListDlg& dialog) {
        EXPECT_EQ(Selected(dialog), std::vector<int>{1});
        ClickRow(dialog, 0);
        hook_->answers = {wxID_NO};
        Click(*dialog.CloseFramesButton());
        EXPECT_EQ(hook_->messages, std::vector<std::string>{texts::kDropEdits});
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{kLadderTitle, kListTitle}));
        EXPECT_FALSE(doc->IsConverted());

        hook_->answers = {wxID_YES};
        Click(*dialog.CloseFramesButton());
        EXPECT_EQ(hook_->messages, (std::vector<std::string>{texts::kDropEdits, texts::kDropEdits}));
        EXPECT_TRUE(doc->IsConverted());
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{kListTitle});
        EXPECT_TRUE(Selected(dialog).empty());
        EXPECT_FALSE(dialog.CloseFramesButton()->IsEnabled());
        Screenshot(dialog, "window_list_one_left");
    });
    EXPECT_EQ(Tabs(), std::vector<std::string>{kListTitle});
    EXPECT_EQ(Frame()->ActiveDoc(), doc);

    // The last frame closes the project, with the questions of the last tab.
    hook_->messages.clear();
    InWindowList([](WindowListDlg& dialog) {
        hook_->answers = {wxID_NO, wxID_YES}; // do not save; close
        Click(*dialog.CloseFramesButton());
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }, 3000ms)) << "nothing left to list";
    });
    EXPECT_EQ(hook_->messages, (std::vector<std::string>{texts::kAskSave, texts::kAskClose}));
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr);
    EXPECT_TRUE(Tabs().empty());
}

TEST_F(WindowListGui, SaveSavesTheProjectAsTheSaveCommandDoesAndTheTabListStillPicksFrames)
{
    model::CLadixDoc* doc = TwoFrames();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetCommandStates().IsModified()); // a new project
    const std::string path = Dir() + "saved.ldx";
    hook_->paths = {path}; // no path yet: the save goes straight to the file dialog
    InWindowList([](WindowListDlg& dialog) {
        ClickRow(dialog, 1);
        ASSERT_TRUE(dialog.SaveButton()->IsEnabled());
        Click(*dialog.SaveButton());
        EXPECT_TRUE(PumpUntil([&] { return !dialog.SaveButton()->IsEnabled(); }, 3000ms))
            << "nothing left to save";
        EXPECT_TRUE(dialog.IsModal());
    });
    EXPECT_TRUE(hook_->messages.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(doc->GetCommandStates().IsModified());
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder); // the dialog only closed

    // With a path, saving asks first, as the save command does.
    doc->GetCommandStates().SetModified(true);
    hook_->answers = {wxID_NO};
    InWindowList([](WindowListDlg& dialog) { Click(*dialog.SaveButton()); });
    EXPECT_EQ(hook_->messages, std::vector<std::string>{texts::kConfirmSave});
    EXPECT_TRUE(doc->GetCommandStates().IsModified());

    // The frames of the tab row's list still activate their frames.
    const std::vector<std::string> labels = FromTabList({WXK_DOWN, WXK_DOWN, WXK_RETURN});
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 2), Tabs());
    EXPECT_EQ(labels.back(), kEntry);
    EXPECT_TRUE(PumpUntil([] { return Frame()->GetActiveViewKind() == model::ViewKind::kInsList; }, 3000ms));
}

} // namespace
} // namespace workbench::gui
