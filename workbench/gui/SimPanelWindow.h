#pragma once
// The simulation panel as the document keeps it: destroying the holder
// destroys the panel's window.

#include "model/ModelessWindow.h"
#include "online/gui/SimDlg.h"

#include <type_traits>

#include <wx/weakref.h>

namespace workbench::gui {

class SimPanelWindow final : public model::ModelessWindow {
public:
    explicit SimPanelWindow(online::CSimDlg* panel);
    ~SimPanelWindow() override;
    SimPanelWindow(const SimPanelWindow&) = delete;
    SimPanelWindow& operator=(const SimPanelWindow&) = delete;

    bool HasWindow() const override;
    bool IsVisible() const override;

private:
    wxWeakRef<online::CSimDlg> panel_;
};

} // namespace workbench::gui
