// The window list without its window: which frames it shows and which
// buttons the choice enables, and that activating, saving and closing go to
// the main frame's own operations, a close frame by frame in tab order.

#include "workbench/WindowList.h"

#include "model/CommandStateTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace workbench {
namespace {

namespace ViewKind = model::ViewKind;
using Frame = WindowListHost::Frame;

// Frames the test sets up; a close removes the frame unless the user keeps
// it, and the close of a frame that takes the project removes them all.
class FakeFrames : public WindowListHost {
public:
    // Stands for the tabs open in the main frame. CloseFrame shrinks it, so a test sees through
    // the list whether the window picks up the change.
    std::vector<Frame> frames;
    std::set<std::uint8_t> kept;           // frames whose close the user answers with No
    std::set<std::uint8_t> closingProject; // frames whose close closes the project
    bool canSave = true;
    // One log for activate, save and close, so a test can compare both the calls and their order.
    // The queries ListFrames and CanSave leave no entry.
    std::vector<std::string> calls;

    std::vector<Frame> ListFrames() const override { return frames; }
    void ActivateFrame(std::uint8_t viewKind) override { calls.push_back("activate " + Name(viewKind)); }
    void CloseFrame(std::uint8_t viewKind) override
    {
        // Logged before the outcome is decided, so a close the user refuses still appears among
        // the calls.
        calls.push_back("close " + Name(viewKind));
        if (kept.count(viewKind) != 0)
            return;
        if (closingProject.count(viewKind) != 0) {
            frames.clear();
            return;
        }
        // remove_if keeps the order of the remaining frames, so they stay in tab order after a
        // close.
        frames.erase(std::remove_if(frames.begin(), frames.end(),
                                    [viewKind](const Frame& f) { return f.viewKind == viewKind; }),
                     frames.end());
    }
    bool CanSave() const override { return canSave; }
    void Save() override { calls.push_back("save"); }

    // Every kind other than the ladder and the instruction list reads as "comments". A test with a
    // fourth kind needs its own case here, or the log could not tell the two apart.
    static std::string Name(std::uint8_t viewKind)
    {
        switch (viewKind) {
        case ViewKind::kLadder:
            return "ladder";
        case ViewKind::kInsList:
            return "list";
        default:
            return "comments";
        }
    }
};

class WindowListTest : public ::testing::Test {
protected:
    WindowListTest()
    {
        // The rows are 0, 1 and 2 in tab order. The flag marks the active frame, here row 1, and
        // the titles match the words Name() puts in the log.
        host.frames = {{ViewKind::kLadder, "ladder", false},
                       {ViewKind::kInsList, "list", true},
                       {ViewKind::kCommentList, "comments", false}};
    }
    // Reads the titles from the window list and not from the host, so a stale list would show up.
    static std::vector<std::string> Titles(const WindowList& list)
    {
        std::vector<std::string> titles;
        for (const Frame& f : list.Frames())
            titles.push_back(f.title);
        return titles;
    }

    FakeFrames host;
};

TEST_F(WindowListTest, ListsTheFramesInTabOrderWithTheActiveOneChosen)
{
    const WindowList list(host);
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"ladder", "list", "comments"}));
    EXPECT_EQ(list.Chosen(), std::vector<std::size_t>{1});
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(WindowListTest, TheButtonsFollowTheChoiceAndTheSaveCommand)
{
    struct Case {
        std::vector<std::size_t> rows;
        bool canSave;
        WindowList::Buttons buttons; // activate, save, close
    };
    // Activate needs exactly one row, close at least one, and save at least one row together with
    // canSave. So {0, 2} with saving allowed gives false, true, true.
    const Case cases[] = {
        {{}, true, {false, false, false}},        {{0}, true, {true, true, true}},
        {{0}, false, {true, false, true}},        {{0, 2}, true, {false, true, true}},
        {{2, 0, 1}, false, {false, false, true}},
    };
    for (const Case& c : cases) {
        host.canSave = c.canSave;
        WindowList list(host);
        list.Choose(c.rows);
        EXPECT_EQ(list.GetButtons(), c.buttons) << c.rows.size() << " rows, save " << c.canSave;
    }
}

TEST_F(WindowListTest, ActivatingTheOneChosenFrameEndsTheDialog)
{
    WindowList list(host);
    list.Choose({0, 2});
    EXPECT_EQ(list.Activate(), WindowList::After::kStay); // two chosen: which one?
    EXPECT_TRUE(host.calls.empty());
    list.Choose({2});
    EXPECT_EQ(list.Activate(), WindowList::After::kEnd);
    EXPECT_EQ(host.calls, std::vector<std::string>{"activate comments"});
}

TEST_F(WindowListTest, SavingSavesTheProjectOnceWhateverIsChosen)
{
    WindowList list(host);
    list.Choose({0, 1, 2});
    list.Save();
    EXPECT_EQ(host.calls, std::vector<std::string>{"save"});
    // Changed while the list exists, so Save has to heed the host's present answer. The second
    // call fails on canSave, the third on the empty choice, and the log keeps its single "save".
    host.canSave = false; // nothing to save
    list.Save();
    list.Choose({});
    host.canSave = true;
    list.Save();
    EXPECT_EQ(host.calls, std::vector<std::string>{"save"});
}

TEST_F(WindowListTest, ClosingClosesTheChosenFramesOneByOneInTabOrder)
{
    WindowList list(host);
    // Chosen as 2 then 0, yet the ladder closes first: the order comes from the tabs, not from the
    // choice.
    list.Choose({2, 0});
    EXPECT_EQ(list.Close(), WindowList::After::kStay);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close ladder", "close comments"}));
    EXPECT_EQ(Titles(list), std::vector<std::string>{"list"});
    EXPECT_TRUE(list.Chosen().empty());
    EXPECT_EQ(list.GetButtons(), (WindowList::Buttons{false, false, false}));
}

TEST_F(WindowListTest, AFrameTheUserKeepsStaysListedAndChosen)
{
    host.kept = {ViewKind::kLadder};
    WindowList list(host);
    list.Choose({0, 1});
    EXPECT_EQ(list.Close(), WindowList::After::kStay);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close ladder", "close list"}));
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"ladder", "comments"}));
    // With row 1 gone, "comments" moves up from row 2 to row 1. The choice holds only the refused
    // ladder, still at row 0.
    EXPECT_EQ(list.Chosen(), std::vector<std::size_t>{0});
}

TEST_F(WindowListTest, WhenAFrameTakesTheProjectWithItTheRestIsNotClosedAgainAndTheDialogEnds)
{
    // Closing the ladder empties the host's frames, so the chosen rows 1 and 2 no longer exist and
    // must not be closed from the old list.
    host.closingProject = {ViewKind::kLadder};
    WindowList list(host);
    list.Choose({0, 1, 2});
    EXPECT_EQ(list.Close(), WindowList::After::kEnd);
    EXPECT_EQ(host.calls, std::vector<std::string>{"close ladder"});
    EXPECT_TRUE(list.Frames().empty());
    EXPECT_TRUE(list.Chosen().empty());
}

TEST_F(WindowListTest, ARowPastTheListIsAProgrammingErrorAndLeavesTheChoice)
{
    WindowList list(host);
    // Three frames make 3 the first row out of range. Row 0 is valid but is not taken over either:
    // the choice stays at the initial row 1.
    EXPECT_THROW(list.Choose({0, 3}), std::out_of_range);
    EXPECT_EQ(list.Chosen(), std::vector<std::size_t>{1});
}

} // namespace
} // namespace workbench
