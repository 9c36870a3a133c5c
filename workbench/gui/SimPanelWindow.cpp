/*
 * Holds the simulation panel through a weak reference, so a panel that wx destroyed first reads as
 * absent and is not destroyed twice.
 */
#include "workbench/gui/SimPanelWindow.h"

#include "online/gui/SimDlg.h"

namespace workbench::gui {

SimPanelWindow::SimPanelWindow(online::CSimDlg* panel) : panel_(panel)
{}

SimPanelWindow::~SimPanelWindow()
{
    if (panel_)
        panel_->Destroy();
}

bool SimPanelWindow::HasWindow() const
{
    return static_cast<bool>(panel_);
}

bool SimPanelWindow::IsVisible() const
{
    return panel_ && panel_->IsShown();
}

} // namespace workbench::gui
