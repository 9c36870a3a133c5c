#pragma once
// The commands that open Vyra's dialogs. Each dialog's file registers its
// command here, beside the dialog: when the command is enabled and what it
// runs. The main frame binds every registered command and asks the table
// before its own switch, so a new dialog needs no change to the frame.

#include <functional>
#include <map>
#include <vector>

namespace vyra::gui {

class CMainFrame;

class CommandTable {
public:
    using Enabled = std::function<bool(const CMainFrame&)>;
    using Run = std::function<void(CMainFrame&)>;

    // A second registration of an identifier replaces the first.
    void Add(int id, Enabled enabled, Run run);
    bool Has(int id) const { return entries_.count(id) != 0; }
    bool IsEnabled(int id, const CMainFrame& frame) const;
    // Runs the command when it is registered and enabled; false otherwise.
    bool Execute(int id, CMainFrame& frame) const;
    std::vector<int> Ids() const;

private:
    struct Entry {
        Enabled enabled;
        Run run;
    };
    std::map<int, Entry> entries_;
};

} // namespace vyra::gui
