// The registry that ties each command of the table to its feature's
// handler: the programming errors it refuses (a command registered twice,
// one the table does not have, one left with neither a handler nor a
// documented silence) and the one registration of the features.

#include "workbench/CommandRegistry.h"

#include "workbench/EditCommands.h"
#include "workbench/FileCommands.h"
#include "workbench/HelpCommands.h"
#include "workbench/OnlineCommands.h"
#include "workbench/ToolCommands.h"
#include "workbench/ViewCommands.h"
#include "workbench/WindowListCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace workbench {
namespace {

void Nothing(CommandCall&)
{}

using Register = void (*)(CommandRegistry&);
constexpr Register kFeatures[] = {
    &FileCommands::Register, &EditCommands::Register, &ViewCommands::Register,      &OnlineCommands::Register,
    &ToolCommands::Register, &HelpCommands::Register, &WindowListCommands::Register};

CommandRegistry AllFeatures()
{
    CommandRegistry registry;
    for (Register add : kFeatures)
        add(registry);
    return registry;
}

// The message of the logic error a call throws, empty when it throws none.
template <typename F>
std::string LogicError(F&& call)
{
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}

TEST(CommandRegistryTest, TheFeaturesTogetherCoverTheWholeTableOnce)
{
    const CommandRegistry registry = AllFeatures();
    EXPECT_NO_THROW(registry.CheckCovers(AllCommands()));
    // Silent only where another window answers the command.
    std::set<int> silent;
    for (const CommandInfo& c : AllCommands()) {
        if (!registry.Find(c.id)->handler) {
            silent.insert(c.id);
            EXPECT_NE(registry.Find(c.id)->silence, nullptr) << c.id;
        }
    }
    EXPECT_EQ(silent, (std::set<int>{cmd::kRecentFirst, cmd::kPrintPreviewPrint, cmd::kStatusBar}));
}

TEST(CommandRegistryTest, ACommandRegisteredTwiceIsAProgrammingError)
{
    struct Case {
        const char* name;
        std::function<void(CommandRegistry&)> second;
    };
    const Case cases[] = {
        {"handler", [](CommandRegistry& r) { r.Add(cmd::kSaveProject, Nothing); }},
        {"view command", [](CommandRegistry& r) { r.AddViewCommand(cmd::kCut, Nothing); }},
        {"silence", [](CommandRegistry& r) { r.AddSilent(cmd::kStatusBar, "again"); }},
        {"a whole feature", [](CommandRegistry& r) { OnlineCommands::Register(r); }},
    };
    for (const Case& c : cases) {
        CommandRegistry registry = AllFeatures();
        EXPECT_NE(LogicError([&] { c.second(registry); }).find("registered twice"), std::string::npos)
            << c.name;
    }
}

TEST(CommandRegistryTest, ACommandWithNeitherHandlerNorDocumentedSilenceIsCaught)
{
    // Every feature but the help menu's: its two commands are uncovered.
    CommandRegistry registry;
    for (Register add : kFeatures) {
        if (add != &HelpCommands::Register)
            add(registry);
    }
    const std::string error = LogicError([&] { registry.CheckCovers(AllCommands()); });
    EXPECT_NE(error.find(std::to_string(cmd::kHelp)), std::string::npos) << error;
    EXPECT_NE(error.find("no handler"), std::string::npos) << error;

    registry.Add(cmd::kHelp, Nothing);
    EXPECT_NE(LogicError([&] { registry.CheckCovers(AllCommands()); }).find(std::to_string(cmd::kAbout)),
              std::string::npos);
    // A documented silence covers a command as well as a handler does.
    registry.AddSilent(cmd::kAbout, "answered by a window of its own");
    EXPECT_NO_THROW(registry.CheckCovers(AllCommands()));
}

TEST(CommandRegistryTest, RegistrationsTheTableCannotServeAreRefused)
{
    CommandRegistry registry;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not in the table", [&] { registry.Add(12345, Nothing); }},
        {"no handler", [&] { registry.Add(cmd::kSaveProject, {}); }},
        {"view command without a handler", [&] { registry.AddViewCommand(cmd::kCut, {}); }},
        // A command the table routes to no view cannot be a view's.
        {"view command without branches", [&] { registry.AddViewCommand(cmd::kSaveProject, Nothing); }},
        {"silence without a reason", [&] { registry.AddSilent(cmd::kStatusBar, ""); }},
    };
    for (const auto& [name, call] : cases)
        EXPECT_FALSE(LogicError(call).empty()) << name;
    // Nothing of the refused registrations was kept.
    for (int id : {cmd::kSaveProject, cmd::kCut, cmd::kStatusBar})
        EXPECT_EQ(registry.Find(id), nullptr) << id;
}

TEST(CommandRegistryTest, AViewCommandIsMarkedForRoutingAndKeepsTheWindowItNeeds)
{
    CommandRegistry registry;
    registry.AddViewCommand(cmd::kCut, Nothing);
    registry.Add(cmd::kZoom, Nothing, CommandRegistry::Needs(Window::kZoom));
    registry.Add(cmd::kShowDeviceComments, Nothing); // names view branches, carried out by the frame
    EXPECT_EQ(registry.Find(cmd::kCut)->route, CommandRegistry::Route::kActiveView);
    EXPECT_FALSE(registry.Find(cmd::kCut)->options.window.has_value());
    EXPECT_EQ(registry.Find(cmd::kZoom)->route, CommandRegistry::Route::kFrame);
    EXPECT_EQ(registry.Find(cmd::kZoom)->options.window, Window::kZoom);
    EXPECT_EQ(registry.Find(cmd::kShowDeviceComments)->route, CommandRegistry::Route::kFrame);
    EXPECT_EQ(registry.Find(cmd::kCopy), nullptr);
}

} // namespace
} // namespace workbench
