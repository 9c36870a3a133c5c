#pragma once
// Which code carries out each command of the command table. Every feature
// registers the handlers of its commands in its own file (FileCommands,
// EditCommands, ...), together with the window each command needs; the
// project frame's logic only looks a command up. A command of the table
// that no feature carries out is registered as silent, with the reason.

#include "workbench/CommandTable.h"
#include "workbench/WorkbenchHost.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>

namespace model {
class CLadixDoc;
}

namespace workbench {

class ProjectCommands;

// What a handler is given when its command runs.
struct CommandCall {
    ProjectCommands& commands; // the frame's logic: the edit gate, the flows, shared steps
    WorkbenchHost& host;
    const CommandInfo& info;
    // The active project; null only for a main-frame command run without one.
    model::CLadixDoc* doc;
    // For a command carried out by the active view: the table's branch of
    // the active view kind (kLadderBranch ...), never 0.
    std::uint8_t branch = 0;
};

class CommandRegistry {
public:
    using Handler = std::function<void(CommandCall&)>;
    // Runs before the edit gate; false stops the command there.
    using Guard = std::function<bool(CommandCall&)>;

    enum class Route : std::uint8_t {
        kFrame,      // the frame carries the command out
        kActiveView, // the active view does, when the table has a branch for its kind
    };

    struct Options {
        // The window the command opens or needs; while this build lacks it
        // the command stays disabled.
        std::optional<Window> window;
        Guard guard;
    };

    // The options of a command that opens or needs a window.
    static Options Needs(Window window) { return Options{window, {}}; }

    struct Entry {
        Route route = Route::kFrame;
        Handler handler; // empty for a silent command
        Options options;
        const char* silence = nullptr; // why a silent command has no handler
    };

    // Each of these throws std::logic_error for an identifier the command
    // table does not have, one registered before, or an empty handler.
    void Add(int id, Handler handler, Options options = {});
    // A command the active view carries out; its table row must name the
    // view kinds it has a branch for.
    void AddViewCommand(int id, Handler handler, Options options = {});
    // A command of the table that is answered elsewhere (by a window of its
    // own), so the frame's logic leaves it: why says where.
    void AddSilent(int id, const char* why, Options options = {});

    // The entry of a command, or null when none was registered.
    const Entry* Find(int id) const;
    // Throws std::logic_error naming the first command of the list that has
    // neither a handler nor a documented silence.
    void CheckCovers(std::span<const CommandInfo> commands) const;

private:
    void Insert(int id, Entry entry);

    std::map<int, Entry> entries_;
};

} // namespace workbench
