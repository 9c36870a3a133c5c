/*
 * Keeps a loaded link library, the function pointers into it and its open port in step. Bind drops
 * the former library, then loads, resolves and opens in that order, and a failure at any of these
 * steps ends in Unbind. Release closes the port first because closing calls into the library,
 * which must still be loaded then.
 */
#include "seriallink/LinkLibraryBinding.h"

#include <stdexcept>

namespace seriallink {

bool LinkLibraryBinding::Bind(const std::string& absolutePath, std::initializer_list<LinkExport> exports,
                              const platform::SerialPortSettings& port, std::int32_t timeoutMs)
{
    Release();
    exports_.assign(exports);
    exports_.insert(exports_.end(), {{"OpenUartPort", openUartPort_},
                                     {"CloseUartPort", closeUartPort_},
                                     {"SetTimeouts", setTimeouts_},
                                     {"GetCommStatus", getCommStatus_}});
    // Every export is found before the port opens: a port opened by a
    // library that is then refused would have nobody to close it.
    if (library_.Load(absolutePath) != platform::DynamicLibrary::Result::Ok || !BindExports() ||
        openUartPort_(port.port, port.baudRate, port.parity, port.dataBits, port.stopBits) == 0) {
        Unbind();
        return false;
    }
    portOpen_ = true;
    setTimeouts_(static_cast<std::uint32_t>(timeoutMs));
    return true;
}

bool LinkLibraryBinding::BindExports()
{
    bool all = true;
    // The loop goes on after a missing export, so that each slot is overwritten and none keeps an
    // old pointer.
    for (const LinkExport& e : exports_) {
        void* symbol = library_.Symbol(e.Name());
        all = all && symbol != nullptr;
        e.Set(symbol);
    }
    return all;
}

std::uint8_t LinkLibraryBinding::GetCommStatus() const
{
    if (!IsBound())
        throw std::logic_error("no link library is bound");
    return getCommStatus_();
}

void LinkLibraryBinding::ClosePort()
{
    if (portOpen_)
        closeUartPort_();
    portOpen_ = false;
}

void LinkLibraryBinding::Release()
{
    if (!IsBound())
        return;
    ClosePort();
    Unbind();
}

void LinkLibraryBinding::Unbind()
{
    library_.Unload();
    // The slots are cleared through exports_, so the list may only be emptied afterwards.
    for (const LinkExport& e : exports_)
        e.Set(nullptr);
    exports_.clear();
    portOpen_ = false;
}

} // namespace seriallink
