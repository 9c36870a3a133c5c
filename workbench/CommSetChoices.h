#pragma once
// The communication settings dialog's controls as plain values: what the
// dialog shows for the settings in force, and what its OK stores. The wx
// dialog only moves these values in and out of its controls.

#include "workbench/DtuModule.h"
#include "workbench/LadixSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace workbench {

struct CommSetChoices {
    static constexpr int kNoSelection = -1;
    // The serial port list offers COM1 to COM20.
    static constexpr int kPortEntries = 20;
    static constexpr std::array<int, 7> kBaudRates = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
    static constexpr int kDefaultBaudEntry = 2; // 9600

    std::uint8_t linkType = LadixSettings::kLinkSerial; // the link-type list: 0 serial, 1 network unit
    std::string timeoutText;                            // milliseconds as typed
    int port = kNoSelection;                            // COM<port + 1>
    int baudRate = kDefaultBaudEntry;                   // entry of kBaudRates
    int dataBits = 0;                                   // 0 seven, 1 eight
    int stopBits = 0;                                   // 0 one, 1 two
    int parity = 2;                                     // 0 none, 1 odd, 2 even
    std::uint32_t dtuAddress = 0;                       // IPv4, first field most significant
    std::string dtuPortText;

    // The entries that show the settings of the serial link and the network
    // unit: a port outside 1..20 selects nothing (0) or the first entry
    // (above 20), an unknown baud rate shows 9600, any other parity even.
    static CommSetChoices FromSettings(const LadixSettings& settings);
    // The dialog's OK: the network unit is linked (or, for the serial type,
    // its library freed), then the link type, the serial values and the
    // time-out (clamped to 1000..100000) are stored. A list without a
    // selection keeps the baud rate, data bits, stop bits and parity; no
    // port entry stores port 0.
    void Store(LadixSettings& settings, DtuModule& dtu, const DtuModule::ShowInfo& show) const;
};

} // namespace workbench
