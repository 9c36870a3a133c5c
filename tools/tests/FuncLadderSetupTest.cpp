// Adding a generated block to the project: where the lines go, the main
// program's end line, the capacity, the confirmation, the comments, and the
// settings file saved and loaded through the sheet.

#include "tools/FuncLadderSetup.h"
#include "tools/ToolTexts.h"
#include "tools/tests/FuncLadderFakes.h"

#include "testsupport/SaveTargets.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tools {

namespace {

// Tests how a block generated by a plug-in gets into the project through the setup sheet, with a
// fake link supplying settings and lines and a recording window noting calls, questions and
// messages. A sheet fills its page from the link's record when it is built, so tests prepare
// link.record first, then edit the page's entries and call Add, SaveConfig or LoadConfig.
// Afterwards they compare the program's lines, the comments, the messages and the link's bytes.
// Refused adds and loads are checked for an untouched program or untouched settings as well as for
// the result. The placing and confirmation functions of GeneratedLadder are also called directly.
LadderSettingsRecord ExecOnly(std::uint16_t step)
{
    LadderSettingsRecord r;
    r.selection = LadderSelection::kExecution;
    r.insertStep = step;
    r.execTrigger = "M1";
    return r;
}

// Gives each test an empty project and a link that would generate LD M1 / OUT Y0 for execution
// only. The tail list is left alone here, so tests that need subroutine lines set both
// link.tailResult and link.tailLines.
class FuncLadderSetupTest : public ::testing::Test {
protected:
    // ui is built from a pointer into project, and members are built in the order of declaration,
    // so project has to stay in front of ui.
    ProjectRig project;
    FakeLadderBlockLink link;
    RecordingSetupUi ui{&project.rig.ui.ladder};

    void SetUp() override
    {
        ui.doc = &project.Doc();
        link.record = ExecOnly(0);
        link.mainLines = {Line("LD M1"), Line("OUT Y0")};
    }
    std::unique_ptr<FuncLadderSetup> Sheet()
    {
        // The sheet works on the fixture's own link and ui. Changes to the lines or answers made
        // after this call still reach it, but a new link.record needs a new sheet.
        return std::make_unique<FuncLadderSetup>(project.Doc(), link, ui, "Timer", "Timer.dll");
    }
    FuncLadderSetup::AddResult AddAt(std::uint16_t step)
    {
        auto sheet = Sheet();
        // The step is entered as text, as a user would type it, so Add has to turn it into a
        // number and hand it on in the record.
        sheet->Page().GetEntries().insertStep = std::to_string(step);
        return sheet->Add();
    }
};

// Program of blocks: steps 0 (LD X0 / OUT Y1), 4 (LD X2 / AND X3 / OUT Y2).
const std::vector<std::string> kTwoBlocks = {"LD X0", "OUT Y1", "LD X2", "AND X3", "OUT Y2"};

// A block must not be split, so a step inside one is moved back to the block's first line. A step
// at or past the main program's end is held at the end line, which keeps main lines out of the
// subroutines.
TEST_F(FuncLadderSetupTest, MainLinesGoInFrontOfTheBlockHoldingTheStep)
{
    struct Case {
        const char* name;
        std::vector<std::string> program;
        std::uint16_t step;
        std::uint16_t index;
    };
    // In kTwoBlocks each line takes 2 steps, so the second block covers steps 4 to 9. Step 7 lies
    // in AND X3, and the lines go to index 2, in front of LD X2. Step 9000 gives index 5, behind
    // the five typed lines and in front of END.
    const Case cases[] = {
        {"empty program", {}, 0, 0},
        {"at the first block", kTwoBlocks, 0, 0},
        {"inside the second block", kTwoBlocks, 7, 2},
        {"at the second block's start", kTwoBlocks, 4, 2},
        {"inside the first block's output", kTwoBlocks, 3, 0},
        {"at the used steps: in front of END", kTwoBlocks, 10, 5},
        {"past the used steps", kTwoBlocks, 9000, 5},
        {"at the main-program end line", {"LD X0", "OUT Y1", "FEND", "LD X2", "OUT Y2"}, 5, 2},
        {"past the main-program end line", {"LD X0", "OUT Y1", "FEND", "LD X2", "OUT Y2"}, 9, 2},
        {"before the main-program end line", {"LD X0", "OUT Y1", "FEND", "LD X2", "OUT Y2"}, 2, 0},
    };
    for (const Case& c : cases) {
        // A fresh project for each case keeps the lines typed for one case from adding to the
        // next.
        ProjectRig p;
        if (!c.program.empty())
            p.Type(c.program);
        const model::CUserPro& program = p.Doc().GetProgram();
        const MainEndLine end = GeneratedLadder::FindMainEndLine(p.Doc().GetInsSys(), program);
        EXPECT_EQ(GeneratedLadder::MainInsertIndex(program, end, c.step), c.index) << c.name;
    }
}

// Follows one successful add through all its effects: the lines, the modified mark, the record
// given to the plug-in, the cursor, the closing of the sheet and the question asked.
TEST_F(FuncLadderSetupTest, AnAddPutsTheLinesInWholeAndMarksTheProject)
{
    project.Type(kTwoBlocks);
    EXPECT_EQ(AddAt(7), FuncLadderSetup::AddResult::kAdded);
    // Step 7 was asked for, but the new lines stand at index 2, in front of the block that holds
    // it. The expected texts are in the program's own spelling, with padded device numbers and a
    // trailing blank.
    EXPECT_EQ(project.Texts(), (std::vector<std::string>{"LD X000 ", "OUT Y001 ", "LD M1 ", "OUT Y000 ",
                                                         "LD X002 ", "AND X003 ", "OUT Y002 ", "END "}));
    EXPECT_TRUE(project.Doc().GetCommandStates().IsModified());
    EXPECT_EQ(link.given.insertStep, 7); // the record went to the plug-in before generating
    // The ladder view shows the first new line, and the sheet closes.
    EXPECT_TRUE(project.rig.Logged("SetCursorToIns 2"));
    EXPECT_EQ(ui.calls.back(), "close");
    // One question is asked, and it names step 4, where the lines really go, not the 7 that was
    // typed. The line break in the searched text keeps a number such as 40 from matching.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find(std::string(texts::kConfirmStep) + "4\n"), std::string::npos);
}

// One add fills two places: main lines by the step, subroutine lines directly behind FEND and in
// front of the subroutine code already there. Since the program has a FEND, no second one is made.
TEST_F(FuncLadderSetupTest, SubroutineLinesGoBehindTheMainEndLine)
{
    project.Type({"LD X0", "OUT Y1", "FEND", "LD X2", "OUT Y2"});
    link.tailResult = LineListResult::kRead;
    link.tailLines = {Line("LD M0"), Line("OUT M5")};
    EXPECT_EQ(AddAt(0), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(project.Texts(),
              (std::vector<std::string>{"LD M1 ", "OUT Y000 ", "LD X000 ", "OUT Y001 ", "FEND ", "LD M0 ",
                                        "OUT M5 ", "LD X002 ", "OUT Y002 ", "END "}));
}

// Without an end line of its own the program gets a FEND behind the main lines. What decides this
// is the kRead result, not the number of lines in the list.
TEST_F(FuncLadderSetupTest, AProgramWithoutMainEndGetsOneInFrontOfTheSubroutineLines)
{
    project.Type(kTwoBlocks);
    link.tailResult = LineListResult::kRead; // even an empty list brings the end line
    link.tailLines = {};
    EXPECT_EQ(AddAt(9000), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(project.Texts(),
              (std::vector<std::string>{"LD X000 ", "OUT Y001 ", "LD X002 ", "AND X003 ", "OUT Y002 ",
                                        "LD M1 ", "OUT Y000 ", "FEND ", "END "}));
    // LD M1 (2), OUT Y0 (2) and FEND (1) are counted.
    EXPECT_NE(ui.questions.at(0).find(std::string(texts::kConfirmSteps) + "5\n"), std::string::npos);
}

// Guards against an end line remembered from the time the sheet was opened. The program grows a
// FEND while the sheet is open, and Add must find it.
TEST_F(FuncLadderSetupTest, TheEndLineIsLookedUpAgainWhenAdding)
{
    project.Type(kTwoBlocks);
    auto sheet = Sheet(); // the page starts without an end line
    project.Type({"FEND", "LD X5", "OUT Y5"});
    link.tailResult = LineListResult::kRead;
    link.tailLines = {Line("LD M0")};
    sheet->Page().GetEntries().insertStep = "9000";
    EXPECT_EQ(sheet->Add(), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(project.Texts(), (std::vector<std::string>{"LD X000 ", "OUT Y001 ", "LD X002 ", "AND X003 ",
                                                         "OUT Y002 ", "LD M1 ", "OUT Y000 ", "FEND ",
                                                         "LD M0 ", "LD X005 ", "OUT Y005 ", "END "}));
}

// Checks the limit from both sides: 1997 + 5 = 2002 is refused at a capacity of 2000, and 1995 + 5
// = 2000 is accepted.
TEST_F(FuncLadderSetupTest, TheCapacityMayBeFilledButNotExceeded)
{
    ASSERT_TRUE(project.Doc().GetProgram().SetCapacity(2000));
    // 1 + 2 * n steps used; the generated LD M1 / OUT Y0 / NOP take 5.
    link.mainLines.push_back(Line("NOP"));
    std::vector<std::string> texts;
    for (int i = 0; i < 998; ++i)
        texts.push_back(i % 2 == 0 ? "LD X0" : "OUT Y0");
    // 998 lines of 2 steps each make 1996, and the constant 1 brings the used steps to 1997, which
    // is 3 short of the capacity.
    project.Type(texts);
    ASSERT_EQ(project.Doc().GetProgram().GetUsedSteps(), 1997);
    EXPECT_EQ(AddAt(9000), FuncLadderSetup::AddResult::kTooManySteps);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string("Ladix: ") + texts::kTooManySteps});
    EXPECT_EQ(project.Doc().GetProgram().GetUsedSteps(), 1997);

    // Removing one line of 2 steps leaves room for exactly the 5 generated ones.
    ASSERT_TRUE(project.Doc().GetProgram().DeleteLines(0, 1, true)); // 1995 used
    EXPECT_EQ(AddAt(9000), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(project.Doc().GetProgram().GetUsedSteps(), 2000);
}

// An add is all or nothing. Each case fails at a different point, and the program must come out
// with the same texts as before, even where earlier lines of the list were good.
TEST_F(FuncLadderSetupTest, NothingIsInsertedWhenALineFailsOrTheTableIsFull)
{
    project.Type(kTwoBlocks);
    const std::vector<std::string> before = project.Texts();
    struct Case {
        const char* name;
        std::vector<GeneratedLine> main;
        LineListResult mainResult;
        std::vector<GeneratedLine> tail;
    };
    // In the first case LD M1 parses before OUT QQ1 fails, and in the second the whole main list
    // is good and only the subroutine line is bad. In the last case each NOP is valid and the
    // number of lines alone is too large. That one reports kGenerateFailed, not kTooManySteps.
    const Case cases[] = {
        {"a main line does not parse", {Line("LD M1"), Line("OUT QQ1")}, LineListResult::kRead, {}},
        {"a subroutine line does not parse", {Line("LD M1")}, LineListResult::kRead, {Line("MOV K1")}},
        {"a list longer than a program", {}, LineListResult::kTooLong, {}},
        {"more lines than the table holds",
         std::vector<GeneratedLine>(15995, Line("NOP")),
         LineListResult::kRead,
         {}},
    };
    for (const Case& c : cases) {
        link.mainLines = c.main;
        link.mainResult = c.mainResult;
        link.tailLines = c.tail;
        // The fake reports a tail only where the case has one, so the other cases do not ask for a
        // FEND as well.
        link.tailResult = c.tail.empty() ? LineListResult::kNone : LineListResult::kRead;
        ui.messages.clear();
        EXPECT_EQ(AddAt(0), FuncLadderSetup::AddResult::kGenerateFailed) << c.name;
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string("Ladix: ") + texts::kGenerateFailed})
            << c.name;
        EXPECT_EQ(project.Texts(), before) << c.name;
    }
}

// Goes through three gates of Add, resetting each condition before the next so that a result can
// come from one cause only.
TEST_F(FuncLadderSetupTest, TheAddStopsBeforeChangingAnything)
{
    project.Type(kTwoBlocks);
    const std::vector<std::string> before = project.Texts();
    // Cleared after typing, so the check at the end shows that none of the three stopped adds set
    // the mark.
    project.Doc().GetCommandStates().SetModified(false);
    // Simulation running.
    project.Doc().SetSimulationRunning(true);
    EXPECT_EQ(AddAt(0), FuncLadderSetup::AddResult::kSimulationRunning);
    EXPECT_EQ(ui.messages.back(), std::string("Ladix: ") + texts::kSimulationRunning);
    project.Doc().SetSimulationRunning(false);
    // Unconverted edits kept: silent.
    ui.convertedAfterGate = false;
    // The count is taken after the simulation message. It must not grow, because an add stopped by
    // unconverted edits says nothing of its own.
    const std::size_t messages = ui.messages.size();
    EXPECT_EQ(AddAt(0), FuncLadderSetup::AddResult::kNotConverted);
    EXPECT_EQ(ui.messages.size(), messages);
    ui.convertedAfterGate = true;
    // The user answers No.
    ui.answer = false;
    EXPECT_EQ(AddAt(0), FuncLadderSetup::AddResult::kDeclined);
    EXPECT_EQ(project.Texts(), before);
    EXPECT_FALSE(project.Doc().GetCommandStates().IsModified());
}

// Compares the whole confirmation text for the three selections: 0 names the execution part, 1 the
// configuration part and 2 both, configuration first. Word and index devices appear in all three,
// and the bit device, left at its default, in none.
TEST_F(FuncLadderSetupTest, TheConfirmationNamesWhatIsGenerated)
{
    LadderSettingsRecord r;
    r.configTrigger = "M10";
    r.configContact = ContactKind::kRising;
    r.subroutineCall = 1;
    r.subroutineNumber = 5;
    r.execTrigger = "X1";
    r.execContact = ContactKind::kFalling;
    r.word = {1, 4, "D100"};
    r.index = {1, 2, "V0"};
    // The facts hold a pointer to r, so later changes to r show in the next text without building
    // them again. Here 12 is the step, 9 the number of steps, and "P" is joined with subroutine
    // number 5 to give P5.
    GeneratedLadder::Confirmation facts{"Timer", 12, &r, "P", 9, true};
    const std::string tail = std::string(texts::kConfirmSteps) + "9\n" + texts::kConfirmComments +
                             texts::kYes + "\n" + std::string(77, '-') + "\n" + texts::kConfirmQuestion;
    const std::string head =
        std::string(texts::kConfirmHead) + "Timer" + texts::kConfirmHeadEnd + texts::kConfirmStep + "12\n";
    const std::string config = std::string(texts::kConfirmConfig) + "M10" + texts::kConfirmCondition +
                               texts::kRisingEdge + texts::kConfirmCallHead + "P5" + texts::kConfirmCallEnd +
                               "\n";
    const std::string exec =
        std::string(texts::kConfirmExec) + "X1" + texts::kConfirmCondition + texts::kFallingEdge + "\n";
    const std::string devices = std::string(texts::kConfirmWord) + "D100" + texts::kConfirmCount + "4" +
                                texts::kConfirmPoints + "\n" + texts::kConfirmIndex + "V0" +
                                texts::kConfirmCount + "2" + texts::kConfirmPoints + "\n";
    struct Case {
        std::uint8_t selection;
        std::string expected;
    };
    for (const Case& c : {Case{0, head + exec + devices + tail}, Case{1, head + config + devices + tail},
                          Case{2, head + config + exec + devices + tail}}) {
        r.selection = c.selection;
        EXPECT_EQ(GeneratedLadder::ConfirmationText(facts), c.expected) << int(c.selection);
    }
    r.selection = 1;
    r.subroutineCall = 0;
    // An unknown contact kind leaves its word out, so the condition label is followed directly by
    // the line break.
    r.configContact = 9; // no word for an unknown kind
    facts.comments = false;
    const std::string text = GeneratedLadder::ConfirmationText(facts);
    EXPECT_NE(text.find(std::string(texts::kConfirmCondition) + "\n"), std::string::npos);
    EXPECT_NE(text.find(std::string(texts::kConfirmComments) + texts::kNo), std::string::npos);
}

// A refused device comment is skipped without failing the add, and the ones behind it are still
// stored.
TEST_F(FuncLadderSetupTest, GeneratedCommentsAreStoredAndRefusedDevicesSkipped)
{
    project.Type(kTwoBlocks);
    // The number behind each comment says where it goes: 1 to the block comment, 2 to the output
    // comment. For 7 the line is inserted and its comment dropped.
    link.mainLines = {Line("LD M1", "start", 1), Line("OUT Y0", "lamp", 2), Line("OUT Y3", "none", 7)};
    model::CCommentTable& table = project.Doc().GetCommentTable();
    // An old comment on D7 has to exist first, otherwise the empty one from the plug-in would have
    // nothing to remove.
    table.SetComment({"D", 7, 2}, "old");
    link.comments = {{"T0", "timer"},  {"K100", "constant"}, {"V0", "index"},
                     {"D100", "word"}, {"D7", ""},           {"Q9", "unknown"}};
    EXPECT_EQ(AddAt(0), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(table.GetComment("T", 0), "timer");
    EXPECT_EQ(table.GetComment("D", 100), "word");
    EXPECT_EQ(table.GetComment("D", 7), ""); // an empty comment removes the old one
    EXPECT_EQ(table.GetComment("V", 0), "");
    // Of the six comments sent, T0 and D100 remain. K100, V0 and Q9 are refused, and D7 ends up
    // without one.
    EXPECT_EQ(table.GetCommentCount(), 2u);
    const model::CUserPro& program = project.Doc().GetProgram();
    EXPECT_EQ(program.GetLine(0)->BlockComment(), "start");
    EXPECT_EQ(program.GetLine(1)->OutputComment(), "lamp");
    EXPECT_EQ(program.GetLine(2)->OutputComment(), "");
    EXPECT_EQ(program.GetLine(2)->BlockComment(), "");
}

// Switching comments off suppresses both kinds, those on the lines and those for devices, while
// the lines themselves are still added.
TEST_F(FuncLadderSetupTest, WithoutCommentsNeitherLinesNorDevicesGetThem)
{
    link.mainLines = {Line("LD M1", "start", 1), Line("OUT Y0", "lamp", 2)};
    link.comments = {{"T0", "timer"}};
    auto sheet = Sheet();
    sheet->SetMakesComments(false);
    EXPECT_EQ(sheet->Add(), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(project.Doc().GetCommentTable().GetCommentCount(), 0u);
    EXPECT_EQ(project.Doc().GetProgram().GetLine(0)->BlockComment(), "");
}

// The settings of the ladder page are checked before the plug-in is asked about its own, and a
// failure brings forward the page where it can be corrected.
TEST_F(FuncLadderSetupTest, AFailedCheckBringsItsPageForward)
{
    // Q1 is no usable trigger device, so the check ends on the ladder page with the focus on the
    // faulty entry, although the function page was in front.
    link.record.execTrigger = "Q1";
    auto sheet = Sheet();
    ui.active = FuncLadderSetupUi::Page::kFunction;
    EXPECT_FALSE(sheet->CheckSettings());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"activate ladder", "focus 4"}));

    link.record.execTrigger = "M1";
    link.checkInfo = {"first", "second"};
    auto valid = Sheet();
    ui.calls.clear();
    ui.messages.clear();
    EXPECT_FALSE(valid->CheckSettings());
    // The plug-in is asked once, its page is brought forward, and it is asked again. The user
    // still gets one message, with the first text.
    EXPECT_EQ(ui.calls, std::vector<std::string>{"activate function"});
    EXPECT_EQ(link.checkCalls, 2); // asked again with its window there
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Ladix: first"});
}

// A round trip through a real file. The sheet's record, the text on its page and the plug-in's
// parameter bytes all have to follow the load.
TEST_F(FuncLadderSetupTest, SettingsSavedAreLoadedBackIntoTheSheetAndThePlugin)
{
    testsupport::TempFolder folder;
    link.record = ExecOnly(12);
    link.parameters = {4, 5, 6, 7};
    auto sheet = Sheet();
    ASSERT_TRUE(sheet->SaveConfig(folder.File("timer")));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"timer.DAT"});

    // Step and parameters are changed before the second sheet is built, so the values checked
    // below can only come from the file.
    link.record = ExecOnly(99);
    link.parameters = {};
    auto other = Sheet();
    ASSERT_TRUE(other->LoadConfig(folder.File("timer.DAT")));
    EXPECT_EQ(other->Record().insertStep, 12);
    EXPECT_EQ(other->Page().GetEntries().insertStep, "12");
    EXPECT_EQ(link.parameters, (std::vector<std::uint8_t>{4, 5, 6, 7}));
}

// A load must not take over part of a file. After each refusal the record still has step 40 and
// the plug-in its single parameter byte.
TEST_F(FuncLadderSetupTest, RefusedLoadsLeaveTheSettingsUnchanged)
{
    testsupport::TempFolder folder;
    link.record = ExecOnly(12);
    ASSERT_TRUE(Sheet()->SaveConfig(folder.File("timer.dat")));
    const std::string saved = folder.Read("timer.dat");
    // The content here is good and only the extension is wrong. cut.DAT ends after 303 bytes, one
    // short of the complete parameter size, and short.DAT lacks its last byte.
    folder.Write("copy.txt", saved);
    folder.Write("cut.DAT", saved.substr(0, 303));
    folder.Write("short.DAT", saved.substr(0, saved.size() - 1));
    FuncLadderSetup counter(project.Doc(), link, ui, "Counter", "Counter.dll");

    link.record = ExecOnly(40);
    link.parameters = {1};
    auto sheet = Sheet();
    for (const char* name : {"copy.txt", "cut.DAT", "short.DAT", "missing.DAT"}) {
        ui.messages.clear();
        EXPECT_FALSE(sheet->LoadConfig(folder.File(name))) << name;
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string("Ladix: ") + texts::kInvalidFile})
            << name;
        EXPECT_EQ(sheet->Record().insertStep, 40) << name;
        EXPECT_EQ(link.parameters, std::vector<std::uint8_t>{1}) << name;
    }
    // The same file loads for Timer.dll but not here, because the library name stored in it has to
    // match the sheet's.
    EXPECT_FALSE(counter.LoadConfig(folder.File("timer.dat"))); // another block's file
}

// A save that cannot be completed has to leave the earlier file as it was, byte for byte, and tell
// the user.
TEST_F(FuncLadderSetupTest, AFailedSaveKeepsTheOldFile)
{
    // Folder permissions do not hold root back, so the save would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    testsupport::TempFolder folder;
    link.record = ExecOnly(12);
    ASSERT_TRUE(Sheet()->SaveConfig(folder.File("timer.DAT")));
    const std::string old = folder.Read("timer.DAT");
    // Mode 0555 keeps new names from being created in the folder. It is set back right after the
    // save, since removing the folder's entries needs write permission too.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    link.record = ExecOnly(50);
    EXPECT_FALSE(Sheet()->SaveConfig(folder.File("timer.DAT")));
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{std::string(texts::kPromptCaption) + ": " + texts::kSaveFailed});
    EXPECT_EQ(folder.Read("timer.DAT"), old);
}

// The settings file is written where its name leads, or the save is refused
// with its message and nothing changes: a read-only file, a link, a second
// name, a device, a pipe, a folder.
TEST_F(FuncLadderSetupTest, SaveWritesWhereTheNameLeadsOrTellsTheFailure)
{
    link.record = ExecOnly(12);
    // Turns a save into one of three outcomes. The return value and the messages must agree:
    // success without a message, or failure with exactly the one save message. A silent failure or
    // a success with a message counts as kWrong.
    const testsupport::SaveUnderTest save{
        {"timer.DAT"}, [&](const std::string& into) {
            ui.messages.clear();
            const bool saved = Sheet()->SaveConfig(into + "/timer.DAT");
            if (saved && ui.messages.empty())
                return testsupport::SaveOutcome::kSaved;
            if (!saved && ui.messages == std::vector<std::string>{std::string(texts::kPromptCaption) + ": " +
                                                                  texts::kSaveFailed})
                return testsupport::SaveOutcome::kFailureTold;
            return testsupport::SaveOutcome::kWrong;
        }};
    // Kinds of target that could not be tried are returned by name, and the test then shows as
    // skipped with that list instead of passing as if all had run.
    const std::vector<std::string> notRun = testsupport::CheckSaveOntoEveryKindOfTarget(save);
    if (!notRun.empty())
        GTEST_SKIP() << testsupport::CasesNotRun(notRun);
}

} // namespace

} // namespace tools
