// The recipe dialog's view of a real project document: its recipe, the data
// registers of its controller type, comments and the library's place.

#include "tools/DocumentRecipeHost.h"

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// Checks the recipe dialog's host against the document it was built on, by asking both the same
// question and comparing the answers. The program folder has to be set before the project is
// created, and it is process state, so TearDown clears it again for later tests. GoogleTest skips
// the test body when the assertion in SetUp fails, but still runs TearDown.
class DocumentRecipeHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        ASSERT_EQ(rig.doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
    }
    void TearDown() override { platform::SetProgramFolder({}); }

    model::DocumentRig rig;
};

TEST_F(DocumentRecipeHostTest, AnswersFromTheProjectsControllerType)
{
    DocumentRecipeHost host(*rig.doc);
    const model::InsSys& sys = rig.doc->GetInsSys();
    const std::uint16_t kind = sys.GetOpKindType7();
    EXPECT_EQ(host.HighestRegister(), sys.GetOpKindMax(kind, 0));
    // Without this check the comparison above would also pass if both sides answered 0.
    EXPECT_GT(host.HighestRegister(), 0);
    EXPECT_EQ(host.DataRegisterName(), sys.GetOpKindElemText(kind));
    // Comparing addresses proves that the host hands out the document's own recipe, not an equal
    // copy.
    EXPECT_EQ(&host.ProjectRecipe(), &rig.doc->GetRecipe());
    EXPECT_EQ(host.LibraryPath(), std::string(LADIX_PROGRAM_DIR) + "/relate/PLC10.rcp");
}

TEST_F(DocumentRecipeHostTest, FieldNamesBecomeCommentsOfTheDataRegisters)
{
    DocumentRecipeHost host(*rig.doc);
    host.SetRegisterComment(100, "speed");
    EXPECT_EQ(rig.doc->GetCommentTable().GetComment(host.DataRegisterName(), 100), "speed");
    // The neighbouring register stays empty, so the comment went to exactly one address.
    EXPECT_EQ(rig.doc->GetCommentTable().GetComment(host.DataRegisterName(), 101), "");
}

} // namespace
} // namespace tools
