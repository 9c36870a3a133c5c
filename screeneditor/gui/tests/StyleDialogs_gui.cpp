// The style dialogs in the running program: the selection dialog as the
// frame's style chooser for each kind, the element toolbox opened with
// Ctrl+T and from the menu adding a style from a BMP file, changing and
// deleting it, and dragging a tall picture in the preview pane.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/StyleTexts.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/SetStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/StylePreviewCtrl.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "screeneditor/tests/StyleTestFiles.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace vyra::gui::guitest {
namespace {

// Works the style dialogs through scripts hung on hook_->whileShown, which runs with each dialog
// that comes up. A test sets the hook first, then opens a dialog by ChooseStyle, a command or a
// key, and the script ends that dialog with Press or a key. Dialogs nest: pressing a toolbox
// button inside one script brings up the set-style dialog and runs the same hook again, so the
// scripts pick their dialog by its type. Results come back through locals captured by reference.
// The library files in the program folder are shared state, so the tests that open the toolbox
// compare them with the bytes read at their start.
class StyleDialogs : public VyraGuiTest {
protected:
    // The scripts hold references to the test body's locals, so the hook must not outlive the
    // test.
    void TearDown() override { hook_->whileShown = nullptr; }

    // Reads the file anew at each call, so a copy taken before the dialogs can be compared byte
    // for byte with one taken after.
    static std::string Library(const char* name) { return folder_->Read(name); }
    // Runs `script` inside whichever dialog of type D is shown.
    template <typename D>
    static std::function<void(wxDialog&)> When(std::function<void(D&)> script)
    {
        // Does nothing for a dialog of another type, so several of these can be called in turn on
        // the same dialog. The script is copied in, but what it captured by reference must still
        // live when the dialog shows.
        return [script](wxDialog& dialog) {
            if (auto* d = dynamic_cast<D*>(&dialog))
                script(*d);
        };
    }
    static void Select(CSortListCtrl& list, long row)
    {
        // The second argument holds the new bits and the third the mask of bits to change; a bit
        // missing from the mask would keep its old state.
        list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Pump(30ms);
    }
    static void ClickKind(CElementToolboxDlg& box, int kind)
    {
        wxRadioButton* button = box.KindButton(kind);
        // SetValue sends no event, so the button would change without the toolbox hearing of it;
        // the event a click would cause is built and sent by hand below.
        button->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
        event.SetEventObject(button);
        event.SetInt(1);
        // ProcessEvent runs the handlers before it returns.
        button->GetEventHandler()->ProcessEvent(event);
        Pump(30ms);
    }
    // A BMP file in the program folder.
    static std::string PutBmp(const std::string& name, const std::string& bytes)
    {
        // The file stays in the folder after the test, so each picture here has a name of its own.
        folder_->Write(name, bytes);
        return Dir() + name;
    }
};

bool Checker(int x, int y)
{
    // Squares of 4 by 4 pixels: (0,0) gives 0 and true, (4,0) gives 1 and false, (4,4) gives 2 and
    // true. The pattern repeats every 8 pixels.
    return (x / 4 + y / 4) % 2 == 0;
}

TEST_F(StyleDialogs, TheChooserPicksAStyleOfEachKind)
{
    struct Case {
        StyleKind kind;
        // Counted from 0, so row 4 of the function keys is H0004.
        long row;
        std::size_t rows; // in the seed libraries
        std::string name;
        const char* title;
    };
    const Case cases[] = {
        {StyleKind::kLamp, 1, 2, "L0001", texts::kLampStylesTitle},
        {StyleKind::kFunctionKey, 4, 6, "H0004", texts::kKeyStylesTitle},
        {StyleKind::kUser, 0, 3, "U0000", texts::kUserStylesTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        hook_->whileShown = When<CSelectStyleDlg>([&](CSelectStyleDlg& dialog) {
            shown = true;
            EXPECT_EQ(platform::WxToGbk(dialog.GetTitle()), c.title);
            CSortListCtrl& list = *dialog.List();
            // A failed ASSERT in a script leaves only the script; the test body goes on after it.
            ASSERT_EQ(static_cast<std::size_t>(list.GetItemCount()), c.rows);
            EXPECT_EQ(list.GetColumnWidth(2), 80);
            // The cells carry a leading space that the style's name does not have.
            EXPECT_EQ(list.CellText(c.row, 0), " " + c.name);
            Select(list, c.row);
            ASSERT_TRUE(PumpUntil([&] { return dialog.Selection().Preview().Present(); }));
            // A click that leaves no row selected selects the current one
            // again.
            list.SetItemState(c.row, 0, wxLIST_STATE_SELECTED);
            EXPECT_TRUE(PumpUntil(
                [&] { return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == c.row; }));
            if (c.kind == StyleKind::kFunctionKey)
                Screenshot(dialog, "vyra-select-style");
            Press(dialog, wxID_OK);
        });
        // Returns only once the dialog has ended, so the script has run by then and c was still
        // valid in it. The name comes back without the list's leading space.
        EXPECT_EQ(Frame()->Styles().ChooseStyle(c.kind), c.name);
        EXPECT_TRUE(shown);
    }
    // Cancel, and OK without a row, choose nothing.
    hook_->whileShown = When<CSelectStyleDlg>([](CSelectStyleDlg& dialog) {
        // A row is selected first, so the empty result comes from Cancel and not from a lack of
        // choice.
        Select(*dialog.List(), 0);
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(Frame()->Styles().ChooseStyle(StyleKind::kLamp), "");
    hook_->whileShown = When<CSelectStyleDlg>([](CSelectStyleDlg& dialog) { Press(dialog, wxID_OK); });
    // The user library has three styles, so the empty name means that no row was selected, not
    // that the list was empty.
    EXPECT_EQ(Frame()->Styles().ChooseStyle(StyleKind::kUser), "");
}

// A row clicked and Enter pick that style as 确定 does, wherever the
// keyboard is in the list.
TEST_F(StyleDialogs, EnterOnAClickedRowPicksItsStyle)
{
    bool ended = false;
    hook_->whileShown = When<CSelectStyleDlg>([&](CSelectStyleDlg& dialog) {
        Activate(dialog);
        CSortListCtrl& list = *dialog.List();
        wxRect row;
        ASSERT_TRUE(list.GetItemRect(2, row));
        wxUIActionSimulator sim;
        // GetItemRect answers in the list's client coordinates, while the simulator moves the
        // pointer in screen coordinates. The point lies 20 pixels into the row, halfway down.
        sim.MouseMove(list.ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2)));
        Pump(30ms);
        sim.MouseClick();
        // Enter must not be sent before the click has been handled, and the preview's picture is
        // the sign that it has.
        EXPECT_TRUE(PumpUntil([&] { return dialog.Selection().Preview().Present(); }))
            << "the click chose no row";
        Screenshot(dialog, "vyra-select-style-row-clicked");
        ended = EnterEnds(dialog);
    });
    EXPECT_EQ(Frame()->Styles().ChooseStyle(StyleKind::kFunctionKey), "H0002");
    EXPECT_TRUE(ended) << "Enter left the chooser open";
}

TEST_F(StyleDialogs, ToolboxAddsChangesAndDeletesAStyle)
{
    NewProject();
    // A text showing the custom style the toolbox is about to add.
    StaticTextRecord text;
    // The seed's user styles are U0000 to U0002, so the next one added gets this name; until then
    // the text names a style that does not exist.
    text.text = "<i>U0003</i>";
    // The record is written straight into the store, so the count and the editor's list have to be
    // brought in line by hand.
    Store().Element(1) = text.Encode();
    Store().SetElementCount(1);
    Editor().FillElementList();
    const std::string seedUser = Library("user.lib");
    const std::string seedStyles = Library("style.lib");
    const std::string first = PutBmp("first.bmp", styletest::Bmp24(24, 16, Checker));
    const std::string second = PutBmp("second.bmp", styletest::Bmp24(40, 12, Checker));

    // Read when the path prompt is called, not when it is set, so the toolbox script assigns it
    // before each press that opens the set-style dialog.
    std::string nextFile;
    std::vector<std::string> setStyleTitles;
    const auto setStyle = When<CSetStyleDlg>([&](CSetStyleDlg& dialog) {
        setStyleTitles.push_back(platform::WxToGbk(dialog.GetTitle()));
        // Stands in for the file dialog: choosing a bitmap takes this path at once.
        dialog.SetPathPrompt([&] { return std::optional<std::string>(nextFile); });
        Press(dialog, CSetStyleDlg::kChooseBitmapId);
        EXPECT_TRUE(dialog.OkButton()->IsEnabled());
        if (setStyleTitles.size() == 1)
            Screenshot(dialog, "vyra-set-style");
        Press(dialog, wxID_OK);
    });
    bool done = false;
    const auto toolbox = When<CElementToolboxDlg>([&](CElementToolboxDlg& box) {
        CSortListCtrl& list = *box.List();
        EXPECT_EQ(list.GetItemCount(), 2) << "the seed's lamp styles";
        EXPECT_FALSE(box.FindWindow(CElementToolboxDlg::kDeleteId)->IsEnabled());
        EXPECT_FALSE(box.DescriptionField()->IsEnabled());
        ClickKind(box, 2);
        ASSERT_EQ(list.GetItemCount(), 3);
        nextFile = first;
        // The set-style dialog opens and ends within this press, so the new row can be checked
        // right after it.
        Press(box, CElementToolboxDlg::kAddId);
        ASSERT_EQ(list.GetItemCount(), 4);
        EXPECT_EQ(list.CellText(3, 0), " U0003");
        EXPECT_EQ(list.CellText(3, 1), " 24X16");
        EXPECT_EQ(list.CellText(3, 2), " ");
        EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 3);
        EXPECT_TRUE(box.DescriptionField()->IsEnabled());
        list.SetItemState(3, 0, wxLIST_STATE_SELECTED); // a click on the list's empty part
        EXPECT_TRUE(PumpUntil([&] { return box.List()->SelectedRow() == 3; }));
        // Setting the text sends a text event as typing does, which is how the row's description
        // follows.
        box.DescriptionField()->SetValue("checker");
        EXPECT_EQ(list.CellText(3, 2), " checker");
        nextFile = second;
        Press(box, CElementToolboxDlg::kChangeId);
        EXPECT_EQ(list.CellText(3, 1), " 40X12");
        // A change replaces the picture under the same name, so elements that name the style keep
        // finding it.
        EXPECT_EQ(list.CellText(3, 0), " U0003");
        Screenshot(box, "vyra-element-toolbox");
        Press(box, wxID_CANCEL);
        done = true;
    });
    // Runs once for the toolbox and again, nested, for each set-style dialog. Both scripts are
    // called each time, and the one whose type does not match does nothing.
    hook_->whileShown = [&](wxDialog& dialog) {
        setStyle(dialog);
        toolbox(dialog);
    };
    EXPECT_TRUE(Enabled(cmd::kElementToolbox));
    // The shortcut is a real key press that goes to the window with the keyboard, so the canvas
    // gets it first.
    Canvas().SetFocus();
    Pump(30ms);
    wxUIActionSimulator().Char('T', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    Pump(50ms);
    const std::vector<std::string> titles = {texts::kAddStyle, texts::kChangeStyle};
    EXPECT_EQ(setStyleTitles, titles);
    // Leaving reloaded the canvas's bitmaps: the text's picture is the new
    // style as changed.
    const int slot = Doc().Bitmaps().Find("U0003");
    ASSERT_GE(slot, 0);
    // 40 is the width of second.bmp; 24 would be the picture from before the change.
    EXPECT_EQ(Doc().Bitmaps().GetWidth(static_cast<std::size_t>(slot)), 40u);
    StyleLibrary::Counts counts{};
    StyleLibrary::Descriptions descriptions;
    // A fresh StyleLibrary reads the folder, so this checks what was written to disk and not the
    // dialog's own state. Index 2 is the user styles: three from the seed and the added one.
    ASSERT_EQ(StyleLibrary(Dir()).ReadDescriptions(counts, descriptions), StyleLibrary::ReadResult::kOk);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(descriptions[2].back(), "checker");

    // Deleting it again, from the menu this time.
    done = false;
    hook_->whileShown = When<CElementToolboxDlg>([&](CElementToolboxDlg& box) {
        ClickKind(box, 2);
        Select(*box.List(), 3);
        ASSERT_TRUE(box.FindWindow(CElementToolboxDlg::kDeleteId)->IsEnabled());
        // The answer is queued before the press because the question is asked within it.
        hook_->answers.push_back(wxID_NO);
        Press(box, CElementToolboxDlg::kDeleteId);
        EXPECT_EQ(box.List()->GetItemCount(), 4) << "No keeps the style";
        hook_->answers.push_back(wxID_YES);
        Press(box, CElementToolboxDlg::kDeleteId);
        EXPECT_EQ(box.List()->GetItemCount(), 3);
        EXPECT_EQ(box.List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), -1);
        EXPECT_FALSE(box.DescriptionField()->IsEnabled());
        Press(box, wxID_CANCEL);
        done = true;
    });
    Command(cmd::kElementToolbox);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(hook_->messages.back(), texts::kDeleteStyleAsk);
    EXPECT_EQ(Doc().Bitmaps().Find("U0003"), -1) << "the text names a style that is gone";
    // Adding, changing, describing and then deleting the style must leave both files byte for byte
    // as they began.
    EXPECT_EQ(Library("user.lib"), seedUser);
    EXPECT_EQ(Library("style.lib"), seedStyles);
}

// A click on 删除 greys the button itself; the keyboard waits on the style
// list: a letter and Return there leave the toolbox open (no "离开" holds
// the keyboard), and Escape still leaves it.
TEST_F(StyleDialogs, EscapeStillLeavesTheToolboxOnceItsDeleteIsGreyed)
{
    NewProject();
    const std::string seedUser = Library("user.lib");
    const std::string seedStyles = Library("style.lib");
    const std::string file = PutBmp("escape.bmp", styletest::Bmp24(24, 16, Checker));
    bool deleted = false;
    bool left = false;
    // The set-style branch returns early, as that dialog comes up inside the toolbox's own run of
    // this script.
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* set = dynamic_cast<CSetStyleDlg*>(&dialog)) {
            set->SetPathPrompt([&] { return std::optional<std::string>(file); });
            Press(dialog, CSetStyleDlg::kChooseBitmapId);
            Press(dialog, wxID_OK);
            return;
        }
        auto* box = dynamic_cast<CElementToolboxDlg*>(&dialog);
        ASSERT_NE(box, nullptr);
        ClickKind(*box, 2);
        Press(*box, CElementToolboxDlg::kAddId);
        // Counted after the add, so the deletion shows as one row fewer.
        const int rows = box->List()->GetItemCount();
        wxWindow* deleteButton = box->FindWindow(CElementToolboxDlg::kDeleteId);
        ASSERT_TRUE(deleteButton->IsEnabled()) << "the new style is the current one";
        hook_->answers.push_back(wxID_YES);
        // A real click, unlike Press, also moves the keyboard as a user's click would, which is
        // what this test is about.
        Click(*deleteButton);
        deleted = PumpUntil([&] { return box->List()->GetItemCount() == rows - 1; });
        EXPECT_FALSE(deleteButton->IsEnabled());
        EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(*box->List()); }))
            << "the keyboard is not on the style list";
        wxUIActionSimulator().Text("Q");
        PressKey(WXK_RETURN);
        // Gives a wrongly handled Return time to take effect before the check that the toolbox is
        // still open.
        Pump(300ms);
        EXPECT_TRUE(dialog.IsModal()) << "Return left the toolbox";
        PressKey(WXK_ESCAPE);
        left = PumpUntil([&] { return !dialog.IsModal(); });
        // Ends the toolbox even when Escape failed, so the test reports the failure rather than
        // staying in the dialog.
        if (!left)
            Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kElementToolbox);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(left) << "Escape went nowhere";
    EXPECT_EQ(Library("user.lib"), seedUser);
    EXPECT_EQ(Library("style.lib"), seedStyles);
}

TEST_F(StyleDialogs, ATallPictureIsDraggedInThePreview)
{
    const std::string tall = PutBmp("tall.bmp", styletest::Bmp24(8, 200, Checker));
    const std::string wide = PutBmp("wide.bmp", styletest::Bmp24(257, 10, Checker));
    // The toolbox script chooses no kind, and the toolbox opens on the lamp styles, so this is the
    // library an added picture would go to.
    const std::string seedLamps = Library("lamp.lib");
    bool dragged = false;
    const auto setStyle = When<CSetStyleDlg>([&](CSetStyleDlg& dialog) {
        // Starts with the picture that is refused for its size, then switches to the tall one; the
        // prompt reads the variable at each call.
        std::string next = wide;
        dialog.SetPathPrompt([&] { return std::optional<std::string>(next); });
        Press(dialog, CSetStyleDlg::kChooseBitmapId);
        EXPECT_EQ(hook_->messages.back(), BmpConverter::Message(BmpConverter::Result::kTooLarge));
        EXPECT_FALSE(dialog.OkButton()->IsEnabled()) << "a refused file gives no picture";
        next = tall;
        Press(dialog, CSetStyleDlg::kChooseBitmapId);
        EXPECT_TRUE(dialog.OkButton()->IsEnabled());
        const StylePreview& preview = dialog.Choice().Preview();
        ASSERT_EQ(preview.Mode(), StylePreview::ScrollMode::kVertical);
        // The 8 columns are centred in a pane 120 wide: (120 - 8) / 2 = 56, so the picture covers
        // columns 56 to 63.
        EXPECT_EQ(preview.LeftEdge(), 56);
        CStylePreviewCtrl& pane = *dialog.PreviewPane();
        Pump(50ms);
        const wxImage before = pane.PaneImage();
        wxUIActionSimulator sim;
        // Column 63 is the picture's last, so the drag starts on the picture itself.
        const wxPoint start = pane.ClientToScreen(wxPoint(63, 63));
        sim.MouseMove(start);
        Pump(30ms);
        sim.MouseDown();
        Pump(30ms);
        // Moves up in steps of 5, with a pump after each so that the pane sees the motion; the
        // last step is 30 up, which makes the offset 30.
        for (int d = 5; d <= 30; d += 5) {
            sim.MouseMove(start.x, start.y - d);
            Pump(20ms);
        }
        EXPECT_TRUE(PumpUntil([&] { return preview.OffsetY() == 30; }));
        EXPECT_TRUE(pane.HasCapture());
        // The pane shows the picture 30 rows further down.
        const wxImage after = pane.PaneImage();
        // Pane column 56 is picture column 0. Checker gives true for its row 0 and false for row
        // 30 (30 / 4 = 7, odd), so a pane that had not moved would fail here.
        EXPECT_EQ(after.GetRed(56, 0), before.GetRed(56, 30));
        EXPECT_EQ(after.GetRed(60, 10), before.GetRed(60, 40));
        // Far past the picture's end it stops at its last row.
        sim.MouseMove(start.x, start.y - 400);
        // 400 rows are asked for, but the offset is held at 200 - 120 = 80, where the last row
        // stands at the pane's bottom.
        EXPECT_TRUE(PumpUntil([&] { return preview.OffsetY() == 80; }));
        sim.MouseUp();
        EXPECT_TRUE(PumpUntil([&] { return !preview.Dragging(); }));
        EXPECT_FALSE(pane.HasCapture());
        Screenshot(dialog, "vyra-set-style-dragged");
        dragged = true;
        Press(dialog, wxID_CANCEL);
    });
    bool done = false;
    const auto toolbox = When<CElementToolboxDlg>([&](CElementToolboxDlg& box) {
        // Returns after the nested set-style dialog was cancelled with a valid picture in it, so
        // the unchanged count shows that Cancel drops that picture.
        Press(box, CElementToolboxDlg::kAddId);
        EXPECT_EQ(box.List()->GetItemCount(), 2) << "a cancelled picture adds nothing";
        Press(box, wxID_CANCEL);
        done = true;
    });
    hook_->whileShown = [&](wxDialog& dialog) {
        setStyle(dialog);
        toolbox(dialog);
    };
    Command(cmd::kElementToolbox);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_TRUE(dragged);
    EXPECT_EQ(Library("lamp.lib"), seedLamps);
}

} // namespace
} // namespace vyra::gui::guitest
