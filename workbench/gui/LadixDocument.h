#pragma once
// The framework side of one open project: the plain project document and the
// monitor engine it owns, joined through the engine's view of its document.
// The main frame makes one per open project and drops it on close.

#include "model/LadixDoc.h"
#include "online/MonitorHost.h"
#include "online/MonitorTicks.h"

#include <memory>

namespace online {
class MonitorApp;
class MonitorUi;
} // namespace online

namespace workbench::gui {

class LadixDocument final : public online::MonitorHost {
public:
    // `ticks` calls the engine's tick; none gives the engine its 1 ms timer.
    LadixDocument(model::LadixDocApp& app, model::LadixDocUi& ui, model::ProjectTools& tools,
                  online::MonitorApp& monitorApp, online::MonitorUi& monitorUi,
                  std::unique_ptr<online::MonitorTicks> ticks = nullptr);
    // Stops the engine's ticks before the project goes.
    ~LadixDocument() override;
    LadixDocument(const LadixDocument&) = delete;
    LadixDocument& operator=(const LadixDocument&) = delete;

    model::CLadixDoc& Doc() { return *doc_; }

    // --- online::MonitorHost ---
    const model::InsSys& GetInsSys() const override { return doc_->GetInsSys(); }
    const model::CUserPro& GetUserPro() const override { return doc_->GetProgram(); }
    const model::CCommentTable& GetCommentTable() const override { return doc_->GetCommentTable(); }
    bool IsSimulating() const override { return doc_->IsSimulationRunning(); }
    void SetSimulating(bool simulating) override { doc_->SetSimulationRunning(simulating); }
    void SetLadderRepaint() override { doc_->SetLadderRepaintPending(); }
    void LadderStopMonitor() override { doc_->LadderStopMonitor(); }
    void UpdateCommandStates() override { doc_->UpdateCommandStates(); }
    std::span<const std::uint8_t> EncodeProjectImage() override;
    bool RefreshView(online::MonitorView view) override;
    bool StopViewMonitor(online::MonitorView view) override;
    void LogDeviceValueChange(std::uint8_t widthCode, const std::string& deviceText,
                              const std::string& valueText) override
    {
        doc_->LogDeviceValueChange(widthCode, deviceText, valueText);
    }

private:
    model::MonitorViewOps* FindView(online::MonitorView view);

    // Where the document's views are found.
    model::LadixDocUi& ui_;
    // Made last and destroyed first: the engine it owns holds this object.
    std::unique_ptr<model::CLadixDoc> doc_;
};

} // namespace workbench::gui
