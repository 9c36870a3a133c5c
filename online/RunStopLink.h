#pragma once
// The exports of the program-transfer library that switching the
// controller to RUN or STOP calls: bound for one run/stop only.

#include "online/MonitorApp.h"

#include <cstdint>
#include <string>

namespace online {

class RunStopLink {
public:
    virtual ~RunStopLink() = default;

    // Loads the library of the series and opens its port (time-out and
    // address-range folder given); false, with nothing kept, when the
    // library, an export or the port is missing.
    virtual bool Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs) = 0;
    virtual bool IsBound() const = 0;
    virtual void SetPlcRun(std::int32_t run) = 0;
    virtual std::uint8_t GetCommStatus() = 0;
    // 1 once the request has forced the run command bit off and the
    // controller acknowledged it, 0 before and for a run.
    virtual std::int32_t GetPlcStopped() = 0;
    // Closes the port (when bound).
    virtual void ClosePort() = 0;
    // Frees the library.
    virtual void Release() = 0;
};

} // namespace online
