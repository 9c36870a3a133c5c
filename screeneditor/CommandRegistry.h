#pragma once
// Which code carries out each command of the command table. Every feature
// registers the handlers of its commands in its own file (ProjectCommands,
// EditCommands, ArrangeCommands, ScreenCommands, each dialog's launcher);
// the frame only looks a command up. A command of the table that nothing
// carries out is registered as silent, with the reason.

#include "screeneditor/CommandTable.h"

#include <functional>
#include <map>
#include <span>

namespace vyra {

class CVyraDoc;
class CanvasEditor;
class VyraHost;
class VyraProjectFlows;

// What a handler is given when its command runs.
struct CommandCall {
    const CommandInfo& info;
    CVyraDoc& doc;
    CanvasEditor& editor;
    VyraProjectFlows& flows;
    VyraHost& host;
};

class CommandRegistry {
public:
    using Handler = std::function<void(CommandCall&)>;

    struct Entry {
        Handler handler;               // empty for a silent command
        const char* silence = nullptr; // why a silent command has no handler
    };

    // Each throws std::logic_error for an identifier the command table does
    // not have, one registered before, or an empty handler or reason.
    void Add(int id, Handler handler);
    void AddSilent(int id, const char* why);

    // The entry of a command, or null when none was registered.
    const Entry* Find(int id) const;
    // Runs the command's handler; false for a silent or unregistered one.
    bool Run(int id, CommandCall& call) const;
    // Throws std::logic_error naming the first command of the list that has
    // neither a handler nor a documented silence.
    void CheckCovers(std::span<const CommandInfo> commands) const;

private:
    void Insert(int id, Entry entry);

    std::map<int, Entry> entries_;
};

} // namespace vyra
