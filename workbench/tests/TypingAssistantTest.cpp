// The typing assistant over the shipped instruction system: the pick list
// for a partly typed mnemonic, the operand tip once a mnemonic and a blank
// are typed, the keys it takes, the calls to its input dialog in their order
// and the places of its popups.

#include "workbench/TypingAssistant.h"

#include "model/InsSys.h"
#include "model/tests/ShippedInsSys.h"
#include "workbench/InsInputTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench {
namespace {

// The input dialog and the popups: keeps what is shown and the calls; on an
// alternative change it runs the text change again, as the dialog does.
class RecordingInputDialog : public TypingAssistantHost, public TypingAssistantUi {
public:
    void NameChosen() override
    {
        calls.push_back("chosen");
        text = assistant->GetChosenText();
    }
    void ReturnFocus() override { calls.push_back("focus"); }
    void AlternativeChanged() override
    {
        calls.push_back("alternative");
        assistant->OnTextChanged(text, caret);
    }
    void ShowPopups(const AssistantPopups& popups) override
    {
        shown = popups;
        ++showings;
    }
    int FirstVisibleEntry() const override { return firstVisible; }
    int ScreenHeight() const override { return screenHeight; }

    TypingAssistant* assistant = nullptr;
    std::vector<std::string> calls;
    AssistantPopups shown;
    int showings = 0;
    std::string text;
    int caret = 0;
    int firstVisible = 0;
    int screenHeight = 768;
};

class TypingAssistantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(model::shipped::Load(sys, {1, 10}), model::inssys::LoadResult::kLoaded);
        dialog.assistant = &assistant;
        assistant.Reposition(kEdit, kDialog);
    }
    // Types the text with the caret at its end (or at `caret`).
    void Type(const std::string& text, int caret = -1)
    {
        dialog.text = text;
        dialog.caret = caret < 0 ? static_cast<int>(text.size()) : caret;
        assistant.OnTextChanged(dialog.text, dialog.caret);
    }
    const AssistantPopups& Shown() const { return dialog.shown; }
    std::string OpTipLine(int i) const { return Shown().opTip.lines[static_cast<std::size_t>(i)]; }

    static constexpr ScreenRect kEdit{300, 400, 240, 22};
    static constexpr ScreenRect kDialog{190, 400, 520, 26};

    model::InsSys sys;
    RecordingInputDialog dialog;
    TypingAssistant assistant{sys, dialog, dialog};
};

TEST_F(TypingAssistantTest, APrefixListsTheNamesBeginningWithItsUpperCaseInDefinitionOrder)
{
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"l", {"LD", "LDI", "LDP", "LDF", "LD=", "LD>", "LD<", "LD<>", "LD<=", "LD>="}},
        {"ldi", {"LDI"}},
        {"LD<", {"LD<", "LD<>", "LD<="}},
        {"ou", {"OUT", "OUT", "OUT", "OUT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(c.text);
        EXPECT_TRUE(Shown().listShown);
        EXPECT_TRUE(Shown().insTipShown);
        EXPECT_FALSE(Shown().opTipShown);
        EXPECT_EQ(Shown().names, c.names);
        EXPECT_EQ(Shown().selection, 0);
        EXPECT_EQ(assistant.Chosen(), model::kNone);
    }
}

TEST_F(TypingAssistantTest, TheInstructionTipDescribesTheSelectedNameInChinese)
{
    Type("mo");
    const AssistantTip& tip = Shown().insTip;
    EXPECT_EQ(tip.lines[0], "\xb9\xd8\xc1\xaa\xd4\xaa\xbc\xfe\xca\xfd:2"); // 关联元件数:2
    EXPECT_EQ(tip.lines[1], "\xb2\xbd\xca\xfd:5");                         // 步数:5
    // 说明:16位数据传送
    EXPECT_EQ(tip.lines[2], "\xcb\xb5\xc3\xf7:16\xce\xbb\xca\xfd\xbe\xdd\xb4\xab\xcb\xcd");
    // Six pixels a byte of the longest line, and a margin of six each side.
    EXPECT_EQ(tip.textWidth, 6 * static_cast<int>(tip.lines[2].size()));
    EXPECT_EQ(tip.place.width, tip.textWidth + 12);
    EXPECT_EQ(tip.place.height, 66);
}

TEST_F(TypingAssistantTest, TextsThatMatchNothingHideEveryPopup)
{
    // A Chinese text, a name nobody has, a blank first, an unknown mnemonic.
    for (const std::string text : {"\xd6\xd0\xce\xc4", "QQ", " LD", "XYZ ", ""}) {
        SCOPED_TRACE(text);
        Type("l");
        ASSERT_TRUE(Shown().listShown);
        Type(text);
        EXPECT_FALSE(Shown().listShown || Shown().insTipShown || Shown().opTipShown);
        EXPECT_EQ(assistant.Chosen(), model::kNone);
    }
}

TEST_F(TypingAssistantTest, TheOperandTipBoldsTheOperandUnderTheCaret)
{
    struct Case {
        std::string text;
        int caret;
        int bold;
    };
    // "MOV  OP0  OP1": OP0 from byte 5, OP1 from byte 10.
    const std::vector<Case> cases = {
        {"MOV ", 4, 5},       {"MOV D0", 6, 5},         {"MOV D0 ", 7, 10},
        {"MOV D0   ", 9, 10}, {"MOV \xd6\xd0 ", 7, 10}, // a Chinese operand is one word like any other
        {"MOV ", 2, -1},                                // the caret in the mnemonic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.caret));
        Type("MOV ");
        Type(c.text, c.caret);
        EXPECT_TRUE(Shown().opTipShown);
        EXPECT_FALSE(Shown().listShown || Shown().insTipShown);
        EXPECT_EQ(OpTipLine(1), "MOV  OP0  OP1");
        EXPECT_EQ(Shown().opTip.boldPosition, c.bold);
        EXPECT_EQ(OpTipLine(0), "16\xce\xbb\xca\xfd\xbe\xdd\xb4\xab\xcb\xcd[1/1]");
    }
    Type("MOV ", 2);
    EXPECT_EQ(OpTipLine(2), texts::kTipNoOperand);
}

TEST_F(TypingAssistantTest, TheOperandLineListsEachDeviceTextOnceWithoutIndexedForms)
{
    Type("MOV ");
    const std::string line = OpTipLine(2);
    ASSERT_EQ(line.rfind(texts::kTipArrow, 0), 0u);
    const std::string kinds = line.substr(std::string(texts::kTipArrow).size());
    std::vector<std::string> listed;
    for (std::size_t from = 0; from <= kinds.size();) {
        const std::size_t gap = kinds.find("  ", from);
        listed.push_back(kinds.substr(from, gap == std::string::npos ? std::string::npos : gap - from));
        if (gap == std::string::npos)
            break;
        from = gap + 2;
    }
    const std::string low = sys.GetOpKindElemText(sys.GetIndexLowOpKind());
    const std::string high = sys.GetOpKindElemText(sys.GetIndexHighOpKind());
    ASSERT_FALSE(low.empty());
    for (std::uint8_t a = 0; a < sys.GetInsOpKindCount(assistant.Chosen(), 0); ++a) {
        const std::uint16_t k = sys.GetInsOpKind(assistant.Chosen(), 0, a);
        const std::string& text = sys.GetOpKindElemText(k);
        const bool indexed = sys.GetOpKindElemCount(k) >= 2 &&
                             (text.find(low) != std::string::npos || text.find(high) != std::string::npos);
        SCOPED_TRACE(text);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), text), indexed ? 0 : 1);
    }
}

TEST_F(TypingAssistantTest, LeftCtrlFStepsThroughTheDefinitionsOfOneName)
{
    Type("OUT ");
    ASSERT_EQ(assistant.Alternatives().size(), 4u);
    EXPECT_NE(OpTipLine(0).find("[1/4]"), std::string::npos);
    for (const char* counter : {"[2/4]", "[3/4]", "[4/4]", "[1/4]"}) {
        EXPECT_TRUE(assistant.OnKey(AssistKey::kF, true));
        EXPECT_NE(OpTipLine(0).find(counter), std::string::npos) << OpTipLine(0);
    }
    // The timer's definition takes two operands.
    EXPECT_TRUE(assistant.OnKey(AssistKey::kF, true));
    EXPECT_TRUE(assistant.OnKey(AssistKey::kF, true));
    EXPECT_EQ(OpTipLine(1), "OUT  OP0  OP1");
    // F without the left Ctrl key, or with one definition, is the user's.
    EXPECT_FALSE(assistant.OnKey(AssistKey::kF, false));
    Type("MOV ");
    EXPECT_FALSE(assistant.OnKey(AssistKey::kF, true));
    EXPECT_EQ(std::count(dialog.calls.begin(), dialog.calls.end(), "alternative"), 6);
}

TEST_F(TypingAssistantTest, ALineTypedInOneGoGetsNoTipUntilTheCaretFollowsTheBlank)
{
    Type("LD X0");
    EXPECT_FALSE(Shown().opTipShown);
    Type("LD X0", 3);
    EXPECT_TRUE(Shown().opTipShown);
    // Once chosen the tip follows the caret, and a changed mnemonic drops it.
    assistant.OnCaretMoved("LD X0", 5);
    EXPECT_EQ(Shown().opTip.boldPosition, 4);
    Type("LDI X0", 4);
    EXPECT_FALSE(Shown().opTipShown);
    EXPECT_EQ(assistant.Chosen(), model::kNone);
}

TEST_F(TypingAssistantTest, EnterOnThePickListChoosesTheNameAndTellsTheDialog)
{
    Type("l");
    EXPECT_TRUE(assistant.OnKey(AssistKey::kDown, false));
    EXPECT_TRUE(assistant.OnKey(AssistKey::kDown, false));
    EXPECT_EQ(Shown().selection, 2);
    EXPECT_TRUE(assistant.OnKey(AssistKey::kEnter, false));
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"focus", "focus", "chosen"}));
    EXPECT_EQ(dialog.text, "LDP");
    EXPECT_EQ(sys.GetInsName(assistant.Chosen()), "LDP");
    EXPECT_FALSE(Shown().listShown || Shown().insTipShown || Shown().opTipShown);
}

TEST_F(TypingAssistantTest, EnterWithOnlyTheOperandTipLetsTheDialogTakeTheLine)
{
    Type("LD ");
    ASSERT_TRUE(Shown().opTipShown);
    EXPECT_FALSE(assistant.OnKey(AssistKey::kEnter, false));
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"focus"});
    EXPECT_FALSE(Shown().opTipShown);
    // With nothing shown no key is taken and nothing is told.
    for (const AssistKey key : {AssistKey::kEnter, AssistKey::kEscape, AssistKey::kUp, AssistKey::kOther})
        EXPECT_FALSE(assistant.OnKey(key, false));
    EXPECT_EQ(dialog.calls.size(), 1u);
}

TEST_F(TypingAssistantTest, UpAndDownStopAtTheEndsButStillReturnTheFocus)
{
    Type("ldi");
    EXPECT_TRUE(assistant.OnKey(AssistKey::kUp, false));
    EXPECT_TRUE(assistant.OnKey(AssistKey::kDown, false));
    EXPECT_EQ(Shown().selection, 0);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"focus", "focus"}));
    EXPECT_TRUE(assistant.OnKey(AssistKey::kEscape, false));
    EXPECT_FALSE(Shown().listShown);
    EXPECT_EQ(dialog.calls.back(), "focus");
}

TEST_F(TypingAssistantTest, TheInstructionTipFollowsTheSelectionBesideTheList)
{
    Type("l");
    const ScreenRect list = Shown().listPlace;
    EXPECT_EQ(list, (ScreenRect{kEdit.x, kEdit.Bottom() + 1, 80, 138}));
    EXPECT_EQ(Shown().insTip.place.x, list.Right() + 1);
    EXPECT_EQ(Shown().insTip.place.y, list.y + 2);
    for (int i = 0; i < 3; ++i)
        assistant.OnKey(AssistKey::kDown, false);
    EXPECT_EQ(Shown().insTip.place.y, list.y + 2 + 3 * 12);
    // The user scrolled the list so that entry 5 is at its top, then picked entry 6.
    dialog.firstVisible = 5;
    assistant.OnListSelect(6);
    EXPECT_EQ(Shown().insTip.place.y, list.y + 2 + 12);
    dialog.firstVisible = 7;
    assistant.OnListSelect(6);
    EXPECT_EQ(Shown().insTip.place.y, list.y + 2);
}

// Keys typed into a dialog that has not yet told where its edit box stands
// show nothing; the popups come, in their places, once it has.
TEST_F(TypingAssistantTest, NothingShowsBeforeTheDialogHasPlacedThePopups)
{
    RecordingInputDialog fresh;
    TypingAssistant unplaced{sys, fresh, fresh};
    fresh.assistant = &unplaced;
    for (const std::string text : {"l", "ld", "", "LD "}) {
        unplaced.OnTextChanged(text, static_cast<int>(text.size()));
        unplaced.OnKey(AssistKey::kDown, false);
    }
    unplaced.OnTextChanged("l", 1);
    EXPECT_EQ(fresh.showings, 0);
    unplaced.Reposition(kEdit, kDialog);
    EXPECT_EQ(fresh.showings, 1);
    EXPECT_TRUE(fresh.shown.listShown);
    EXPECT_TRUE(fresh.shown.insTipShown);
    EXPECT_EQ(fresh.shown.listPlace, (ScreenRect{kEdit.x, kEdit.Bottom() + 1, 80, 138}));
    EXPECT_EQ(fresh.shown.insTip.place.x, kEdit.x + 80 + 1);
}

// The dialog tells where it stands on each tick of its timer. Told the same
// places again, the shown popups are left alone (a list the user scrolled
// stays scrolled); told new ones, they go along.
TEST_F(TypingAssistantTest, PopupsShowAgainOnlyWhenTheDialogsPlacesChanged)
{
    Type("l");
    ASSERT_TRUE(Shown().listShown);
    const int showings = dialog.showings;
    for (int tick = 0; tick < 3; ++tick)
        assistant.Reposition(kEdit, kDialog);
    EXPECT_EQ(dialog.showings, showings);
    const ScreenRect moved{kEdit.x + 60, kEdit.y + 90, kEdit.width, kEdit.height};
    assistant.Reposition(moved, {kDialog.x + 60, kDialog.y + 90, kDialog.width, kDialog.height});
    EXPECT_EQ(dialog.showings, showings + 1);
    EXPECT_EQ(Shown().listPlace, (ScreenRect{moved.x, moved.Bottom() + 1, 80, 138}));
    EXPECT_EQ(Shown().insTip.place.x, moved.x + 80 + 1);
}

TEST_F(TypingAssistantTest, PopupsKeepOnTheScreenAndTheOperandTipAboveTheDialog)
{
    Type("LD ");
    EXPECT_EQ(Shown().opTip.place.x, kEdit.x);
    EXPECT_EQ(Shown().opTip.place.y, kDialog.y - 66 - 1);
    // Near the screen's bottom the list opens above the edit box.
    dialog.screenHeight = kEdit.Bottom() + 138;
    assistant.Reposition(kEdit, kDialog);
    Type("l");
    EXPECT_EQ(Shown().listPlace.y, kEdit.y - 138 - 1);
    dialog.screenHeight = kEdit.Bottom() + 139;
    assistant.Reposition(kEdit, kDialog);
    EXPECT_EQ(Shown().listPlace.y, kEdit.Bottom() + 1);
}

} // namespace
} // namespace workbench
