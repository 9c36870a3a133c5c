// The registry of this build's windows: a kind is there once, with its
// factory; a kind nobody registered is a window the build lacks.

#include "workbench/gui/WindowRegistry.h"

#include "model/tests/LadixDocFakes.h"
#include "workbench/LadixSettings.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace workbench::gui {
namespace {

bool Accept(const WindowContext&)
{
    return true;
}

TEST(WindowRegistryTest, AKindRegisteredTwiceOrWithoutAFactoryIsAProgrammingError)
{
    WindowRegistry registry;
    registry.AddDialog(Window::kZoom, Accept);
    registry.AddView(Window::kInsListView, [](wxWindow*, model::CLadixDoc&, const LadixSettings&,
                                              WorkbenchHost&) { return static_cast<wxWindow*>(nullptr); });
    EXPECT_THROW(registry.AddDialog(Window::kZoom, Accept), std::logic_error);
    EXPECT_THROW(registry.AddDialog(Window::kInsListView, Accept), std::logic_error); // a view already
    EXPECT_THROW(registry.AddDialog(Window::kAbout, {}), std::logic_error);
    EXPECT_THROW(registry.AddView(Window::kCommentListView, {}), std::logic_error);
    EXPECT_FALSE(registry.Has(Window::kAbout));
    EXPECT_FALSE(registry.Has(Window::kCommentListView));
}

TEST(WindowRegistryTest, ViewsAreMadeByTheirFactoryAndMissingKindsMakeNothing)
{
    WindowRegistry registry;
    int made = 0;
    wxWindow* parentSeen = nullptr;
    const model::CLadixDoc* docSeen = nullptr;
    auto* parent = reinterpret_cast<wxWindow*>(0x1000); // only passed on, never used
    registry.AddView(
        Window::kInsListView,
        [&](wxWindow* p, model::CLadixDoc& d, const LadixSettings&, WorkbenchHost&) -> wxWindow* {
            ++made;
            parentSeen = p;
            docSeen = &d;
            return nullptr;
        });
    registry.AddDialog(Window::kColours, Accept);
    model::DocumentRig rig;
    const LadixSettings settings;
    testing::RecordingHost host;
    EXPECT_TRUE(registry.Has(Window::kInsListView));
    EXPECT_TRUE(registry.Has(Window::kColours));
    EXPECT_FALSE(registry.Has(Window::kLadderView));
    registry.MakeView(Window::kInsListView, parent, *rig.doc, settings, host);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(parentSeen, parent);
    EXPECT_EQ(docSeen, rig.doc.get());
    // A dialog is no view, and a kind nobody registered makes nothing.
    EXPECT_EQ(registry.MakeView(Window::kColours, parent, *rig.doc, settings, host), nullptr);
    EXPECT_EQ(registry.MakeView(Window::kCommentListView, parent, *rig.doc, settings, host), nullptr);
    EXPECT_EQ(made, 1);
}

} // namespace
} // namespace workbench::gui
