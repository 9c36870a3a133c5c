/*
 * Shows a project as a small tree and turns a double-click on one of its parts into a call of the
 * handler given at construction. The mouse position is resolved to an item, the item to its GBK
 * text, and ActivatePart passes on only the four known part texts. The part is thus identified by
 * its label, not by item data.
 */
#include "workbench/gui/FileView.h"

#include "platform/wx/WxText.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/Images.h"

#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace workbench::gui {

namespace {
// The position is the image index in the tree: 0 for the root, 1 to 4 for the parts in the order
// ShowProjectTree appends them.
const char* const kPartImages[] = {"tree_project", "tree_ladder", "tree_list", "tree_comments",
                                   "tree_parameters"};
}

CFileView::CFileView(wxWindow* parent, PartHandler onPart)
    : wxPanel(parent, wxID_ANY), onPart_(std::move(onPart))
{
    tree_ = new wxTreeCtrl(this, 4, wxDefaultPosition, wxDefaultSize,
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    auto* images = new wxImageList(16, 16, true);
    for (const char* name : kPartImages)
        images->Add(Image(name).GetBitmap(wxSize(16, 16)));
    // AssignImageList hands the list to the tree, which deletes it; SetImageList would leave that
    // to this class.
    tree_->AssignImageList(images);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tree_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    // The choice is made on the item's text; the root does nothing, so a
    // double-click never collapses it.
    tree_->Bind(wxEVT_LEFT_DCLICK, &CFileView::OnDoubleClick, this);
    ShowProjectTree(false, {});
}

void CFileView::ShowProjectTree(bool show, const std::string& name)
{
    if (!show) {
        tree_->DeleteAllItems();
        Layout();
        return;
    }
    // A wxTreeCtrl takes one root, so a filled tree must be emptied with show == false before it
    // is filled again.
    const wxTreeItemId root =
        tree_->AddRoot(platform::GbkToWx(name.empty() ? std::string(texts::kTreeNoProject) : name), 0, 0);
    tree_->SetItemBold(root);
    const char* parts[] = {texts::kTreeLadder, texts::kTreeInsList, texts::kTreeComments,
                           texts::kTreeParameters};
    int image = 1;
    for (const char* part : parts) {
        tree_->AppendItem(root, platform::GbkToWx(part), image, image);
        ++image;
    }
    tree_->ExpandAll();
    Layout();
}

void CFileView::OnDoubleClick(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = tree_->HitTest(event.GetPosition(), flags);
    if (!item.IsOk()) {
        event.Skip(); // the control's own handling
        return;
    }
    ActivatePart(platform::WxToGbk(tree_->GetItemText(item)));
}

// Any other text, such as the project's name on the root, is ignored without a call.
void CFileView::ActivatePart(const std::string& part)
{
    if (part == texts::kTreeLadder || part == texts::kTreeInsList || part == texts::kTreeComments ||
        part == texts::kTreeParameters)
        onPart_(part);
}

} // namespace workbench::gui
