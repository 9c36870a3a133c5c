// The ladder's instruction input dialog without its window: the symbol its
// element code selects and the text it opens with, OK for each symbol and
// each parse result, the help library (its stand-in, or none), the typing
// assistant it drives, and where the dialog opens.

#include "workbench/LadderInsInput.h"
#include "workbench/StepFind.h"

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "workbench/InsInputTexts.h"
#include "workbench/tests/InsInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench {
namespace {

// Adds two helpers to the base fixture: Open makes a dialog as if the user had typed its text, and
// LineText reads the accepted instruction back as text.
class LadderInsInputTest : public testing::InsInputFixture {
protected:
    void SetUp() override
    {
        InsInputFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        // Tests start in a folder without the help library; one that needs it sets another folder
        // before it opens its dialog.
        platform::SetProgramFolder(LADIX_TEST_DOUBLES_DIR "/no-halvo");
    }
    std::unique_ptr<LadderInsInput> Open(std::uint8_t kind, const std::string& text)
    {
        // The caret goes after the last character, where typing would have left it. The window is
        // passed twice below because it fills two of the constructor's parameters.
        window.text = text;
        window.caret = static_cast<int>(text.size());
        return std::make_unique<LadderInsInput>(sys, notices, window, window, kind, text);
    }
    std::string LineText(LadderInsInput& input)
    {
        const auto line = input.TakeLine();
        return line ? sys.BuildLineText(*line) : "(none)";
    }
};

TEST_F(LadderInsInputTest, EachElementCodeSelectsItsSymbolAndAnyOtherNone)
{
    // Codes 0 to 6 are their own symbol, 11 to 14 become 7 to 10 (code minus 4), and 7, 10 and 15
    // fall back to 0.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {1, 1},  {2, 2},   {3, 3},  {4, 4},
                                                    {5, 5},  {6, 6},  {7, 0},   {10, 0}, {11, 7},
                                                    {12, 8}, {13, 9}, {14, 10}, {15, 0}};
    for (const auto& [kind, symbol] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(LadderInsInput::SymbolIndexOf(static_cast<std::uint8_t>(kind)), symbol);
    }
    // Code 0 opens with the caret after the one typed letter, so typing goes on; code 1 selects
    // the whole text, so typing replaces it.
    EXPECT_EQ(Open(0, "L")->InitialCaret(), 1);
    EXPECT_EQ(Open(1, "X0")->InitialCaret(), LadderInsInputUi::kSelectAll);
}

TEST_F(LadderInsInputTest, OkPutsTheSymbolsInstructionBeforeTheTypedText)
{
    struct Case {
        int symbol;
        std::string typed;
        std::string line;
    };
    // Symbol 0 takes the typed text as the full instruction. Lines come back in the database's
    // form: symbol 2 with "X2" makes LDI X2, which reads back as "LDI X002 " with its trailing
    // blank.
    const std::vector<Case> cases = {
        {0, "LD X0", "LD X000 "},
        {1, "  X1", "LD X001 "},
        {2, "X2", "LDI X002 "},
        {3, "M0", "OR M0 "},
        {4, "M1", "ORI M1 "},
        {5, "Y0", "OUT Y000 "},
        {7, "X3", "LDP X003 "},
        {8, "X4", "LDF X004 "},
        {9, "X5", "ORP X005 "},
        {10, "X6", "ORF X006 "},
        // The box: a comparison without its load name, and an instruction in full.
        {6, "= D0 K10", "LD= D0 K10 "},
        {6, "MOV K1 D0", "MOV K1 D0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto input = Open(0, "");
        EXPECT_EQ(input->Ok(c.symbol, c.typed), LadderInsInput::OkResult::kAccepted);
        EXPECT_EQ(LineText(*input), c.line);
    }
}

TEST_F(LadderInsInputTest, EachRefusedParseShowsItsTextAndKeepsTheDialogOpen)
{
    struct Case {
        std::string typed;
        std::string message;
        std::string focus;
    };
    // The text stays as typed, the caret where the user left it.
    const std::string keptCaret = "focus edit " + std::to_string(LadderInsInputUi::kWhereItWas);
    const std::vector<Case> cases = {
        {"LD D0", texts::kBadDevice, keptCaret},
        {"LD M9999", texts::kBadDeviceNumber, keptCaret},
        {"END", texts::kNotEditable, keptCaret},
        {"MPS", texts::kNoLadderForm, keptCaret},
        // Not a line: the help library would open; there is none.
        {"X0", texts::kHalvoMissing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto input = Open(0, "");
        // Opening may itself record a notice; once that is cleared, the first call left is Ok's
        // message.
        window.calls.clear();
        EXPECT_EQ(input->Ok(0, c.typed), LadderInsInput::OkResult::kRefused);
        EXPECT_EQ(input->TakeLine(), nullptr);
        ASSERT_FALSE(window.calls.empty());
        EXPECT_EQ(window.calls[0], "info " + c.message);
        // The case without a help library moves no focus, so a missing second call counts as an
        // empty text.
        EXPECT_EQ(window.calls.size() > 1 ? window.calls[1] : "", c.focus);
        EXPECT_EQ(window.text, "");
    }
}

TEST_F(LadderInsInputTest, AMissingHelpLibraryIsToldOnceForAllDialogsOfTheRun)
{
    // Each of these dialogs is destroyed at the end of its statement, so the memory of having told
    // must live outside the dialog.
    for (int i = 0; i < 10; ++i)
        Open(0, "L");
    // A notice, which leaves the keys to the dialog, not a message box.
    EXPECT_EQ(window.calls, std::vector<std::string>{std::string("notice ") + texts::kHalvoMissing});
    // The help button still answers.
    auto input = Open(0, "L");
    window.calls.clear();
    input->Help();
    EXPECT_EQ(window.calls, std::vector<std::string>{std::string("info ") + texts::kHalvoMissing});
}

TEST_F(LadderInsInputTest, TheHelpLibrarysAnswerReplacesTheTextAndANullAnswerKeepsIt)
{
    platform::SetProgramFolder(LADIX_TEST_DOUBLES_DIR "/halvo");
    // The test loads the library from the program folder's path itself, so that the answer it sets
    // is the one the dialog gets.
    platform::DynamicLibrary control;
    ASSERT_EQ(control.Load(platform::LibraryPath(HalvoLibrary::kLibraryName)),
              platform::DynamicLibrary::Result::Ok);
    const auto set = control.Function<void (*)(int, const char*)>("HalvoDoubleSet");
    set(1, "MOV K5 D10");
    auto input = Open(0, "");
    ASSERT_TRUE(input->HelpAvailable());
    // "M0 K5" is no instruction, so Ok asks the help library. The answer goes into the edit box
    // and OK gets the focus, but nothing is accepted until the user confirms.
    EXPECT_EQ(input->Ok(0, "M0 K5"), LadderInsInput::OkResult::kHelpShown);
    EXPECT_EQ(window.text, "MOV K5 D10");
    EXPECT_EQ(window.calls.back(), "focus ok");
    set(1, nullptr);
    // Help now gets a null answer and must leave this text alone. DMOV without operands is no full
    // instruction, so Ok goes to the help library as well.
    window.text = "DMOV";
    input->Help();
    EXPECT_EQ(window.text, "DMOV");
    EXPECT_EQ(input->Ok(0, window.text), LadderInsInput::OkResult::kHelpShown);
}

TEST_F(LadderInsInputTest, AKeyTypedInTheViewOpensThePickListOnTheFirstShownTick)
{
    auto input = Open(0, "o");
    // A tick before the dialog is shown must not open the list.
    input->Tick(false, true);
    EXPECT_FALSE(window.popups.listShown);
    // On that tick the dialog first tells where its edit box stands.
    input->Moved({300, 400, 190, 22}, {200, 396, 400, 30});
    input->Tick(true, true);
    EXPECT_TRUE(window.popups.listShown);
    EXPECT_EQ(window.popups.names.front(), "OR");
    // Enter on the list puts the name in the edit box, caret past it.
    window.calls.clear();
    EXPECT_TRUE(input->Key(AssistKey::kEnter, false));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"text OR", "focus edit 3"}));
    // The user types a blank: the operand tip follows the caret on the timer.
    window.text = "OR ";
    // The test sets text and caret as the user's typing would, then reports the change.
    window.caret = 3;
    input->TextChanged();
    EXPECT_TRUE(window.popups.opTipShown);
    window.text = "OR X0 ";
    window.caret = 2;
    // No text change is reported here, so the tick must notice the moved caret itself. At 2 it
    // stands at the instruction's name, so no operand is bold and the position is -1.
    input->Tick(true, true);
    EXPECT_EQ(window.popups.opTip.boldPosition, -1);
}

TEST(PlaceBelowCursorTest, TheDialogKeepsOnTheScreenAndOpensAboveTheRowNearTheViewsBottom)
{
    const ScreenRect view{100, 50, 800, 600}; // bottom at 650
    const ScreenSize dialog{390, 26};
    const ScreenSize screen{1280, 1024};
    struct Case {
        const char* name;
        int x, y;
        ScreenPoint place;
    };
    // x and y count from the view's corner: (88, 67) becomes (188, 117). At y 590 the dialog would
    // end at 640 + 26 = 666, past 650, and goes above the 66-pixel row; at 574 it ends at exactly
    // 650 and stays below.
    const std::vector<Case> cases = {
        {"below the element", 88, 67, {188, 117}},
        {"left of the screen", -200, 67, {0, 117}},
        {"past the screen's right", 1000, 67, {1280 - 390, 117}},
        {"above the row near the view's bottom", 88, 590, {188, 640 - 26 - 66 - 1}},
        {"fits the view exactly", 88, 574, {188, 624}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceBelowCursor(view, c.x, c.y, 66, dialog, screen), c.place);
    }
    // Near the screen's bottom the dialog is lifted to fit the screen.
    const ScreenRect low{0, 900, 800, 200};
    // The view ends at 1100, so 1010 + 26 = 1036 fits it but not the screen's 1024, and the dialog
    // moves up to 997.
    EXPECT_EQ(PlaceBelowCursor(low, 10, 110, 66, dialog, screen), (ScreenPoint{10, 1024 - 26 - 1}));
}

} // namespace
} // namespace workbench

namespace workbench {
namespace {

TEST(StepFindTest, TheFieldTakesDigitsOnlyAndReadsLargeNumbersWhole)
{
    // The empty text is valid content for the field, though it reads as no step (-1) below.
    for (const std::string text : {"", "0", "0123", "65535", "70000"})
        EXPECT_TRUE(step_find::IsStepText(text)) << text;
    for (const std::string text : {"-1", "12a", " 5", "\xd6\xd0"})
        EXPECT_FALSE(step_find::IsStepText(text)) << text;
    // Values above 65535 are held at 65535. The twenty-digit text is beyond 64 bits, so the reader
    // must not let it wrap around.
    const std::vector<std::pair<std::string, int>> reads = {{"", -1},
                                                            {"0", 0},
                                                            {"42", 42},
                                                            {"65535", 65535},
                                                            {"65536", 65535},
                                                            {"70000", 65535},
                                                            {"99999999999999999999", 65535},
                                                            {"12a", -1}};
    for (const auto& [text, step] : reads)
        EXPECT_EQ(step_find::ReadStepText(text), step) << text;
}

TEST(StepFindTest, TheDialogOpensBelowTheCellOrAboveItsRow)
{
    const ScreenRect view{100, 50, 800, 600};
    const ScreenSize dialog{140, 26};
    const ScreenSize screen{1280, 1024};
    EXPECT_EQ(step_find::Place(view, 88, 67, 66, dialog, screen), (ScreenPoint{188, 117}));
    EXPECT_EQ(step_find::Place(view, -300, 67, 66, dialog, screen), (ScreenPoint{0, 117}));
    EXPECT_EQ(step_find::Place(view, 1200, 67, 66, dialog, screen), (ScreenPoint{1280 - 140, 117}));
    // Lifted, this dialog stands two pixels lower than the instruction dialog does: 549 instead of
    // 547 here, and 999 instead of 997 below.
    EXPECT_EQ(step_find::Place(view, 88, 590, 66, dialog, screen), (ScreenPoint{188, 640 - 26 + 1 - 66}));
    EXPECT_EQ(step_find::Place({0, 900, 800, 200}, 10, 110, 66, dialog, screen),
              (ScreenPoint{10, 1024 - 26 + 1}));
}

} // namespace
} // namespace workbench
