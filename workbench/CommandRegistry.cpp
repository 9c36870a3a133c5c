/*
 * Fills and queries the map from a command identifier to the code that carries the command out.
 * The three Add functions check what is special to their kind and then share Insert, which rejects
 * identifiers outside the command table and second registrations. CheckCovers belongs after the
 * last registration, since it reports any listed command that still lacks an entry.
 */
#include "workbench/CommandRegistry.h"

#include <stdexcept>
#include <string>

namespace workbench {

void CommandRegistry::Insert(int id, Entry entry)
{
    if (FindCommand(id) == nullptr)
        throw std::logic_error("command " + std::to_string(id) + " is not in the command table");
    if (!entries_.emplace(id, std::move(entry)).second)
        throw std::logic_error("command " + std::to_string(id) + " is registered twice");
}

void CommandRegistry::Add(int id, Handler handler, Options options)
{
    if (!handler)
        throw std::logic_error("command " + std::to_string(id) + " is registered without a handler");
    Insert(id, Entry{Route::kFrame, std::move(handler), std::move(options), nullptr});
}

void CommandRegistry::AddViewCommand(int id, Handler handler, Options options)
{
    if (!handler)
        throw std::logic_error("command " + std::to_string(id) + " is registered without a handler");
    // An unknown identifier gives a null row and passes this test; Insert then rejects it with the
    // fitting message.
    const CommandInfo* info = FindCommand(id);
    if (info != nullptr && info->branches == 0)
        throw std::logic_error("command " + std::to_string(id) + " has no view branch to be routed by");
    Insert(id, Entry{Route::kActiveView, std::move(handler), std::move(options), nullptr});
}

void CommandRegistry::AddSilent(int id, const char* why, Options options)
{
    if (why == nullptr || *why == '\0')
        throw std::logic_error("silent command " + std::to_string(id) + " needs the reason it is silent");
    Insert(id, Entry{Route::kFrame, {}, std::move(options), why});
}

// The pointer stays valid while further commands are added, because a std::map does not move its
// nodes.
const CommandRegistry::Entry* CommandRegistry::Find(int id) const
{
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

void CommandRegistry::CheckCovers(std::span<const CommandInfo> commands) const
{
    for (const CommandInfo& c : commands) {
        if (Find(c.id) == nullptr)
            throw std::logic_error("command " + std::to_string(c.id) +
                                   " has no handler and is not documented as silent");
    }
}

} // namespace workbench
