// The road a project takes through the model when it is saved and opened
// again: typed instruction texts become lines, the lines become the project
// image, a fresh program decodes the image, the ladder is rebuilt from the
// decoded list and the device comments come back from their side file. Each
// piece has its own tests; this one shows that they agree with each other
// over the shipped database.

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderModelHost.h"
#include "model/LadderRebuild.h"
#include "model/RungBlock.h"
#include "model/UserPro.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::TempFolder;

namespace model {

namespace {

const std::vector<std::string> kProgram = {
    "LD X0",  "OR Y0",      "ANI X1",      "OUT Y0", // self-holding rung
    "LD M10", "OUT T0 K50",                          // timer coil with its set value
    "LD T0",  "MPS",        "AND X2",      "OUT Y1",       "MPP",
    "OUT Y2", "LD SM0",     "MOV K100 D0", "DMOV K-5 D10", // application instructions (a record keeps no constant notation)
    "END",
};

struct ProgramHost : LadderModelHost {
    const CUserPro* program = nullptr;
    const CUserPro* GetUserPro() const override { return program; }
};

class ProjectFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        ASSERT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    }

    void Type(CUserPro& program, const std::vector<std::string>& texts)
    {
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<InsLine>();
            const std::uint8_t result = sys.ParseInsLine(text, *line, true);
            ASSERT_TRUE(result == 0 || result == 4) << text << " gives " << int(result);
            lines.push_back(std::move(line));
        }
        ASSERT_TRUE(program.InsertLines(0, std::move(lines), false));
    }

    static std::vector<std::string> Texts(const CUserPro& program)
    {
        std::vector<std::string> out;
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            out.push_back(program.Sys().BuildLineText(*program.GetLine(i)));
        return out;
    }

    InsSys sys;
};

TEST_F(ProjectFlowTest, ImageDecodesToTheSameProgramAndLadder)
{
    CUserPro typed(sys);
    ASSERT_TRUE(typed.SetCapacity(2000));
    Type(typed, kProgram);

    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0);
    ASSERT_TRUE(typed.EncodeProgram(image));

    CUserPro opened(sys);
    ASSERT_EQ(opened.DecodeProgram(image), DecodeResult::kDecoded);
    EXPECT_EQ(Texts(opened), Texts(typed));
    EXPECT_EQ(opened.GetUsedSteps(), typed.GetUsedSteps());
    EXPECT_EQ(opened.GetCapacity(), 2000);
    for (std::uint16_t i = 0; i < typed.GetLineCount(); ++i)
        EXPECT_EQ(opened.GetLineStep(i), typed.GetLineStep(i)) << "line " << i;

    // Encoding the decoded program gives the same image again.
    std::vector<std::uint8_t> again(CUserPro::kImageSize, 0);
    ASSERT_TRUE(opened.EncodeProgram(again));
    EXPECT_EQ(again, image);

    ProgramHost host;
    host.program = &opened;
    CLadderModel ladder;
    ladder.Reset(&host);
    LadderRebuild rebuild(opened);
    ASSERT_EQ(rebuild.BuildBlocks(ladder), BlocksResult::kBuilt);
    // Four rungs and END, each drawable.
    ASSERT_EQ(ladder.GetBlockCount(), 5);
    const std::uint16_t firstLines[] = {0, 4, 6, 12, 15};
    for (std::uint16_t b = 0; b < ladder.GetBlockCount(); ++b) {
        const RungBlock& block = std::as_const(ladder).GetBlock(b);
        EXPECT_EQ(block.state, ladder::BlockState::kNormal) << "block " << b;
        EXPECT_EQ(block.firstLine, firstLines[b]) << "block " << b;
        EXPECT_EQ(opened.GetBlockMark(firstLines[b]), 1u) << "block " << b;
    }
    // The self-holding rung has its parallel contact on a second row, and the
    // stack rung one row per output.
    EXPECT_EQ(std::as_const(ladder).GetBlock(0).rowCount, 2);
    EXPECT_EQ(std::as_const(ladder).GetBlock(2).rowCount, 2);
}

TEST_F(ProjectFlowTest, CommentsComeBackWithTheOpenedProgram)
{
    CUserPro typed(sys);
    Type(typed, kProgram);
    CCommentTable comments;
    comments.Reset(&sys, &typed);
    // "启动按钮" (start button) and "运行指示" (run lamp), GBK.
    const std::string start = "\xC6\xF4\xB6\xAF\xB0\xB4\xC5\xA5";
    const std::string lamp = "\xD4\xCB\xD0\xD0\xD6\xB8\xCA\xBE";
    ASSERT_EQ(comments.SetComment({"X", 0, 0}, start), 1);
    ASSERT_EQ(comments.SetComment({"Y", 0, 0}, lamp), 1);
    ASSERT_EQ(comments.SetComment({"D", 10, 0}, "speed"), 1);

    TempFolder folder;
    const std::string path = folder.File("project.cmt");
    ASSERT_TRUE(comments.WriteFile(path));

    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0);
    ASSERT_TRUE(typed.EncodeProgram(image));
    CUserPro opened(sys);
    ASSERT_EQ(opened.DecodeProgram(image), DecodeResult::kDecoded);
    CCommentTable reread;
    reread.Reset(&sys, &opened);
    ASSERT_EQ(reread.ReadFile(path), CCommentTable::kReadOk);
    EXPECT_EQ(reread.GetComment("X", 0), start);
    EXPECT_EQ(reread.GetComment("Y", 0), lamp);
    EXPECT_EQ(reread.GetComment("D", 10), "speed");
    EXPECT_EQ(reread.GetComment("D", 11), "");
}

} // namespace

} // namespace model
