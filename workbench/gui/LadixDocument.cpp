#include "workbench/gui/LadixDocument.h"

#include "online/Monitor.h"

namespace workbench::gui {

LadixDocument::LadixDocument(model::LadixDocApp& app, model::LadixDocUi& ui, model::ProjectTools& tools,
                             online::MonitorApp& monitorApp, online::MonitorUi& monitorUi)
{
    doc_ = std::make_unique<model::CLadixDoc>(app, ui, tools, [&](model::CLadixDoc&) {
        return std::make_unique<online::CMonitor>(*this, monitorApp, monitorUi);
    });
}

LadixDocument::~LadixDocument()
{
    doc_.reset();
}

std::span<const std::uint8_t> LadixDocument::EncodeProjectImage()
{
    const std::span<std::uint8_t> image = doc_->GetProjectImage();
    if (!doc_->GetProgram().EncodeProgram(image))
        return {};
    return image;
}

bool LadixDocument::RefreshView(online::MonitorView)
{
    // The device monitor views come with online operation's windows.
    return false;
}

bool LadixDocument::StopViewMonitor(online::MonitorView)
{
    return false;
}

} // namespace workbench::gui
