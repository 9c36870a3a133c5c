/*
 * Keeps one entry per command identifier, holding either a handler or the reason the command does
 * nothing. Both ways of registering first reject an empty argument and then share one insertion,
 * which consults the command table. Running and the coverage check read the same map, so the check
 * makes sense only once the features have registered.
 */
#include "screeneditor/CommandRegistry.h"

#include <stdexcept>
#include <string>

namespace vyra {

void CommandRegistry::Insert(int id, Entry entry)
{
    if (FindCommand(id) == nullptr)
        throw std::logic_error("command " + std::to_string(id) + " is not in the command table");
    // A second registration throws and leaves the first entry in place.
    if (!entries_.emplace(id, std::move(entry)).second)
        throw std::logic_error("command " + std::to_string(id) + " is registered twice");
}

void CommandRegistry::Add(int id, Handler handler)
{
    if (!handler)
        throw std::logic_error("command " + std::to_string(id) + " is registered without a handler");
    Insert(id, Entry{std::move(handler), nullptr});
}

void CommandRegistry::AddSilent(int id, const char* why)
{
    if (why == nullptr || *why == '\0')
        throw std::logic_error("silent command " + std::to_string(id) + " needs the reason it is silent");
    Insert(id, Entry{{}, why});
}

const CommandRegistry::Entry* CommandRegistry::Find(int id) const
{
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

bool CommandRegistry::Run(int id, CommandCall& call) const
{
    const Entry* entry = Find(id);
    // A silent command is found here but has no handler to call.
    if (entry == nullptr || !entry->handler)
        return false;
    entry->handler(call);
    return true;
}

void CommandRegistry::CheckCovers(std::span<const CommandInfo> commands) const
{
    for (const CommandInfo& c : commands) {
        if (Find(c.id) == nullptr)
            throw std::logic_error("command " + std::to_string(c.id) +
                                   " has no handler and is not documented as silent");
    }
}

} // namespace vyra
