#pragma once
// The project parameter dialog "工程参数": the program capacity of the project
// and the default for new projects on its first tab, the database's operand
// kinds and instructions as grey read-only tables on the other two.

#include <wx/dialog.h>

#include <cstdint>
#include <functional>

class wxChoice;
class wxGrid;
class wxNotebook;

namespace model {
class CLadixDoc;
}

namespace tools::gui {

class CProParaDlg : public wxDialog {
public:
    // Sets and saves the default capacity for new projects.
    using SaveDefault = std::function<void(std::uint16_t)>;

    static constexpr int kTabId = 1019;
    static constexpr int kCurrentId = 1022;
    static constexpr int kDefaultId = 1023;

    CProParaDlg(wxWindow* parent, model::CLadixDoc& doc, std::uint16_t defaultCapacity,
                SaveDefault saveDefault);

    wxNotebook* Tabs() const { return tabs_; }
    wxChoice* CurrentCapacity() const { return current_; }
    wxChoice* DefaultCapacity() const { return default_; }
    wxGrid* DeviceGrid() const { return devices_; }
    wxGrid* InstructionGrid() const { return instructions_; }

private:
    wxWindow* MakeCapacityPage();
    wxGrid* MakeGrid(wxWindow* page, int rows, int columns, const std::function<std::string(int, int)>& cell,
                     std::initializer_list<int> widths);
    void OnOk(wxCommandEvent& event);

    model::CLadixDoc& doc_;
    std::uint16_t defaultCapacity_;
    SaveDefault saveDefault_;
    wxNotebook* tabs_ = nullptr;
    wxChoice* current_ = nullptr;
    wxChoice* default_ = nullptr;
    wxGrid* devices_ = nullptr;
    wxGrid* instructions_ = nullptr;
};

} // namespace tools::gui
