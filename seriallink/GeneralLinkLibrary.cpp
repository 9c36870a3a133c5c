#include "seriallink/GeneralLinkLibrary.h"

#include "platform/ProgramFolder.h"

namespace seriallink {

CGeneralLinkLibrary::CGeneralLinkLibrary(GeneralLink variant) : port_(loop_), dlg_(variant, port_, loop_)
{
    loop_.Attach(&dlg_);
}

CGeneralLinkLibrary::~CGeneralLinkLibrary()
{
    // Unloading closes the port before the loop ends.
    loop_.Call([&] { dlg_.CloseUartPort(); });
    loop_.Stop();
}

void CGeneralLinkLibrary::SetPath(const char* folder)
{
    loop_.Call([&] { dlg_.SetPath(folder); });
}

int CGeneralLinkLibrary::OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity,
                                      std::uint8_t dataBits, std::uint8_t stopBits)
{
    int result = 0;
    loop_.Call([&] {
        // Port n may be named by "<suite folder>/ports/COM<n>". Looked up
        // here, not while the library is being loaded, when the program
        // folder's own statics may not exist yet.
        port_.SetProgramFolder(platform::SuiteFolder());
        result = dlg_.OpenUartPort(port, baud, parity, dataBits, stopBits);
    });
    return result;
}

void CGeneralLinkLibrary::CloseUartPort()
{
    loop_.Call([&] { dlg_.CloseUartPort(); });
}

void CGeneralLinkLibrary::SetTimeouts(std::uint32_t milliseconds)
{
    loop_.Call([&] { dlg_.SetTimeouts(milliseconds); });
}

int CGeneralLinkLibrary::InsSysSelect(std::uint16_t series)
{
    int result = 0;
    loop_.Call([&] { result = dlg_.InsSysSelect(series); });
    return result;
}

void CGeneralLinkLibrary::ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                                   const std::uint8_t* data)
{
    loop_.Call([&] { dlg_.ComToPlc(command, address, length, data); });
}

void CGeneralLinkLibrary::SetCommStatus(std::uint8_t status)
{
    loop_.Call([&] { dlg_.SetCommStatus(status); });
}

const std::uint8_t* CGeneralLinkLibrary::GetResDataFromPlc()
{
    const std::uint8_t* data = nullptr;
    loop_.Call([&] { data = dlg_.GetResDataFromPlc(); });
    return data;
}

} // namespace seriallink
