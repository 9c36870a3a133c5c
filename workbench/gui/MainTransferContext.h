#pragma once
// The program transfer's view of Ladix: the link settings and defaults from
// the application's settings, and the main window's documents and views.

#include "model/LadixDocUi.h"
#include "online/TransferContext.h"
#include "workbench/WorkbenchHost.h"

namespace workbench::gui {

class MainTransferContext : public online::TransferContext {
public:
    MainTransferContext(WorkbenchHost& host, model::LadixDocUi& views) : host_(host), views_(views) {}

    online::LinkPortSettings GetLinkPortSettings() const override;
    std::int32_t GetCommTimeout() const override { return host_.Settings().GetCommTimeout(); }
    online::TransferDefaults GetTransferDefaults() const override;
    model::CLadixDoc* ActiveDocument() override;
    model::CLadixDoc* CreateDocument() override { return host_.CreateDocument(); }
    void DiscardDocument() override { host_.CloseAllDocuments(); }
    void ShowLadderView() override { host_.SwitchView(Window::kLadderView); }
    void ShowInsListLine(std::uint16_t line) override;

private:
    WorkbenchHost& host_;
    model::LadixDocUi& views_;
};

} // namespace workbench::gui
