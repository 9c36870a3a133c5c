#pragma once
// "元件工具箱": the editor of the style libraries. The user picks a kind,
// sees its styles with size and description, previews the selected one,
// adds styles from BMP files, changes and deletes them and edits their
// descriptions. Leaving writes the typed descriptions.

#include "screeneditor/ElementToolbox.h"

#include <wx/dialog.h>

#include <array>
#include <string>
#include <vector>

class wxButton;
class wxListEvent;
class wxRadioButton;
class wxTextCtrl;

namespace vyra {
class CommandRegistry;
}

namespace vyra::gui {

class CMainFrame;
class CStyleListCtrl;
class CStylePreviewCtrl;

class CElementToolboxDlg : public wxDialog {
public:
    // The system's control numbers, kept as the window identifiers.
    static constexpr int kListId = 1212;
    static constexpr int kAddId = 1208;
    static constexpr int kDeleteId = 1209;
    static constexpr int kChangeId = 1219;
    static constexpr int kDescriptionId = 1222;
    static constexpr std::array<int, 3> kKindIds = {142, 1215, 1216};

    // folder: the program folder holding the style libraries.
    CElementToolboxDlg(wxWindow* parent, const std::string& folder);

    // A library was added to, changed or shortened: the canvas's bitmaps
    // must be read again.
    bool LibraryChanged() const { return toolbox_.Modified(); }
    const ElementToolbox& Toolbox() const { return toolbox_; }
    CStyleListCtrl* List() const { return list_; }
    wxTextCtrl* DescriptionField() const { return description_; }
    wxRadioButton* KindButton(int kind) const { return kinds_.at(static_cast<std::size_t>(kind)); }
    CStylePreviewCtrl* PreviewPane() const { return pane_; }

private:
    // Shows the file error of a failed step.
    void Report(ElementToolbox::Result result);
    // Brings the list, the buttons, the edit and the preview in line with
    // the toolbox.
    void Sync();
    void SyncList();
    void KeepRowSelected();
    void OnSelected(wxListEvent& event);
    void OnKind(int kind);
    void OnDescription(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnLeave(wxCommandEvent& event);

    ElementToolbox toolbox_;
    CStyleListCtrl* list_ = nullptr;
    std::array<wxRadioButton*, 3> kinds_{};
    wxTextCtrl* description_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* change_ = nullptr;
    CStylePreviewCtrl* pane_ = nullptr;
    // The rows the list shows, and of which kind.
    std::vector<StyleRow> shown_;
    int shownKind_ = -1;
};

// Registers the toolbox's menu command, always enabled; leaving the toolbox
// has the canvas read its style bitmaps again when a library changed.
struct ElementToolboxCommands {
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

} // namespace vyra::gui
