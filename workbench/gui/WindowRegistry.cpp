/*
 * Keeps one entry per window kind, with exactly one of its three factories filled by the Add
 * method used. The lookups find the entry and then test for the factory they need, so asking for a
 * kind in the wrong role gives false or null, as an unknown kind does.
 */
#include "workbench/gui/WindowRegistry.h"

#include "model/ModelessWindow.h"

#include <stdexcept>
#include <string>

namespace workbench::gui {

void WindowRegistry::Insert(Window window, Entry entry)
{
    // An empty std::function tests false, so an empty factory is caught here and not at its first
    // call.
    if (!entry.dialog && !entry.view && !entry.modeless)
        throw std::logic_error("window " + std::to_string(static_cast<int>(window)) +
                               " is registered without a factory");
    // emplace leaves an existing entry untouched, so the first registration stands when this
    // throws.
    if (!entries_.emplace(window, std::move(entry)).second)
        throw std::logic_error("window " + std::to_string(static_cast<int>(window)) + " is registered twice");
}

void WindowRegistry::AddDialog(Window window, Dialog run)
{
    Insert(window, Entry{std::move(run), {}, {}});
}

void WindowRegistry::AddView(Window view, View make)
{
    Insert(view, Entry{{}, std::move(make), {}});
}

void WindowRegistry::AddModeless(Window window, Modeless make)
{
    Insert(window, Entry{{}, {}, std::move(make)});
}

bool WindowRegistry::Has(Window window) const
{
    // True for a kind of any role, so RunModal can still return false without showing anything.
    return entries_.count(window) != 0;
}

bool WindowRegistry::RunModal(Window window, const WindowContext& context) const
{
    const auto it = entries_.find(window);
    // The order matters: the iterator is tested before it is used, and the factory before it is
    // called.
    return it != entries_.end() && it->second.dialog && it->second.dialog(context);
}

wxWindow* WindowRegistry::MakeView(Window view, wxWindow* parent, model::CLadixDoc& doc,
                                   const LadixSettings& settings, WorkbenchHost& host) const
{
    const auto it = entries_.find(view);
    if (it == entries_.end() || !it->second.view)
        return nullptr;
    return it->second.view(parent, doc, settings, host);
}

std::unique_ptr<model::ModelessWindow>
WindowRegistry::MakeModeless(Window window, const WindowContext& context, model::CLadixDoc& doc) const
{
    const auto it = entries_.find(window);
    if (it == entries_.end() || !it->second.modeless)
        return nullptr;
    return it->second.modeless(context, doc);
}

} // namespace workbench::gui
