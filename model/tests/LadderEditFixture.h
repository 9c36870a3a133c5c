#pragma once
// Test support for the ladder edit tests: a block store over the test
// database whose document hands out a real undo buffer, with its blocks made
// from text pictures, and the undo document that restores into the store.

#include "model/LadderModel.h"
#include "model/UndoBuffer.h"
#include "model/tests/LadderPictureBlock.h"
#include "model/tests/LadderTestProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model {

// The document as the store sees it while editing: the fake's answers plus
// an undo buffer.
class EditingLadderHost : public FakeLadderHost {
public:
    CUndoBuffer* undo = nullptr;
    CUndoBuffer* GetUndoBuffer() override { return undo; }
};

// The document as the undo buffer sees it.
class LadderUndoHost : public UndoHost {
public:
    LadderUndoHost(CUserPro& program, CLadderModel& model) : program_(program), model_(model) {}
    CUserPro& GetUserPro() override { return program_; }
    CLadderModel& GetLadderModel() override { return model_; }

private:
    CUserPro& program_;
    CLadderModel& model_;
};

using LadderPictureRows = std::vector<std::string>;

class LadderEditFixture : public ::testing::Test {
protected:
    LadderEditFixture()
    {
        host_.program = &program_.Program();
        host_.editable = &program_.Program();
        host_.undo = &undo_;
        undo_.Init(&undoHost_);
        model_.Reset(&host_);
    }

    void SetUp() override { ASSERT_TRUE(program_.Loaded()); }

    const InsSys& Sys() const { return program_.Sys(); }

    // Ladder blocks made from the pictures, in order; block b starts at
    // step 10 * b.
    void SetBlocks(const std::vector<LadderPictureRows>& blocks)
    {
        model_.SetBlockCount(static_cast<std::uint16_t>(blocks.size()));
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            RungBlock& block = model_.GetBlock(static_cast<std::uint16_t>(b));
            FillLadderBlock(Sys(), block, blocks[b]);
            block.startStep = static_cast<std::uint16_t>(10 * b);
            block.firstLine = static_cast<std::uint16_t>(2 * b);
            block.lastLine = static_cast<std::uint16_t>(2 * b + 1);
        }
    }

    LadderPictureRows Picture(const RungBlock& block) const { return LadderPicture(Sys(), block); }
    LadderPictureRows Pending(std::uint8_t index) const { return Picture(model_.GetPendingBlock(index)); }
    LadderPictureRows Block(std::uint16_t index) const { return Picture(model_.GetBlock(index)); }

    // What a refused edit must leave as it was: the pending edit blocks with
    // their ranges and comments, and the states of the blocks.
    struct StoreState {
        std::vector<LadderPictureRows> pending;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;
        std::vector<std::string> comments;
        std::vector<std::uint8_t> states;
        bool operator==(const StoreState&) const = default;
    };
    StoreState State() const
    {
        StoreState state;
        for (std::uint8_t p = 0; p < model_.GetPendingCount(); ++p) {
            state.pending.push_back(Pending(p));
            state.ranges.emplace_back(model_.GetPendingRange(p).first, model_.GetPendingRange(p).last);
            state.comments.push_back(model_.GetPendingComment(p));
        }
        for (std::uint16_t b = 0; b < model_.GetBlockCount(); ++b) {
            state.states.push_back(model_.GetBlock(b).state);
        }
        return state;
    }

    // Opens blocks until 8 pending edit blocks exist (the ladder needs that
    // many blocks besides the ones a test edits).
    void FillPending(std::uint16_t firstBlock)
    {
        for (std::uint16_t b = firstBlock; model_.GetPendingCount() < ladder::kMaxPending; ++b) {
            ASSERT_TRUE(model_.OpenEditBlock(b, b));
        }
    }

    LadderTestProgram program_;
    EditingLadderHost host_;
    CLadderModel model_;
    LadderUndoHost undoHost_{program_.Program(), model_};
    CUndoBuffer undo_;
};

} // namespace model
