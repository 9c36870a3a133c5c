#pragma once
// What the monitor engine needs of the application: the program folder (the
// base of "dll/" and "relate/"), the serial parameters of the configured
// link type and the communication time-out. Called on the user-interface
// thread only.

#include <cstdint>
#include <string>

namespace online {

// The arguments of OpenUartPort, in its order.
struct LinkPortSettings {
    std::uint8_t port = 0;
    std::int32_t baudRate = 0;
    std::uint8_t parity = 0;
    std::uint8_t dataBits = 0;
    std::uint8_t stopBits = 0;
};

class IMonitorApp {
public:
    virtual ~IMonitorApp() = default;

    // Ends with '/'.
    virtual std::string GetProgramFolder() const = 0;
    // Port, baud rate, parity, data and stop bits of the current link type.
    virtual LinkPortSettings GetLinkPortSettings() const = 0;
    // Milliseconds.
    virtual std::int32_t GetCommTimeout() const = 0;
};

// The settings of the current link type from an application settings object
// with the usual getters (GetCommType, and GetPort .. GetStopBits by link
// type), so that the application can answer GetLinkPortSettings in one line.
template <class Settings>
LinkPortSettings LinkPortSettingsOf(const Settings& settings)
{
    const auto type = settings.GetCommType();
    return {settings.GetPort(type), settings.GetBaudRate(type), settings.GetParity(type),
            settings.GetDataBits(type), settings.GetStopBits(type)};
}

} // namespace online
