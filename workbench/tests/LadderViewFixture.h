#pragma once
// Programs for the ladder view tests: built from instruction texts over the
// small test database, rebuilt into ladder blocks, with a comment table and
// a document stand-in whose display flags a test sets.

#include "model/CommentTable.h"
#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/tests/LadderTestProgram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace workbench {

class LadderViewProgram {
public:
    explicit LadderViewProgram(const std::vector<std::string>& texts = {})
    {
        host.program = &program.Program();
        ladder.Reset(&host);
        comments.Reset(&program.Sys(), &program.Program());
        if (!texts.empty()) {
            program.Append(texts);
            Rebuild();
        }
    }

    void Rebuild()
    {
        model::LadderRebuild rebuild(program.Program());
        EXPECT_EQ(rebuild.BuildBlocks(ladder), model::BlocksResult::kBuilt);
    }
    // Shows or hides a comment display: 0 machine names, 1 names replace
    // device texts, 2 device comments, 3 output comments, 4 block comments.
    void Show(int flag, bool on)
    {
        host.flags[static_cast<std::size_t>(flag)] = on;
        comments.SetDisplayFlag(flag, on ? 1 : 0);
    }

    model::LadderTestProgram program;
    model::FakeLadderHost host;
    model::CLadderModel ladder;
    model::CCommentTable comments;
};

// Rows shown by block b as the ladder walks count them.
inline int ShownRows(const model::CLadderModel& ladder, std::uint16_t b)
{
    return ladder.GetBlock(b).rowCount;
}

} // namespace workbench
