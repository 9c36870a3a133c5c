// Vyra started with a recent list whose settings hold an empty entry and
// name more entries than they hold: the entries stay in the list and the
// menu shows each with a text, without a toolkit assertion, at the start
// and when opening a project changes the list. A toolkit assertion fails
// the test that runs as it comes (testsupport/wx/WxTestApp), the suite's
// start-up when it comes there.

#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/ProfileFile.h"
#include "testsupport/wx/GtkWidgets.h"

#include <gtest/gtest.h>

#include <fstream>

#include <wx/menu.h>
#include <wx/uiaction.h>

namespace vyra::gui::guitest {
namespace {

class RecentProjectMenu : public VyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        MakeProgramFolder();
        listed_ = Dir() + "listed.vyra";
        WriteProject(Dir(), listed_);
        // Entry 2 is empty and entry 3 is missing.
        std::ofstream(Dir() + "Vyra.INI", std::ios::binary)
            << "[Vyra.INI]\r\nFileNum=3\r\n1=" << listed_ << "\r\n2=\r\n";
        StartVyra({});
        Pump(200ms);
    }
    // The texts of the recent submenu's entries, in order.
    static std::vector<wxString> EntryLabels()
    {
        std::vector<wxString> labels;
        for (int i = 0; i < cmd::kRecentCount; ++i) {
            const wxMenuItem* item =
                Frame()->GetMenuBar()->FindItem(CommandMenus::ToWxId(cmd::kRecentFirst + i));
            if (item != nullptr)
                labels.push_back(item->GetItemLabelText());
        }
        return labels;
    }

    static inline std::string listed_;
};

TEST_F(RecentProjectMenu, EmptyEntriesShowATextWithoutAssertions)
{
    ASSERT_NE(app_, nullptr);
    EXPECT_EQ(app_->Recent().Count(), 3) << "the empty entries stay in the list";
    std::vector<wxString> labels = EntryLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], platform::PathToWx(listed_));
    for (const wxString& label : labels)
        EXPECT_FALSE(label.empty());

    // The submenu as the user opens it, for a person to look at.
    wxMenu* project = nullptr;
    ASSERT_NE(Frame()->GetMenuBar()->FindItem(CommandMenus::ToWxId(cmd::kClearRecent), &project), nullptr);
    wxMenu* top = project->GetParent();
    ASSERT_NE(top, nullptr);
    ASSERT_FALSE(testsupport::OpenMenuWithClick(*top).IsEmpty()) << "the project menu did not open";
    wxMenuItem* opener = nullptr;
    for (wxMenuItem* item : top->GetMenuItems()) {
        if (item->GetSubMenu() == project)
            opener = item;
    }
    ASSERT_NE(opener, nullptr);
    const wxRect at = testsupport::GtkScreenRect(opener->GetMenuItem());
    // The pointer resting on the item opens its submenu.
    wxUIActionSimulator().MouseMove(at.x + at.width / 2, at.y + at.height / 2);
    GtkWidget* popup = testsupport::GtkToplevel(project->m_menu);
    ASSERT_TRUE(PumpUntil([popup] { return testsupport::GtkIsMapped(popup); })) << "the submenu did not open";
    Pump(300ms); // its items draw on its first paint
    const wxRect shown = testsupport::GtkScreenRect(popup);
    testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(shown),
                                      "vyra-recent-menu-empty-entries");
    wxUIActionSimulator().Char(WXK_ESCAPE);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(
        PumpUntil([top] { return !testsupport::GtkIsMapped(testsupport::GtkToplevel(top->m_menu)); }));

    // Opening another project puts it at the front: the menu is built
    // again with the empty entries in it.
    const std::string other = Dir() + "other.vyra";
    WriteProject(Dir(), other);
    paths_.push_back(other);
    Command(cmd::kOpenProject);
    ASSERT_TRUE(PumpUntil([&] { return Doc().ProjectPath() == other; }));
    Pump(100ms);
    labels = EntryLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], platform::PathToWx(other));
    EXPECT_EQ(labels[1], platform::PathToWx(listed_));
    for (const wxString& label : labels)
        EXPECT_FALSE(label.empty());
}

} // namespace
} // namespace vyra::gui::guitest
