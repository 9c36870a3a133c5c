#pragma once
// The project data tree: the docked pane that shows the open project's name
// and its four parts; a double-click on a part shows it.

#include <functional>
#include <string>

#include <wx/panel.h>

class wxTreeCtrl;
class wxTreeEvent;
class wxMouseEvent;

namespace workbench::gui {

class CFileView : public wxPanel {
public:
    // What a double-click on a part asks for: the part's text (GBK).
    using PartHandler = std::function<void(const std::string& part)>;

    CFileView(wxWindow* parent, PartHandler onPart);

    // Fills the (empty) tree with the project's name ("工程未设置" when the
    // name is empty) and its parts, or empties it.
    void ShowProjectTree(bool show, const std::string& name);
    wxTreeCtrl* Tree() const { return tree_; }
    // Handles a double-click on the item with that text (GBK), as the mouse does.
    void ActivatePart(const std::string& part);

private:
    void OnDoubleClick(wxMouseEvent& event);

    wxTreeCtrl* tree_;
    PartHandler onPart_;
};

} // namespace workbench::gui
