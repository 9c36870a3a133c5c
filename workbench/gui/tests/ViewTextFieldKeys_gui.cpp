// Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X typed on the display's keyboard while a
// text field of a program view has it: the keys edit the field, as they do
// in any text field, and leave the view's grid as it was. The fields are
// the comment list's "元件名称" (with a comment cell chosen in the grid
// before), a comment cell's open editor and the batch monitor's "元件名称".
// The edit menu's items, clicked with the mouse while such a field has the
// keyboard, still act on the view, as their toolbar buttons do.

#include "model/LadixDoc.h"
#include "online/gui/BatchResMonitorView.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;
using testsupport::XKeyboard;

namespace keysym {
constexpr unsigned long kBackSpace = 0xFF08;
constexpr unsigned long kEnd = 0xFF57;
constexpr unsigned long kReturn = 0xFF0D;
} // namespace keysym

// What the clipboard holds before each case, and the text each field is
// given first.
constexpr char kClipboard[] = "D20";
constexpr char kFieldText[] = "D1";
// The comment of the cell chosen in the grid before the field got the keyboard.
constexpr char kChosenComment[] = "old";
constexpr int kChosenDevice = 7;

// One line of keys: text typed as it stands, a '^' before a letter
// presses it with the left Ctrl key held, '$' is the End key.
struct Case {
    const char* keys;
    const char* field;     // what the field shows afterwards
    const char* clipboard; // what the clipboard holds afterwards
};
constexpr Case kCases[] = {
    {"^ax5", "x5", kClipboard},       // select all, typed over
    {"$^v", "D1D20", kClipboard},     // pasted at the caret
    {"^a^c", kFieldText, kFieldText}, // copied from the field
    {"^a^x", "", kFieldText},         // cut from the field
};

class ViewTextFieldKeysGui : public guitest::ManagedLadixGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        hook_->messages.clear();
    }
    void TearDown() override
    {
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // A new project whose D7 has a comment, its changes so far forgotten.
    static model::CLadixDoc* NewProject()
    {
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        if (doc == nullptr)
            return nullptr;
        doc->GetCommentTable().SetComment({"D", kChosenDevice, 0}, kChosenComment);
        doc->GetCommandStates().SetModified(false);
        return doc;
    }

    static void SetClipboard(const std::string& text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        Pump(50ms);
    }
    static std::string Clipboard()
    {
        std::string text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
                text = platform::WxToGbk(data.GetText());
            wxTheClipboard->Close();
        }
        return text;
    }

    // A real click in the middle of the window.
    static void ClickOn(wxWindow& window)
    {
        testsupport::Click(window);
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(50ms);
    }
    // The keyboard in the field, by a click on it, and what it held taken
    // back with Backspace from its end.
    void ClickAndEmpty(wxTextCtrl& field)
    {
        ClickOn(field);
        ASSERT_TRUE(PumpUntil([&field] { return wxWindow::FindFocus() == &field; }));
        keyboard_.TapKey(keysym::kEnd);
        for (std::size_t i = 0; i < field.GetValue().length(); ++i)
            keyboard_.TapKey(keysym::kBackSpace);
        ASSERT_TRUE(PumpUntil([&field] { return field.IsEmpty(); })) << field.GetValue();
    }
    // Types the keys of a case (see Case) where the keyboard is now.
    void Type(const std::string& keys)
    {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == '^' && i + 1 < keys.size()) {
                keyboard_.Press(XKeyboard::kControlL);
                keyboard_.Tap(keys[++i]);
                keyboard_.Release(XKeyboard::kControlL);
            } else if (keys[i] == '$') {
                keyboard_.TapKey(keysym::kEnd);
            } else {
                keyboard_.Tap(keys[i]);
            }
            // A paste's text comes from the clipboard after the key.
            testsupport::WxTestApp::DispatchDisplayEvents();
            Pump(50ms);
        }
    }
    // The field emptied and given its first text, the clipboard filled,
    // then the case's keys typed; expects what the case says of the field
    // and the clipboard.
    void RunCase(wxTextCtrl& field, const Case& c)
    {
        ASSERT_NO_FATAL_FAILURE(ClickAndEmpty(field));
        Type(kFieldText);
        ASSERT_TRUE(PumpUntil([&field] { return field.GetValue() == kFieldText; })) << field.GetValue();
        SetClipboard(kClipboard);
        Type(c.keys);
        EXPECT_TRUE(PumpUntil([&] { return platform::WxToGbk(field.GetValue()) == c.field; }, 3000ms))
            << "the field shows " << field.GetValue().utf8_str();
        const std::string clipboard = Clipboard();
        // A grid's copy fills the clipboard with thousands of lines: only
        // their start is told.
        EXPECT_TRUE(clipboard == c.clipboard) << "the clipboard holds \"" << clipboard.substr(0, 40)
                                              << "\" instead of \"" << c.clipboard << "\"";
        EXPECT_EQ(wxWindow::FindFocus(), &field);
    }

    // The comment list showing D1, with D7's comment cell chosen by a click.
    static CResRemarkListView* CommentListOnD1()
    {
        if (NewProject() == nullptr)
            return nullptr;
        Command(cmd::kCommentList);
        auto* view = guitest::FindViewWindow<CResRemarkListView>(*Frame());
        if (view == nullptr || !PumpUntil([view] { return view->IsShownOnScreen() && Frame()->IsActive(); }))
            return nullptr;
        Pump(100ms);
        return view;
    }
    void ShowD1AndChooseD7(CResRemarkListView& view)
    {
        ASSERT_NO_FATAL_FAILURE(ClickAndEmpty(*view.DeviceEdit()));
        Type("d1");
        keyboard_.TapKey(keysym::kReturn);
        ASSERT_TRUE(PumpUntil([&view] { return view.DeviceEdit()->GetValue() == "D1"; }));
        wxGrid& grid = *view.Grid();
        ASSERT_EQ(grid.GetCellValue(kChosenDevice, 1), kChosenComment);
        testsupport::ClickCell(grid, kChosenDevice, 1);
        ASSERT_TRUE(PumpUntil([&grid] { return grid.GetGridCursorRow() == kChosenDevice; }));
        Pump(100ms);
    }

    XKeyboard keyboard_;
};

TEST_F(ViewTextFieldKeysGui, TheCommentListsDeviceFieldTakesTheEditKeys)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.keys);
        CResRemarkListView* view = CommentListOnD1();
        ASSERT_NE(view, nullptr);
        ASSERT_NO_FATAL_FAILURE(ShowD1AndChooseD7(*view));
        RunCase(*view->DeviceEdit(), c);
        // The chosen cell, and the comment table behind the grid, kept
        // what they had: the project has no change.
        model::CLadixDoc& doc = *Frame()->ActiveDoc();
        EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(kChosenDevice, 1)), kChosenComment);
        EXPECT_EQ(doc.GetCommentTable().GetComment("D", kChosenDevice), kChosenComment);
        EXPECT_FALSE(doc.GetCommandStates().IsModified());
        EXPECT_FALSE(view->Grid()->IsInSelection(0, 0)) << "the grid's cells were selected";
    }
    Screenshot(*Frame(), "Ladix-comment-list-field-keys");
}

// A comment cell's editor, opened by typing on the cell, is a text field too.
TEST_F(ViewTextFieldKeysGui, AnOpenCommentEditorTakesTheEditKeys)
{
    CResRemarkListView* view = CommentListOnD1();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowD1AndChooseD7(*view));
    wxGrid& grid = *view->Grid();
    const int row = kChosenDevice + 1;
    testsupport::ClickCell(grid, row, 1);
    ASSERT_TRUE(PumpUntil([&grid, row] { return grid.GetGridCursorRow() == row; }));
    SetClipboard(kClipboard);
    Type("ab");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); })) << "typing opened no editor";
    Type("^acd$^v");
    wxGridCellEditor* cellEditor = grid.GetCellEditor(row, 1);
    auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
    cellEditor->DecRef();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(PumpUntil([editor] { return editor->GetValue() == "cdD20"; }, 3000ms))
        << "the editor shows " << editor->GetValue();
    keyboard_.TapKey(keysym::kReturn);
    model::CLadixDoc& doc = *Frame()->ActiveDoc();
    EXPECT_TRUE(PumpUntil([&] { return doc.GetCommentTable().GetComment("D", row) == "cdD20"; }, 3000ms))
        << doc.GetCommentTable().GetComment("D", row);
    EXPECT_EQ(doc.GetCommentTable().GetComment("D", kChosenDevice), kChosenComment);
    EXPECT_EQ(Clipboard(), kClipboard);
}

// The keys go to the field, the menu's items to the view: 全选 selects the
// grid's cells, 粘贴 pastes into the chosen cell; the field keeps its text.
TEST_F(ViewTextFieldKeysGui, TheEditMenusItemsClickedWithTheMouseActOnTheCommentList)
{
    struct MenuCase {
        int command;
        const char* comment; // D7's comment afterwards
        bool allSelected;    // the grid's cells afterwards
    };
    const MenuCase cases[] = {
        {cmd::kSelectAll, kChosenComment, true},
        {cmd::kPaste, kClipboard, false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.command);
        CResRemarkListView* view = CommentListOnD1();
        ASSERT_NE(view, nullptr);
        ASSERT_NO_FATAL_FAILURE(ShowD1AndChooseD7(*view));
        wxTextCtrl& field = *view->DeviceEdit();
        ClickOn(field);
        ASSERT_TRUE(PumpUntil([&field] { return wxWindow::FindFocus() == &field; }));
        SetClipboard(kClipboard);

        wxMenu* menu = nullptr;
        wxMenuItem* item = Frame()->GetMenuBar()->FindItem(CMainFrame::WxIdOf(c.command), &menu);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(testsupport::OpenMenuWithClick(*menu).IsEmpty()) << "the edit menu did not open";
        const wxRect at = testsupport::GtkScreenRect(item->GetMenuItem());
        ASSERT_FALSE(at.IsEmpty()) << "the item is not on the screen";
        wxUIActionSimulator mouse;
        mouse.MouseMove(at.x + at.width / 2, at.y + at.height / 2);
        Pump(50ms);
        mouse.MouseClick();
        testsupport::WxTestApp::DispatchDisplayEvents();

        model::CLadixDoc& doc = *Frame()->ActiveDoc();
        EXPECT_TRUE(PumpUntil(
            [&] {
                return doc.GetCommentTable().GetComment("D", kChosenDevice) == c.comment &&
                       view->Grid()->IsInSelection(0, 0) == c.allSelected;
            },
            3000ms))
            << "D7's comment is " << doc.GetCommentTable().GetComment("D", kChosenDevice)
            << (view->Grid()->IsInSelection(0, 0) ? ", the cells are selected" : ", no cell is selected");
        EXPECT_EQ(field.GetValue(), kFieldText);
    }
}

TEST_F(ViewTextFieldKeysGui, TheBatchMonitorsDeviceFieldTakesTheEditKeys)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NE(NewProject(), nullptr);
        hook_->messages.clear();
        Command(cmd::kBatchMonitor);
        auto* view = FindView<online::CBatchResMonitorView>(Frame());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(PumpUntil([view] { return view->IsShownOnScreen() && Frame()->IsActive(); }));
        RunCase(*view->NameEdit(), c);
        EXPECT_FALSE(view->Editor().IsMonitoring());
        EXPECT_EQ(hook_->messages.size(), 0u) << "a message box came";
    }
    Screenshot(*Frame(), "Ladix-batch-monitor-field-keys");
}

// A block of lines pasted with Ctrl+V into a one-line field (comment cells
// copied from the grid, say) leaves only its first line there: the field,
// which nothing shows a line end in, holds no line end.
TEST_F(ViewTextFieldKeysGui, AOneLineFieldTakesAPasteUpToItsFirstLineEnd)
{
    struct FieldCase {
        const char* name;
        // Opens the window and gives the field the keyboard, emptied.
        std::function<wxTextCtrl*()> open;
    };
    const FieldCase cases[] = {
        {"comment list's device",
         [this]() -> wxTextCtrl* {
             CResRemarkListView* view = CommentListOnD1();
             if (view == nullptr)
                 return nullptr;
             ClickAndEmpty(*view->DeviceEdit());
             return view->DeviceEdit();
         }},
        {"comment cell's editor",
         [this]() -> wxTextCtrl* {
             CResRemarkListView* view = CommentListOnD1();
             if (view == nullptr)
                 return nullptr;
             wxGrid& grid = *view->Grid();
             testsupport::ClickCell(grid, 3, 1);
             if (!PumpUntil([&grid] { return grid.GetGridCursorRow() == 3; }))
                 return nullptr;
             Type("a");
             if (!PumpUntil([&grid] { return grid.IsCellEditControlShown(); }))
                 return nullptr;
             Type("^a");
             wxGridCellEditor* cellEditor = grid.GetCellEditor(3, 1);
             auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
             cellEditor->DecRef();
             return editor;
         }},
        {"batch monitor's device",
         [this]() -> wxTextCtrl* {
             if (NewProject() == nullptr)
                 return nullptr;
             Command(cmd::kBatchMonitor);
             auto* view = FindView<online::CBatchResMonitorView>(Frame());
             if (view == nullptr ||
                 !PumpUntil([view] { return view->IsShownOnScreen() && Frame()->IsActive(); }))
                 return nullptr;
             ClickAndEmpty(*view->NameEdit());
             return view->NameEdit();
         }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxTextCtrl* field = c.open();
        ASSERT_NE(field, nullptr);
        SetClipboard("D5\r\nD6\r\n");
        Type("^v");
        EXPECT_TRUE(PumpUntil([field] { return !field->IsEmpty(); }, 3000ms)) << "nothing was pasted";
        EXPECT_EQ(platform::WxToGbk(field->GetValue()), "D5");
        keyboard_.TapKey(XKeyboard::kEscape);
        Pump(100ms);
    }
}

} // namespace
} // namespace workbench::gui
