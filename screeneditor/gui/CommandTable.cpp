/*
 * Keeps commands in a map by identifier and tells from it whether one may run; Execute makes that
 * same check before it runs anything.
 */
#include "screeneditor/gui/CommandTable.h"

#include <utility>

namespace vyra::gui {

void CommandTable::Add(int id, Enabled enabled, Run run)
{
    entries_[id] = Entry{std::move(enabled), std::move(run)};
}

bool CommandTable::IsEnabled(int id, const CMainFrame& frame) const
{
    const auto it = entries_.find(id);
    if (it == entries_.end())
        return false;
    // A command registered with an empty condition counts as enabled whatever the frame's state.
    return !it->second.enabled || it->second.enabled(frame);
}

bool CommandTable::Execute(int id, CMainFrame& frame) const
{
    const auto it = entries_.find(id);
    if (it == entries_.end() || !IsEnabled(id, frame))
        return false;
    it->second.run(frame);
    return true;
}

std::vector<int> CommandTable::Ids() const
{
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const auto& entry : entries_)
        ids.push_back(entry.first);
    return ids;
}

} // namespace vyra::gui
