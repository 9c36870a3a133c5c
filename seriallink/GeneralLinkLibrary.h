#pragma once
// One loaded general link library: its event-loop thread, its serial port
// and its CLinkDlg engine. Every export is one call here; all but
// GetCommStatus run on the loop thread and return when the engine is done
// with them, so a request has queued its frame (and the status reads 255)
// when ComToPlc returns.

#include "seriallink/LinkDlg.h"
#include "seriallink/LinkLoop.h"
#include "seriallink/LinkPort.h"

#include <cstdint>

namespace seriallink {

class CGeneralLinkLibrary {
public:
    explicit CGeneralLinkLibrary(GeneralLink variant);
    ~CGeneralLinkLibrary();
    CGeneralLinkLibrary(const CGeneralLinkLibrary&) = delete;
    CGeneralLinkLibrary& operator=(const CGeneralLinkLibrary&) = delete;

    void SetPath(const char* folder);
    int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                     std::uint8_t stopBits);
    void CloseUartPort();
    void SetTimeouts(std::uint32_t milliseconds);
    std::uint8_t GetCommStatus() const { return dlg_.GetCommStatus(); }
    int InsSysSelect(std::uint16_t series);
    void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length, const std::uint8_t* data);
    void SetCommStatus(std::uint8_t status);
    const std::uint8_t* GetResDataFromPlc();

private:
    CLinkLoop loop_;
    CLinkPort port_;
    CLinkDlg dlg_;
};

// The one general link of a loaded library, defined by each library (Serlo01,
// Serlo11) and used by its exports (exports/GeneralLinkExports.cpp).
CGeneralLinkLibrary& TheGeneralLink();

} // namespace seriallink
