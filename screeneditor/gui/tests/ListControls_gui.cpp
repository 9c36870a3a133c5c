// The report lists on a real window: columns from their spec, rows whole,
// and in-place editing of the state-text list's column 1 by mouse and keys.

#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/CSortListCtrl.h"

#include "platform/wx/WxText.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace vyra::gui {
namespace {

using namespace std::chrono_literals;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

TEST(CSortListCtrl, ColumnsAndRows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lists", wxDefaultPosition, wxSize(400, 300));
    auto* list = new CSortListCtrl(frame, 0);
    ASSERT_TRUE(list->SetColumns("\xd0\xf2\xba\xc5,40;\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6,145"));
    EXPECT_EQ(list->ColumnCount(), 2);
    EXPECT_EQ(list->GetColumnWidth(0), 40);
    EXPECT_EQ(list->GetColumnWidth(1), 145);
    EXPECT_EQ(list->AddRow({"  1", "one"}), 0);
    EXPECT_EQ(list->AddRow({"  2", "two"}), 1);
    list->SetRow(1, {"ignored", "TWO"});
    EXPECT_EQ(list->CellText(1, 0), "  2") << "column 0 keeps its text";
    EXPECT_EQ(list->CellText(1, 1), "TWO");
    EXPECT_THROW(list->AddRow({"only one"}), std::logic_error);
    EXPECT_FALSE(list->SetCellText(5, 1, "x"));
    frame->Show();
    testsupport::WxTestApp::Pump(100ms);
    wxRect first;
    wxRect second;
    ASSERT_TRUE(list->GetCellRect(0, 0, first));
    ASSERT_TRUE(list->GetCellRect(0, 1, second));
    EXPECT_LT(first.GetRight(), second.GetLeft()) << "column 0 ends where column 1 starts";
    EXPECT_FALSE(list->GetCellRect(0, 2, first));
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

TEST(CEditListCtrl, SecondClickEditsColumnOneAndReportsTheChange)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "states", wxDefaultPosition, wxSize(400, 300));
    auto* list = new CEditListCtrl(frame);
    list->SetColumns("\xca\xfd\xd6\xb5,40;\xcf\xd4\xca\xbe\xc4\xda\xc8\xdd,277");
    for (int i = 0; i < 8; ++i)
        list->AddRow({std::to_string(i), ""});
    list->SetCellText(2, 1, "old");
    frame->Show();
    frame->Raise();
    testsupport::WxTestApp::Pump(200ms);
    wxRect cell;
    ASSERT_TRUE(list->GetCellRect(2, 1, cell));
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
    testsupport::WxTestApp::Pump(50ms);
    sim.MouseClick();
    testsupport::WxTestApp::Pump(300ms);
    EXPECT_FALSE(list->Editing()) << "the first click selects";
    EXPECT_EQ(list->GetCurrentRow(), 2);
    sim.MouseClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->Editing(); }, 3000ms));
    list->Editor()->SetValue("new text");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !list->Editing(); }, 3000ms));
    EXPECT_TRUE(list->State().Changed());
    EXPECT_EQ(list->State().LastRow(), 2);
    EXPECT_EQ(list->State().KeptText(), "new text");
    EXPECT_EQ(list->CellText(2, 1), "new text");
    testsupport::WxTestApp::Screenshot(*frame, "vyra-state-text-list");
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

} // namespace
} // namespace vyra::gui
