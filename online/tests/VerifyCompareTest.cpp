// The verify's comparison of read-back program records with the project's
// instruction list: a constant written another way is no difference, a
// changed operand or an unknown code is, and each is listed at its step.

#include "online/VerifyCompare.h"

#include "model/InsSys.h"
#include "model/ProgramImageLayout.h"
#include "model/UserPro.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace online {
namespace {

namespace image = model::image;

class VerifyCompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        ASSERT_EQ(sys.Load(1, 10), model::inssys::LoadResult::kLoaded);
    }
    // A program of these instruction texts (END is added).
    std::unique_ptr<model::CUserPro> Program(const std::vector<std::string>& texts)
    {
        auto pro = std::make_unique<model::CUserPro>(sys);
        EXPECT_TRUE(pro->SetCapacity(2000));
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            EXPECT_EQ(sys.ParseInsLine(text, *line, true), model::inssys::LineResult::kParsed) << text;
            lines.push_back(std::move(line));
        }
        auto end = std::make_unique<model::InsLine>();
        EXPECT_EQ(sys.ParseInsLine("END", *end, true), model::inssys::LineResult::kEnd);
        lines.push_back(std::move(end));
        EXPECT_TRUE(pro->InsertLines(0, std::move(lines), false));
        return pro;
    }
    // The records the controller would give back for a program.
    std::vector<std::uint8_t> Records(const model::CUserPro& pro)
    {
        std::vector<std::uint8_t> encoded(model::CUserPro::kImageSize, 0xFF);
        EXPECT_TRUE(pro.EncodeProgram(encoded));
        return std::vector<std::uint8_t>(encoded.begin() + image::kHeaderSize,
                                         encoded.begin() + image::kHeaderSize + 2000 * image::kRecordSize);
    }

    model::InsSys sys;
};

TEST_F(VerifyCompareTest, AConstantWrittenAnotherWayIsNoDifference)
{
    const auto project = Program({"LD X0", "MOV H0A D0"});
    const auto controller = Program({"LD X0", "MOV K10 D0"});
    ASSERT_NE(sys.BuildLineText(*project->GetLine(1)), sys.BuildLineText(*controller->GetLine(1)));
    const VerifyCompare compare(*project, 0, Records(*controller), 0, 2000);
    EXPECT_FALSE(compare.Differs());
    EXPECT_TRUE(compare.Mismatches().empty());
}

TEST_F(VerifyCompareTest, ChangedOperandsAndUnknownCodesAreListedAtTheirSteps)
{
    const auto project = Program({"LD X0", "MOV K10 D0", "OUT Y0"});
    const auto controller = Program({"LD X0", "MOV K11 D0", "OUT Y0"});
    auto records = Records(*controller);
    const VerifyCompare changed(*project, 0, records, 0, 2000);
    ASSERT_TRUE(changed.Differs());
    ASSERT_EQ(changed.Mismatches().size(), 1u);
    const VerifyMismatch& m = changed.Mismatches().front();
    EXPECT_EQ(m.line, 1);
    EXPECT_EQ(m.step, project->GetLineStep(1));
    EXPECT_EQ(m.pcText, sys.BuildLineText(*project->GetLine(1)));
    EXPECT_EQ(m.plcText, sys.BuildLineText(*controller->GetLine(1)));

    // A code no instruction has reads as the empty instruction.
    image::WriteCode(std::span<std::uint8_t>(records).first(image::kRecordSize), 0xFFFE);
    const VerifyCompare unknown(*project, 0, records, 0, 2000);
    ASSERT_TRUE(unknown.Differs());
    ASSERT_FALSE(unknown.Mismatches().empty());
    EXPECT_EQ(unknown.Mismatches().front().step, 0);
    model::InsLine nop;
    nop.classCode = model::inssys::InsClass::kNop;
    nop.insIndex = sys.FindInsByClass(model::inssys::InsClass::kNop);
    EXPECT_EQ(unknown.Mismatches().front().plcText, sys.BuildLineText(nop));
}

} // namespace
} // namespace online
