// The ladder's dialogs on the element under its cursor, in a running Ladix:
// a device comment written through its dialog from the ladder, "查找下一个"
// run in the device find dialog opened from the ladder, and the help
// library's missing-library message told once for both input dialogs. A
// screenshot of the ladder after the find goes to the test output folder.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/GbkText.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/InsInputTexts.h"
#include "workbench/gui/CommentInputDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/OpFindDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// "指示灯" in GBK.
const std::string kLamp = "\xd6\xb8\xca\xbe\xb5\xc6";

class LadderCommentsGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        Frame()->SetSize(1100, 700);
        Pump(200ms);
    }
    static void TearDownTestSuite() { EndLadix(); }

    void SetUp() override
    {
        hook_->whileShown = nullptr;
        hook_->messages.clear();
        Command(cmd::kNewProject);
        ASSERT_NE(Doc(), nullptr);
        ASSERT_TRUE(PumpUntil([] { return Ladder() != nullptr && Ladder()->Editor().State().laidOut; }));
    }
    void TearDown() override
    {
        hook_->whileShown = nullptr;
        if (Doc() != nullptr) {
            if (!Doc()->IsConverted())
                Doc()->RevertUnconvertedLadder();
            Doc()->GetCommandStates().SetModified(false);
        }
    }

    static model::CLadixDoc* Doc() { return Frame()->ActiveDoc(); }
    static CLadixView* Ladder() { return guitest::FindViewWindow<CLadixView>(*Frame()); }
    static void Fill(const std::vector<std::string>& texts)
    {
        ASSERT_TRUE(Doc()->GetProgram().InsertLines(0, model::ParseLines(Doc()->GetInsSys(), texts), true));
        Doc()->RefreshLadderView(true);
        Pump(100ms);
    }
    static std::pair<int, int> CursorOf(int line)
    {
        LadderEditor& editor = Ladder()->Editor();
        editor.SetCursorToIns(static_cast<std::uint16_t>(line));
        editor.ShowCursor();
        return {editor.State().cursorRow, editor.State().cursorColumn};
    }
    static long Shown(const std::string& text)
    {
        return std::count(hook_->messages.begin(), hook_->messages.end(), text);
    }
    // A key typed into the focused window; the dialog it opens is cancelled.
    static void TypeInto(wxWindow& window, char key, const std::function<bool()>& opened)
    {
        window.SetFocus();
        Pump(100ms);
        wxUIActionSimulator sim;
        const wxRect r = window.GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Pump(30ms);
        sim.Char(key);
        EXPECT_TRUE(PumpUntil(opened, 3000ms)) << key;
    }
};

// First in this program: no input dialog has bound the help library yet.
TEST_F(LadderCommentsGuiTest, BothInputDialogsTellAMissingHelpLibraryOnceARun)
{
    Fill({"LD X1", "OUT Y1"});
    int ladderDialogs = 0;
    int listDialogs = 0;
    std::vector<std::string> notices;
    hook_->whileShown = [&](wxDialog* dialog) {
        if (dynamic_cast<CLadderInsInputDlg*>(dialog) != nullptr)
            ++ladderDialogs;
        if (dynamic_cast<CInsListInsInputDlg*>(dialog) != nullptr)
            ++listDialogs;
        // The notice comes once the dialog shows, on its first tick.
        PumpUntil([dialog] { return dialog->IsShownOnScreen(); }, 3000ms);
        Pump(150ms);
        if (QuietNotice* notice = guitest::NoticeOf(*dialog))
            notices.push_back(notice->Text());
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    };
    TypeInto(*Ladder(), 'M', [&] { return ladderDialogs == 1; });
    Pump(100ms);
    // A notice beside the dialog, never a box that would take keys.
    EXPECT_EQ(notices, std::vector<std::string>{texts::kHalvoMissing});
    EXPECT_EQ(Shown(texts::kHalvoMissing), 0);

    Command(cmd::kInsListView);
    auto* list = guitest::FindViewWindow<CInsListView>(*Frame());
    ASSERT_NE(list, nullptr);
    Pump(150ms);
    TypeInto(*list, 'L', [&] { return listDialogs == 1; });
    TypeInto(*list, 'L', [&] { return listDialogs == 2; });
    Pump(100ms);
    hook_->whileShown = nullptr;
    // The list's dialogs opened, and the message stayed told.
    EXPECT_EQ(listDialogs, 2);
    EXPECT_EQ(notices, std::vector<std::string>{texts::kHalvoMissing});
    Command(cmd::kLadderView);
    Pump(100ms);
}

TEST_F(LadderCommentsGuiTest, ACommentAndFindNextFromTheLadder)
{
    Fill({"LD X1", "OUT Y1", "LD X2", "OUT M5", "LD X1", "OUT Y2"});
    CursorOf(0);

    std::string commentTitle;
    std::string findPreset;
    hook_->whileShown = [&](wxDialog* dialog) {
        if (auto* comment = dynamic_cast<CCommentInputDlg*>(dialog)) {
            commentTitle = platform::WxToGbk(comment->GetTitle());
            comment->Edit()->ChangeValue(platform::GbkToWx(kLamp));
            comment->Ok();
            return;
        }
        if (auto* find = dynamic_cast<COpFindDlg*>(dialog)) {
            findPreset = platform::WxToGbk(find->Device()->GetValue());
            // From the start: the first press finds the X1 under the
            // cursor, the second the next one.
            find->FindNext();
            find->FindNext();
            find->EndModal(wxID_CANCEL);
            return;
        }
        dialog->EndModal(wxID_CANCEL);
    };
    ASSERT_TRUE(UpdateOf(cmd::kEditDeviceComment).GetEnabled());
    Command(cmd::kEditDeviceComment);
    EXPECT_EQ(Doc()->GetCommentTable().GetComment("X", 1), kLamp);
    EXPECT_NE(commentTitle.find("X001"), std::string::npos) << platform::GbkToUtf8(commentTitle).text;
    // The ladder now shows device comments.
    EXPECT_EQ(Doc()->GetCommentTable().GetDisplayFlag(model::CCommentTable::kShowDeviceComments), 1);

    // Where the other X1 is shown now that comments are: the find starts at
    // the first.
    const auto target = CursorOf(4);
    ASSERT_NE(CursorOf(0), target);
    Command(cmd::kFindDevice);
    hook_->whileShown = nullptr;
    EXPECT_EQ(findPreset, "X001");
    // The second X1 is the last rung's contact.
    const LadderViewState& state = Ladder()->Editor().State();
    const std::pair<int, int> found{state.cursorRow, state.cursorColumn};
    EXPECT_EQ(found, target);
    Pump(200ms);
    EXPECT_GT(fs::file_size(Screenshot(*Ladder(), "LadderCommentAndFind.png")), 1000u);
}

TEST_F(LadderCommentsGuiTest, AFoundCoilPutsTheCursorOnItsCellAtEveryWidth)
{
    // Coils stand right-aligned to column 12: at the narrower widths the
    // view must scroll to them rather than pull the cursor back into the
    // columns it showed.
    Fill({"LD X1", "OUT Y1", "LD X2", "AND X3", "OUT M5", "LD X4", "OUT T5 K10"});
    const std::vector<int> coils = {1, 4, 6};
    for (const int width : {800, 1100, 1600}) {
        Frame()->SetSize(width, 700);
        Pump(300ms);
        for (const int line : coils) {
            SCOPED_TRACE(::testing::Message() << width << " pixels, line " << line);
            CursorOf(line);
            Pump(200ms); // the paint timer's ticks after it
            const LadderViewState& state = Ladder()->Editor().State();
            std::uint16_t first = 0;
            const model::LadderCell& cell =
                Doc()->GetLadderModel().GetCell(0, model::kNone, state.cursorRow, state.cursorColumn, first);
            EXPECT_EQ(cell.line, Doc()->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
            EXPECT_EQ(first, state.cursorColumn);
            // The cursor's column is on screen.
            const int cellWidth = state.geometry.cellWidth;
            EXPECT_GE(state.cursorColumn * cellWidth, state.horizontalOffset);
            EXPECT_LE((state.cursorColumn + 1) * cellWidth - state.horizontalOffset, state.clientWidth);
        }
    }
    Frame()->SetSize(1100, 700);
    Pump(200ms);
}

} // namespace
} // namespace workbench::gui
