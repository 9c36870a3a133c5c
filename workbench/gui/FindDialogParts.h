#pragma once
// Pieces the find and replace dialogs share: the direction group, the symbol
// list, the step range fields with their digit filter, and the focus given
// back to a field with its text selected.

#include <array>
#include <functional>
#include <string>

#include <wx/string.h>

class wxChoice;
class wxRadioButton;
class wxSizer;
class wxStaticBoxSizer;
class wxTextCtrl;
class wxWindow;

namespace workbench::gui {

class FindDialogParts {
public:
    // The "查找方向" group with three radio buttons (ids 1040-1042); the
    // third reads `third`. Each click calls `clicked`.
    static wxStaticBoxSizer* DirectionGroup(wxWindow* parent, const char* third,
                                            std::array<wxRadioButton*, 3>& radios,
                                            const std::function<void()>& clicked);
    static int DirectionOf(const std::array<wxRadioButton*, 3>& radios);
    // The symbol list with its seven entries, the first selected.
    static wxChoice* SymbolList(wxWindow* parent, int id);
    // Start and end step fields (1008, 1009) with their labels; a change the
    // filter refuses puts the old text back with the caret where it was.
    static wxSizer* StepFields(wxWindow* parent, wxTextCtrl*& start, wxTextCtrl*& end,
                               const std::function<bool(const std::string&)>& filter);
    // Focus to the control of that id inside the dialog, its text selected.
    static void FocusField(wxWindow* dialog, int id);
    static wxString Text(const char* gbk);
    // The replace dialogs' frame around their fields and range group: those
    // two on the left; "查找下一个", "替换" (the default), "全部替换" under the
    // ids given, each calling `press` with its id, and "关闭" on the right.
    static void ReplaceFrame(wxWindow* dialog, wxSizer* fields, wxSizer* group, const std::array<int, 3>& ids,
                             const std::function<void(int)>& press);
};

} // namespace workbench::gui
