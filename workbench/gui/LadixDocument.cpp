/*
 * Joins a project document to the monitor engine it owns: the constructor hands the document a
 * factory that builds the engine around this object, and the engine then reaches the document
 * through here. Monitor views are looked up afresh at each request, so a view that is not open
 * gives false.
 */
#include "workbench/gui/LadixDocument.h"

#include "online/BatchMonitorEditor.h"
#include "online/DeviceMonitorEditor.h"
#include "online/Monitor.h"

namespace workbench::gui {

LadixDocument::LadixDocument(model::LadixDocApp& app, model::LadixDocUi& ui, model::ProjectTools& tools,
                             online::MonitorApp& monitorApp, online::MonitorUi& monitorUi,
                             std::unique_ptr<online::MonitorTicks> ticks)
    : ui_(ui)
{
    doc_ = std::make_unique<model::CLadixDoc>(app, ui, tools, [&](model::CLadixDoc&) {
        // The factory holds the constructor's parameters by reference and moves ticks away, so it
        // must run before the constructor returns, and just once when ticks are given.
        if (ticks) {
            return std::make_unique<online::CMonitor>(*this, monitorApp, monitorUi, std::move(ticks));
        }
        return std::make_unique<online::CMonitor>(*this, monitorApp, monitorUi);
    });
}

LadixDocument::~LadixDocument()
{
    // The tick reaches the project through doc_, which reads null from the
    // moment its reset begins, while the engine it owns still ticks: the
    // ticks end first.
    doc_->GetMonitor().StopTicks();
    doc_.reset();
}

std::span<const std::uint8_t> LadixDocument::EncodeProjectImage()
{
    const std::span<std::uint8_t> image = doc_->GetProjectImage();
    if (!doc_->GetProgram().EncodeProgram(image))
        return {};
    // The span is no copy: it points into the image the document handed out, now filled by the
    // encoder.
    return image;
}

model::MonitorViewOps* LadixDocument::FindView(online::MonitorView view)
{
    return view == online::MonitorView::kDeviceMonitor ? ui_.FindDeviceMonitorView()
                                                       : ui_.FindBatchMonitorView();
}

bool LadixDocument::RefreshView(online::MonitorView view)
{
    model::MonitorViewOps* ops = FindView(view);
    if (auto* device = dynamic_cast<online::DeviceMonitorEditor*>(ops)) {
        device->RefreshView();
        return true;
    }
    if (auto* batch = dynamic_cast<online::BatchMonitorEditor*>(ops)) {
        batch->RefreshView();
        return true;
    }
    return false;
}

bool LadixDocument::StopViewMonitor(online::MonitorView view)
{
    model::MonitorViewOps* ops = FindView(view);
    if (ops == nullptr)
        return false;
    ops->StopMonitor();
    return true;
}

} // namespace workbench::gui
