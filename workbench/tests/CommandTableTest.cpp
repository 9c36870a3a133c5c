/*
 * Checks the static command table against the parts that rely on it: the state entries, the
 * toolbars, the ladder symbols and the key texts. Most tests walk the whole table and collect what
 * they meet in a set or map, where a failed insertion reveals a duplicate. The lookup by
 * identifier then ties single commands to fixed numbers and texts. Key texts are tested twice,
 * once through the parser with good and bad samples and once over the table itself, so a text the
 * parser cannot read is caught there.
 */
#include "workbench/CommandTable.h"

#include "model/CommandStateTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace workbench {
namespace {

TEST(CommandTableTest, EveryIdentifierIsDescribedOnce)
{
    std::set<int> seen;
    for (const CommandInfo& c : AllCommands()) {
        EXPECT_TRUE(seen.insert(c.id).second) << c.id;
        // Compares addresses, not contents: the lookup must hand out the table's own entry, so the
        // table has to be one lasting object.
        EXPECT_EQ(FindCommand(c.id), &c);
    }
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST(CommandTableTest, EachStateEntryIsReadByItsOneCommandTheWayTheTableSays)
{
    // Entries read as check marks; every other used entry enables its item.
    const std::set<int> checks = {37, 38, 39, 40, 41, 42, 43, 44, 50, 51, 52, 55, 56};
    // Maps a state entry to the command that reads it. With the loop over all entries below, this
    // proves the pairing is one to one.
    std::map<int, int> reader;
    for (const CommandInfo& c : AllCommands()) {
        if (c.state == StateUse::kNone)
            continue;
        EXPECT_TRUE(reader.emplace(c.stateIndex, c.id).second) << "entry " << c.stateIndex << " read twice";
        const bool isCheck = c.state == StateUse::kCheck;
        // Holds in both directions: a check mark must use an entry of the set, and any other use,
        // the run and stop marks included, must stay out of it.
        EXPECT_EQ(isCheck, checks.count(c.stateIndex) == 1) << c.id;
    }
    // 57 entries, of which 53 is read by nobody.
    ASSERT_EQ(model::Cmd::kCount, 57);
    // These two guard the literal numbers in the loop; a new entry stops the test here until the
    // expectations are revised.
    ASSERT_EQ(model::Cmd::kUnread, 53);
    for (int i = 0; i < 57; ++i)
        EXPECT_EQ(reader.count(i), i == 53 ? 0u : 1u) << "entry " << i;
    EXPECT_EQ(reader.at(model::Cmd::kSave), 32785);
    EXPECT_EQ(reader.at(model::Cmd::kConvert), 32888);
    EXPECT_EQ(reader.at(model::Cmd::kFirstSymbol), 32826);
    EXPECT_EQ(reader.at(model::Cmd::kLastSymbol), 32838);
    EXPECT_EQ(reader.at(model::Cmd::kSimStopSave), 33062);
    EXPECT_EQ(FindCommand(33037)->state, StateUse::kRunMark);
    EXPECT_EQ(FindCommand(33038)->state, StateUse::kStopMark);
}

TEST(CommandTableTest, EveryToolbarButtonIsACommandWithItsPromptAndToolTip)
{
    // Sizes in the order of the toolbars, counting the places with identifier 0, which the loop
    // below skips because they name no command.
    const int expectedSizes[] = {23, 3, 10, 15};
    ASSERT_EQ(AllToolbars().size(), 4u);
    // Advanced inside the expectation, once per toolbar. The check for four toolbars keeps it
    // within the four sizes.
    std::size_t bar = 0;
    for (const ToolbarInfo& t : AllToolbars()) {
        EXPECT_EQ(t.buttons.size(), static_cast<std::size_t>(expectedSizes[bar++])) << t.resource;
        for (int id : t.buttons) {
            if (id == 0)
                continue;
            const CommandInfo* c = FindCommand(id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_FALSE(PromptOf(*c).empty()) << id;
            EXPECT_FALSE(ToolTipOf(*c).empty()) << id;
        }
    }
    const CommandInfo* save = FindCommand(cmd::kSaveProject);
    // The texts are GBK bytes written as escapes, so the encoding of the source does not matter. A
    // hex escape swallows any hex digit that follows it; the bracket after \xcc ends it, but a
    // letter such as A would not.
    EXPECT_EQ(PromptOf(*save),
              "\xb1\xa3\xb4\xe6\xb5\xb1\xc7\xb0\xbb\xee\xb6\xaf\xb9\xa4\xb3\xcc"); // 保存当前活动工程
    EXPECT_EQ(ToolTipOf(*save), "\xb1\xa3\xb4\xe6");                               // 保存
    EXPECT_EQ(ItemLabelOf(*save), "\xb1\xa3\xb4\xe6\xb9\xa4\xb3\xcc(&S)");         // 保存工程(&S)
    // A prompt without a tool tip.
    EXPECT_EQ(ToolTipOf(*FindCommand(cmd::kResUsedList)), "");
}

TEST(CommandTableTest, LadderSymbolsPlaceTheirElementCodesAndActInTheLadderViewOnly)
{
    // Identifiers do not follow the codes: 32842 places 3 and 32841 places 4, so a code cannot be
    // worked out by subtracting a base.
    const std::pair<int, int> symbols[] = {{32826, 1},  {32827, 2},  {32842, 3},  {32841, 4},  {32830, 5},
                                           {32831, 6},  {32832, 7},  {32833, 8},  {32801, 9},  {32802, 10},
                                           {32834, 11}, {32835, 12}, {32839, 13}, {32840, 14}, {32838, 15}};
    for (auto [id, code] : symbols) {
        EXPECT_EQ(LadderSymbolCode(id), code) << id;
        const CommandInfo* c = FindCommand(id);
        ASSERT_NE(c, nullptr);
        // Equality, not a bit test: a symbol that also named another view's branch would fail.
        EXPECT_EQ(c->branches, kLadderBranch) << id;
        EXPECT_EQ(c->menu, Menu::kSymbol) << id;
        EXPECT_EQ(c->gate, Gate::kNone) << id;
        EXPECT_FALSE(std::string(c->keys).empty()) << id;
    }
    // Codes start at 1, which leaves 0 free to mean that a command places no symbol.
    EXPECT_EQ(LadderSymbolCode(cmd::kConvert), 0);
}

TEST(CommandTableTest, AcceleratorsAreUnique)
{
    std::map<std::string, int> keys;
    for (const CommandInfo& c : AllCommands()) {
        if (*c.keys == '\0')
            continue;
        // A failed insertion leaves the first holder in the map, so the message can name both
        // commands.
        EXPECT_TRUE(keys.emplace(c.keys, c.id).second) << c.keys << " on " << c.id << " and " << keys[c.keys];
    }
    EXPECT_EQ(keys.at("F4"), cmd::kConvert);
    EXPECT_EQ(keys.at("Ctrl+N"), cmd::kNewProject);
    EXPECT_EQ(keys.at("F10"), 32833);
}

TEST(CommandTableTest, KeyTextsReadIntoTheirModifiersAndKey)
{
    struct Case {
        const char* keys;
        std::optional<Accelerator> accel;
    };
    // Modifiers are case-sensitive and may come in either order, with one key last. F alone is a
    // letter; followed by a number from 1 to 24 it is a function key, and nothing may trail the
    // number. Named keys carry the value 0.
    const Case cases[] = {
        {"Ctrl+Z", Accelerator{true, false, AccelKey::kCharacter, 'Z'}},
        {"A", Accelerator{false, false, AccelKey::kCharacter, 'A'}},
        {"F", Accelerator{false, false, AccelKey::kCharacter, 'F'}},
        {"Ctrl+F", Accelerator{true, false, AccelKey::kCharacter, 'F'}},
        {"F3", Accelerator{false, false, AccelKey::kFunction, 3}},
        {"F12", Accelerator{false, false, AccelKey::kFunction, 12}},
        {"F24", Accelerator{false, false, AccelKey::kFunction, 24}},
        {"Shift+F3", Accelerator{false, true, AccelKey::kFunction, 3}},
        {"Ctrl+Shift+F5", Accelerator{true, true, AccelKey::kFunction, 5}},
        {"Shift+Ctrl+F5", Accelerator{true, true, AccelKey::kFunction, 5}},
        {"Shift+Ins", Accelerator{false, true, AccelKey::kInsert, 0}},
        {"Ctrl+Del", Accelerator{true, false, AccelKey::kDelete, 0}},
        {"Ctrl+Home", Accelerator{true, false, AccelKey::kHome, 0}},
        {"Ctrl+End", Accelerator{true, false, AccelKey::kEnd, 0}},
        // What no frame can bind.
        {"", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"DELETE", std::nullopt},
        {"Delete", std::nullopt},
        {"ctrl+Z", std::nullopt},
        {"Alt+X", std::nullopt},
        {"Ctrl+ZZ", std::nullopt},
        {"F0", std::nullopt},
        {"F25", std::nullopt},
        {"Fx", std::nullopt},
        {"F3x", std::nullopt},
        {"F-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseKeys(c.keys), c.accel) << '"' << c.keys << '"';
}

TEST(CommandTableTest, EveryKeyTextOfTheTableNamesAKey)
{
    for (const CommandInfo& c : AllCommands()) {
        // Commands without a key are skipped, since the parser gives nothing for an empty text.
        if (*c.keys != '\0') {
            EXPECT_TRUE(ParseKeys(c.keys).has_value()) << c.keys << " on " << c.id;
        }
    }
}

} // namespace
} // namespace workbench
