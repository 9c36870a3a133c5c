#pragma once
// What the monitor engine needs of the application: the program folder (the
// base of "dll/" and "relate/"), the serial parameters of the configured
// link type and the communication time-out. Called on the user-interface
// thread only.

#include "platform/SerialPortSettings.h"

#include <cstdint>
#include <string>

namespace online {

// The arguments of OpenUartPort, in its order.
using LinkPortSettings = platform::SerialPortSettings;

class MonitorApp {
public:
    virtual ~MonitorApp() = default;

    // Ends with '/'.
    virtual std::string GetProgramFolder() const = 0;
    // Port, baud rate, parity, data and stop bits of the current link type.
    virtual LinkPortSettings GetLinkPortSettings() const = 0;
    // Milliseconds.
    virtual std::int32_t GetCommTimeout() const = 0;
};

} // namespace online
