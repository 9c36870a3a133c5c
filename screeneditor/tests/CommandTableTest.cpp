// The command table and the registry: every command described once, the
// menu texts, prompts and keys users see, the enable rules over the
// document's command states, and a registry that refuses what would leave a
// command without its handler.

#include "screeneditor/CommandTable.h"
#include "screeneditor/ArrangeCommands.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/EditCommands.h"
#include "screeneditor/ProjectCommands.h"
#include "screeneditor/ScreenCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace vyra {
namespace {

// Checks the table in both directions: from each command to its lookup, and from each state entry
// back to the command that reads it.
TEST(CommandTable, EachCommandAndEachStateEntryIsDescribedOnce)
{
    std::set<int> ids;
    // A multiset keeps repeats, so a state entry read by two commands counts 2 and one read by
    // none counts 0. A plain set would hide the first case.
    std::multiset<int> slots;
    for (const CommandInfo& c : AllCommands()) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(ids.insert(c.id).second) << "listed twice";
        // Compares addresses: the lookup must return this very entry, not a copy or another entry
        // with the same id.
        EXPECT_EQ(FindCommand(c.id), &c);
        // Commands under another enable rule are left out, as their state field must not count as
        // a use of that entry.
        if (c.enable == EnableRule::kState)
            slots.insert(c.state);
    }
    for (int slot = 0; slot < CmdState::kCount; ++slot)
        EXPECT_EQ(slots.count(slot), 1u) << "state entry " << slot;
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST(CommandTable, ToolbarsAndToolsNameCommandsOfTheTable)
{
    for (auto buttons : {MainToolbarButtons(), ElementToolbarButtons()}) {
        for (int id : buttons) {
            // A 0 in a button list is not a command id, so it is passed over before the lookup.
            if (id == 0)
                continue;
            SCOPED_TRACE(id);
            const CommandInfo* c = FindCommand(id);
            // Fatal, because the next checks dereference the pointer.
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(ToolTipOf(*c).empty()) << "every button has a tool tip";
            EXPECT_FALSE(PromptOf(*c).empty()) << "and a fly-by prompt";
        }
    }
    // The position in the tool list is the element kind, and ElementToolKind must lead back from
    // the command to that position, for kinds 0 to 6.
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(ElementToolKind(ElementToolCommands()[static_cast<std::size_t>(kind)]), kind);
    // Kind 0 is a real tool, so a command that is no tool has to answer -1.
    EXPECT_EQ(ElementToolKind(cmd::kUndo), -1);
}

TEST(CommandTable, MenuTextsAndPrompts)
{
    // Expected texts are GBK bytes in hex escapes, which keeps them independent of the source
    // file's encoding; the comments beside them show the characters. An escape swallows every hex
    // digit that follows it, so a new text with a digit or a letter from A to F right after one
    // must be split into two literals.
    struct Case {
        int id;
        Menu menu;
        const char* item;
        const char* prompt;
        const char* tip;
    };
    // The rows cover the ways the three texts can differ: equal prompt and tip, a prompt longer
    // than its tip, and no tip at all for the recent projects. Recent items are numbered from 1
    // while their ids count from kRecentFirst, so offset 3 shows "4".
    const Case cases[] = {
        {cmd::kUndo, Menu::kEdit, "\xb3\xb7\xcf\xfb(&U)\tCtrl+Z", "\xb3\xb7\xcf\xfb",
         "\xb3\xb7\xcf\xfb"}, // 撤消(&U) Ctrl+Z, 撤消, 撤消
        {cmd::kRedo, Menu::kEdit, "\xbb\xb9\xd4\xad(&R)\tCtrl+Y", "\xbb\xb9\xd4\xad",
         "\xbb\xb9\xd4\xad"}, // 还原(&R) Ctrl+Y, 还原, 还原
        {cmd::kCopy, Menu::kEdit, "\xb8\xb4\xd6\xc6(&C)\tCtrl+C", "\xb8\xb4\xd6\xc6",
         "\xb8\xb4\xd6\xc6"}, // 复制(&C) Ctrl+C, 复制, 复制
        {cmd::kCut, Menu::kEdit, "\xbc\xf4\xc7\xd0(&T)\tCtrl+X", "\xbc\xf4\xc7\xd0",
         "\xbc\xf4\xc7\xd0"}, // 剪切(&T) Ctrl+X, 剪切, 剪切
        {cmd::kPaste, Menu::kEdit, "\xd5\xb3\xcc\xf9(&P)\tCtrl+V", "\xd5\xb3\xcc\xf9",
         "\xd5\xb3\xcc\xf9"}, // 粘贴(&P) Ctrl+V, 粘贴, 粘贴
        {cmd::kDelete, Menu::kEdit, "\xc9\xbe\xb3\xfd(&D)\tDELETE", "\xc9\xbe\xb3\xfd",
         "\xc9\xbe\xb3\xfd"}, // 删除(&D) DELETE, 删除, 删除
        {cmd::kSelectAll, Menu::kContext, "\xc8\xab\xd1\xa1    CTRL + A", "\xc8\xab\xd1\xa1",
         "\xc8\xab\xd1\xa1"}, // 全选    CTRL + A, 全选, 全选
        {cmd::kSelectNone, Menu::kContext, "\xb2\xbb\xd1\xa1    CTRL + D", "\xb2\xbb\xd1\xa1",
         "\xb2\xbb\xd1\xa1"}, // 不选    CTRL + D, 不选, 不选
        {cmd::kBringToFront, Menu::kArrange, "\xd2\xc6\xd6\xc1\xd7\xee\xc7\xb0(&F)",
         "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xd2\xc6\xb6\xaf\xb5\xbd\xd7\xee\xc7\xb0",
         "\xd7\xee\xc7\xb0"}, // 移至最前(&F), 将选定元件移动到最前, 最前
        {cmd::kBringForward, Menu::kArrange, "\xc7\xb0\xd2\xc6(&U)",
         "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xc7\xb0\xd2\xc6\xd2\xbb\xb2\xe3",
         "\xc7\xb0\xd2\xc6"}, // 前移(&U), 将选定元件前移一层, 前移
        {cmd::kSendBackward, Menu::kArrange, "\xba\xf3\xd2\xc6(&D)",
         "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xba\xf3\xd2\xc6\xd2\xbb\xb2\xe3",
         "\xba\xf3\xd2\xc6"}, // 后移(&D), 将选定元件后移一层, 后移
        {cmd::kSendToBack, Menu::kArrange, "\xd2\xc6\xd6\xc1\xd7\xee\xba\xf3(&L)",
         "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xd2\xc6\xb6\xaf\xb5\xbd\xd7\xee\xba\xf3",
         "\xd7\xee\xba\xf3"}, // 移至最后(&L), 将选定元件移动到最后, 最后
        {cmd::kAlignLeft, Menu::kAlign, "\xd4\xaa\xbc\xfe\xd7\xf3\xb6\xd4\xc6\xeb(&L)",
         "\xd4\xaa\xbc\xfe\xd7\xf3\xb6\xd4\xc6\xeb",
         "\xd7\xf3\xb6\xd4\xc6\xeb"}, // 元件左对齐(&L), 元件左对齐, 左对齐
        {cmd::kAlignRight, Menu::kAlign, "\xd4\xaa\xbc\xfe\xd3\xd2\xb6\xd4\xc6\xeb(&R)",
         "\xd4\xaa\xbc\xfe\xd3\xd2\xb6\xd4\xc6\xeb",
         "\xd3\xd2\xb6\xd4\xc6\xeb"}, // 元件右对齐(&R), 元件右对齐, 右对齐
        {cmd::kAlignTop, Menu::kAlign, "\xd4\xaa\xbc\xfe\xc9\xcf\xb6\xd4\xc6\xeb(&U)",
         "\xd4\xaa\xbc\xfe\xc9\xcf\xb6\xd4\xc6\xeb",
         "\xc9\xcf\xb6\xd4\xc6\xeb"}, // 元件上对齐(&U), 元件上对齐, 上对齐
        {cmd::kAlignBottom, Menu::kAlign, "\xd4\xaa\xbc\xfe\xcf\xc2\xb6\xd4\xc6\xeb(&D)",
         "\xd4\xaa\xbc\xfe\xcf\xc2\xb6\xd4\xc6\xeb",
         "\xcf\xc2\xb6\xd4\xc6\xeb"}, // 元件下对齐(&D), 元件下对齐, 下对齐
        {cmd::kRecentFirst + 3, Menu::kRecent, "4", "\xb4\xf2\xbf\xaa\xb8\xc3\xb9\xa4\xb3\xcc",
         ""}, // 打开该工程
        {cmd::kClearRecent, Menu::kRecent, "\xc7\xe5\xb3\xfd\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc",
         "\xc7\xe5\xb3\xfd\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc\xc1\xd0\xb1\xed",
         ""}, // 清除最近工程, 清除最近工程列表
        {cmd::kOpenProject, Menu::kProject, "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc(&O)...\tCtrl+O",
         "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc...",
         "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc..."}, // 打开工程(&O)... Ctrl+O, 打开工程..., 打开工程...
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandInfo* info = FindCommand(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->menu, c.menu);
        // The item is a C string, so EXPECT_EQ would compare addresses; the prompt and the tip are
        // compared as string objects.
        EXPECT_STREQ(info->item, c.item);
        EXPECT_EQ(PromptOf(*info), c.prompt);
        EXPECT_EQ(ToolTipOf(*info), c.tip);
    }
    // These titles come from functions of their own and not from a CommandInfo, so the loop above
    // does not reach them.
    EXPECT_STREQ(ElementSettingsTitle(), "\xd4\xaa\xbc\xfe\xc9\xe8\xd6\xc3(&A)"); // 元件设置(&A)
    EXPECT_STREQ(MenuTitle(Menu::kArrange), "\xc5\xc5\xc1\xd0");                  // 排列
    EXPECT_STREQ(MenuTitle(Menu::kAlign), "\xb6\xd4\xc6\xeb");                    // 对齐
}

TEST(CommandTable, EditShortcutsAreShownButLeftToTheView)
{
    // These six carry their keys in the menu text, and the flag must be true so that the frame
    // does not take them as accelerators.
    for (int id : {cmd::kUndo, cmd::kRedo, cmd::kCopy, cmd::kCut, cmd::kPaste, cmd::kDelete}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ShortcutShownOnly(*FindCommand(id)));
    }
    // The frame's own keys stay accelerators.
    struct Key {
        int id;
        const char* keys;
    };
    // Each element names its type, since a range-for cannot deduce a list from bare braces.
    for (const Key& k :
         {Key{cmd::kNewProject, "Ctrl+N"}, Key{cmd::kOpenProject, "Ctrl+O"}, Key{cmd::kSaveProject, "Ctrl+S"},
          Key{cmd::kSystemManagement, "Ctrl+M"}, Key{cmd::kElementToolbox, "Ctrl+T"}}) {
        SCOPED_TRACE(k.id);
        // The key text is also kept apart from the menu item: Ctrl+O stands here and again after
        // the tab in the item of kOpenProject, so a changed shortcut must be changed in both.
        EXPECT_STREQ(FindCommand(k.id)->keys, k.keys);
        EXPECT_FALSE(ShortcutShownOnly(*FindCommand(k.id)));
    }
}

TEST(CommandTable, EnableRulesReadTheDocumentsStates)
{
    CommandStateTable states;
    // With no state set and the other two inputs at false and 0, just the commands that depend on
    // none of them may be enabled, such as kNewProject.
    const CommandContext none{states, false, 0};
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kUndo), none));
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kClearRecent), none));
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kToolStatic), none));
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kShowGrid), none));
    EXPECT_TRUE(IsCommandEnabled(*FindCommand(cmd::kNewProject), none));
    EXPECT_TRUE(IsCommandEnabled(*FindCommand(cmd::kSystemManagement), none));

    states.Set(CmdState::kUndo, true);
    // Built after the Set call, so the result does not depend on whether a context copies the
    // states or refers to them. All three inputs differ from the first context.
    const CommandContext shown{states, true, 2};
    EXPECT_TRUE(IsCommandEnabled(*FindCommand(cmd::kUndo), shown));
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kRedo), shown)) << "each command reads its own entry";
    EXPECT_TRUE(IsCommandEnabled(*FindCommand(cmd::kClearRecent), shown));
    EXPECT_TRUE(IsCommandEnabled(*FindCommand(cmd::kToolLamp), shown));
    // The lamp tool is enabled in this same context, so the element tools do not share one answer.
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kToolBarGraph), shown));
    EXPECT_FALSE(IsCommandEnabled(*FindCommand(cmd::kToolTrend), shown));
    // kCount is one past the last entry, the smallest index that must be refused.
    EXPECT_THROW(states.Set(CmdState::kCount, true), std::out_of_range);
}

TEST(CommandRegistry, RefusesUnknownRepeatedAndEmptyRegistrations)
{
    CommandRegistry registry;
    // Does nothing, because the registry is never asked to run it; it only has to be a handler
    // that is not empty.
    const auto handler = [](CommandCall&) {};
    EXPECT_THROW(registry.Add(12345, handler), std::logic_error);
    EXPECT_THROW(registry.AddSilent(12345, "why"), std::logic_error);
    // The empty braces make a handler without a target. Both refused calls must leave kUndo free,
    // or the valid Add that follows would throw as a repeat.
    EXPECT_THROW(registry.Add(cmd::kUndo, {}), std::logic_error);
    EXPECT_THROW(registry.AddSilent(cmd::kUndo, ""), std::logic_error);
    registry.Add(cmd::kUndo, handler);
    // Once an id has a handler, both ways of registering it again are refused, so a later call
    // cannot replace or silence the first.
    EXPECT_THROW(registry.Add(cmd::kUndo, handler), std::logic_error);
    EXPECT_THROW(registry.AddSilent(cmd::kUndo, "why"), std::logic_error);
    registry.AddSilent(cmd::kRedo, "answered elsewhere");
    ASSERT_NE(registry.Find(cmd::kRedo), nullptr);
    // The reason is kept with the entry, which tells a deliberately silent command from kCut
    // below, which was never registered and gives null.
    EXPECT_STREQ(registry.Find(cmd::kRedo)->silence, "answered elsewhere");
    EXPECT_EQ(registry.Find(cmd::kCut), nullptr);
}

TEST(CommandRegistry, CoverageNamesACommandLeftWithoutHandler)
{
    CommandRegistry registry;
    // A repeated id throws, so two of these groups claiming the same command would fail the test
    // here, outside the try block.
    ProjectCommands::Register(registry);
    EditCommands::Register(registry);
    ArrangeCommands::Register(registry);
    ScreenCommands::Register(registry);
    // The window's own commands and the dialog launchers register with the
    // frame; without them the walk stops at the first of them.
    try {
        registry.CheckCovers(AllCommands());
        // Reached only if CheckCovers did not throw; it records the failure and returns.
        FAIL() << "the frame's commands are missing";
    } catch (const std::logic_error& e) {
        // The message must hold the decimal id of the first uncovered command in table order.
        // Moving table entries, or registering kProjectSettings in one of the four groups, changes
        // which id is expected.
        EXPECT_NE(std::string(e.what()).find(std::to_string(cmd::kProjectSettings)), std::string::npos)
            << e.what();
    }
    for (const CommandInfo& c : AllCommands()) {
        // The lookup comes first because AddSilent throws for an id that already has an entry.
        if (registry.Find(c.id) == nullptr)
            registry.AddSilent(c.id, "registered by the frame");
    }
    // Silent entries count as covered, so filling just the gaps turns the same registry from
    // failing to passing.
    EXPECT_NO_THROW(registry.CheckCovers(AllCommands()));
}

} // namespace
} // namespace vyra
