// The print engine's reset, reached from the program's reset.

#include "tools/PrintEngine.h"

#include "model/InsSys.h"
#include "model/UserPro.h"

#include <gtest/gtest.h>

namespace tools {

namespace {

model::CLadixDoc* const kDocument = reinterpret_cast<model::CLadixDoc*>(0x1000);
model::CLadixDoc* ActiveDocument()
{
    return kDocument;
}

TEST(PrintEngineTest, ResetPutsEveryOptionBack)
{
    CPrintEngine engine(&ActiveDocument);
    engine.printKind = CPrintEngine::kPrintInsList;
    engine.firstBlock = 3;
    engine.lastLine = 9;
    engine.ladder.rangeMode = 1;
    engine.ladder.blockComments = 1;
    engine.ladder.machineNameMode = 1;
    engine.ladder.startStep = "10";
    engine.ladder.endStep = "20";
    engine.insList.rangeMode = 1;
    engine.insList.deviceComments = 1;
    engine.insList.startStep = "5";
    engine.insList.endStep = "6";

    engine.Reset();
    EXPECT_EQ(engine.document, kDocument);
    EXPECT_EQ(engine.printKind, CPrintEngine::kPrintLadder);
    EXPECT_EQ(engine.firstBlock, 0);
    EXPECT_EQ(engine.lastLine, 0);
    EXPECT_EQ(engine.ladder.rangeMode, 0);
    EXPECT_EQ(engine.ladder.blockComments, 0);
    EXPECT_EQ(engine.ladder.machineNameMode, 0);
    EXPECT_TRUE(engine.ladder.startStep.empty());
    EXPECT_TRUE(engine.ladder.endStep.empty());
    EXPECT_EQ(engine.insList.rangeMode, 0);
    EXPECT_EQ(engine.insList.deviceComments, 0);
    EXPECT_TRUE(engine.insList.startStep.empty());
    EXPECT_TRUE(engine.insList.endStep.empty());
}

TEST(PrintEngineTest, WithoutAnActiveDocumentTheDocumentIsNone)
{
    CPrintEngine engine;
    engine.Reset();
    EXPECT_EQ(engine.document, nullptr);
}

TEST(PrintEngineTest, ProgramResetResetsThePrintEngineOfItsDocument)
{
    struct Document : model::UserProHost {
        model::PrintEngineLink* GetPrintEngine() override { return &engine; }
        CPrintEngine engine{&ActiveDocument};
    } document;
    document.engine.printKind = CPrintEngine::kPrintInsList;
    document.engine.ladder.deviceComments = 1;

    model::InsSys sys;
    model::CUserPro program(sys);
    program.Reset(&document);
    EXPECT_EQ(document.engine.printKind, CPrintEngine::kPrintLadder);
    EXPECT_EQ(document.engine.ladder.deviceComments, 0);
    EXPECT_EQ(document.engine.document, kDocument);
}

} // namespace

} // namespace tools
