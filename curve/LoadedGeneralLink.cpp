/*
 * Puts the functions of a dynamically bound link library behind the GeneralLink interface.
 * BindGeneralLink creates the object, binds it for one series and hands it out only when every
 * export was found, so the forwarding calls need no check of their own. Arguments and results pass
 * through unchanged, except for the result of InsSysSelect.
 */
#include "curve/LoadedGeneralLink.h"

#include "seriallink/GeneralLinkBinder.h"

namespace curve {

namespace {

class LoadedGeneralLink : public GeneralLink {
public:
    bool Bind(const std::string& rootFolder, std::uint16_t series)
    {
        return binder_.Bind(rootFolder, series) && binder_.HasAll(seriallink::GeneralLinkBinder::kAllExports);
    }

    void SetPath(const char* folder) override { x().SetPath(folder); }
    int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                     std::uint8_t stopBits) override
    {
        return x().OpenUartPort(port, baud, parity, dataBits, stopBits);
    }
    void CloseUartPort() override { x().CloseUartPort(); }
    void SetTimeouts(std::uint32_t milliseconds) override { x().SetTimeouts(milliseconds); }
    std::uint8_t GetCommStatus() override { return x().GetCommStatus(); }
    model::InsSysSelectResult InsSysSelect(std::uint16_t series) override
    {
        // Any nonzero result counts as selected, not just 1.
        return x().InsSysSelect(series) != 0 ? model::InsSysSelectResult::kSelected
                                             : model::InsSysSelectResult::kNoTopology;
    }
    void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                  const std::uint8_t* data) override
    {
        x().ComToPlc(command, address, length, data);
    }
    void SetCommStatus(std::uint8_t status) override { x().SetCommStatus(status); }
    // Hands on the library's own pointer without copying the data.
    const std::uint8_t* GetResDataFromPlc() override { return x().GetResDataFromPlc(); }

private:
    const seriallink::GeneralLinkExports& x() const { return binder_.Exports(); }

    // Held by value, so the binding lives as long as the link object.
    seriallink::GeneralLinkBinder binder_;
};

} // namespace

std::unique_ptr<GeneralLink> BindGeneralLink(const std::string& rootFolder, std::uint16_t series)
{
    auto link = std::make_unique<LoadedGeneralLink>();
    // A partly bound link is destroyed here and never reaches the caller.
    if (!link->Bind(rootFolder, series)) {
        return nullptr;
    }
    return link;
}

} // namespace curve
